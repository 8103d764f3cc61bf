// SPDX-License-Identifier: GPL-3.0-or-later
// In-process cost of what the pupil does in the Win32 window, as tavrolin_window_bench measures the Qt one:
// one click of each kind through the form's own window procedure (a button-down and a button-up message
// sent to it, as the system's input would bring them), alone and with the repaint it causes; a full repaint
// of the window; and the decoding of the picture. Each is timed with QueryPerformanceCounter, one sample an
// iteration; Google Benchmark is not built for the cross toolchain here. Prints the median and quartiles.
//
//   tavrolin_win_window_bench [ITERATIONS]   (500 unless given; under Wine on a display)
#include "assets/embedded.h"
#include "ui/layout/Layout.h"
#include "ui/picture/JpegPicture.h"
#include "ui/win/Unit1.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

TForm1* Form = nullptr;

// Runs what earlier steps asked for (the repaints among them), so it is not charged to the next one.
void Flush() {
    UpdateWindow(Form->Handle());
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

void Click(const TControlSpec& key) {
    const LPARAM point =
        MAKELPARAM(key.Place.Left + key.Place.Width / 2, key.Place.Top + key.Place.Height / 2);
    SendMessageW(Form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(Form->Handle(), WM_LBUTTONUP, 0, point);
}

void ResetIfLong() {
    if (Form->Trainer().AnswerText().size() >= 8)
        Click(Layout::Sbtn_dal);
}

struct TClickCase {
    const char* Name;
    const TControlSpec& Key;
    // Brings the window, untimed, into a state where the click changes what it shows.
    std::function<void()> Prepare;
};

double Now() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart / frequency;
}

void Measure(const std::string& name, int iterations, const std::function<void()>& prepare,
             const std::function<void()>& timed) {
    std::vector<double> us;
    for (int i = 0; i < iterations; ++i) {
        prepare();
        const double start = Now();
        timed();
        us.push_back((Now() - start) * 1e6);
    }
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[static_cast<std::size_t>(q * (us.size() - 1))]; };
    std::printf("%-26s %9.1f [%9.1f %9.1f] us\n", name.c_str(), at(0.5), at(0.25), at(0.75));
    std::fflush(stdout);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const int iterations = argc > 1 ? _wtoi(argv[1]) : 500;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!TForm1::RegisterWindowClass(instance))
        return 1;
    TForm1 form(instance);
    if (!form.Handle())
        return 1;
    ShowWindow(form.Handle(), SW_SHOW);
    Form = &form;
    Flush();

    const TClickCase cases[] = {
        {"digit", Layout::SB7, [] { ResetIfLong(); }},
        {"comma", Layout::SB_zpt,
         [] {
             ResetIfLong();
             if (Form->Trainer().AnswerText().find(',') != std::string::npos)
                 Click(Layout::SB_bs);
             if (Form->Trainer().AnswerText().empty())
                 Click(Layout::SB5);
         }},
        {"backspace", Layout::SB_bs,
         [] {
             ResetIfLong();
             Click(Layout::SB5);
         }},
        {"check", Layout::SpeedButton1,
         [] {
             ResetIfLong();
             Click(Layout::SB5); // blanks the verdict, so the check shows a new one
         }},
        {"next exercise", Layout::Sbtn_dal, [] {}},
    };
    std::printf("%d iterations each; median [quartiles]\n", iterations);
    for (const TClickCase& c : cases) {
        const auto prepare = [&c] {
            c.Prepare();
            Flush();
        };
        Measure(std::string("click ") + c.Name, iterations, prepare, [&c] { Click(c.Key); });
        Measure(std::string("click ") + c.Name + " + repaint", iterations, prepare, [&c] {
            Click(c.Key);
            UpdateWindow(Form->Handle());
        });
    }
    Measure("full repaint", iterations, Flush, [] {
        InvalidateRect(Form->Handle(), nullptr, FALSE);
        UpdateWindow(Form->Handle());
    });
    Measure(
        "decoding the picture", iterations, [] {},
        [] { DecodeJpeg(BackgroundPicture(), Layout::Image1.Place.Width, Layout::Image1.Place.Height); });
    // The window's DestroyWindow is not waited for: with no window manager it takes seconds under Wine.
    std::fflush(stdout);
    ExitProcess(0);
}
