// SPDX-License-Identifier: GPL-3.0-or-later
// How long each kind of click of the Win32 program takes as a user meets it, measured from another process:
// each click goes through the system's input queue (TWin32Program::Click) and counts as done once the
// program has handled it and painted what it changed. The wall time from the press to the end of the
// repaint also holds Wine's input path and this program's waiting; a click on a blank spot of the window (no
// control, no repaint) shows that part. The program's own time is tavrolin_win_window_bench's: Wine keeps no
// CPU times of another process (GetProcessTimes gives a fixed figure). Between timed clicks, untimed ones
// bring the window into a state where the next click changes what it shows. A full repaint (the whole window
// invalidated from outside) is measured the same way.
//
//   tavrolin_win_click_bench PROGRAM [CLICKS]   (CLICKS timed clicks of each kind, 300 unless given)
#include "tests/lib/Win32Program.h"
#include "ui/layout/Layout.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

namespace {

POINT Centre(const TControlSpec& key) {
    return {key.Place.Left + key.Place.Width / 2, key.Place.Top + key.Place.Height / 2};
}

struct TCase {
    const char* Name;
    std::function<void(TWin32Program&)> Timed;
    // Run untimed before the timed click number i.
    std::function<void(TWin32Program&, int)> Prepare;
};

void Report(const char* name, std::vector<double> wallMs) {
    std::sort(wallMs.begin(), wallMs.end());
    const auto at = [&](double q) { return wallMs[static_cast<std::size_t>(q * (wallMs.size() - 1))]; };
    std::printf("%-22s %8.3f [%7.3f %7.3f]\n", name, at(0.5), at(0.25), at(0.75));
    std::fflush(stdout);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavrolin_win_click_bench PROGRAM [CLICKS]\n");
        return 2;
    }
    const int clicks = argc > 2 ? _wtoi(argv[2]) : 300;
    try {
        using namespace std::chrono_literals;
        TWin32Program program(argv[1]);
        HWND window = program.WaitForWindow(30s);
        const auto click = [](const TControlSpec& key) {
            return [&key](TWin32Program& p) { p.Click(Centre(key)); };
        };
        // A new exercise now and then keeps the answer short.
        const auto fresh = [](TWin32Program& p, int i) {
            if (i % 8 == 0)
                p.Click(Centre(Layout::Sbtn_dal));
        };
        const auto digitFirst = [fresh](TWin32Program& p, int i) {
            fresh(p, i);
            p.Click(Centre(Layout::SB5));
        };
        const TCase cases[] = {
            {"blank spot (no-op)",
             [](TWin32Program& p) {
                 p.Click({330, 300});
             },
             [](TWin32Program&, int) {}},
            {"digit", click(Layout::SB7), fresh},
            {"comma", click(Layout::SB_zpt),
             [](TWin32Program& p, int) {
                 p.Click(Centre(Layout::Sbtn_dal));
                 p.Click(Centre(Layout::SB5));
             }},
            {"backspace", click(Layout::SB_bs), digitFirst},
            {"check", click(Layout::SpeedButton1), digitFirst}, // the digit blanks the verdict
            {"next exercise", click(Layout::Sbtn_dal), [](TWin32Program&, int) {}},
            {"full repaint",
             [window](TWin32Program& p) {
                 InvalidateRect(window, nullptr, FALSE);
                 p.WaitForPaint();
             },
             [](TWin32Program&, int) {}},
        };
        std::printf("%d timed clicks each; wall time median [quartiles] in ms\n", clicks);
        for (const TCase& c : cases) {
            std::vector<double> wallMs;
            for (int i = 0; i < clicks; ++i) {
                c.Prepare(program, i);
                const auto start = std::chrono::steady_clock::now();
                c.Timed(program);
                wallMs.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
            }
            Report(c.Name, wallMs);
        }
        program.Click(Centre(Layout::SpeedButton2));
        return program.WaitForExit(30s) == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "win_click_bench: %s\n", error.what());
        return 1;
    }
}
