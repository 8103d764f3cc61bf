// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 window moved to a monitor of another DPI, as Windows moves it: first WM_GETDPISCALEDSIZE, which
// the form answers with the table's size at that DPI, then WM_DPICHANGED with the new DPI and the rectangle
// that Windows suggests. The form, made in this process at 96 dpi, must then stand at the suggested place
// with its size, outline, controls, fonts and exercise row laid out again from the table at the new DPI, and
// a click land on the key now under it; back at 96 dpi everything is where it started. Wine never sends the
// message itself (one display, one DPI), so the test sends it.
//   windows_dpi_changed   (under Wine, on a display)

#include "Check.h"
#include "Win32Handles.h"
#include "ui/win/Unit1.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The table's rule, written out here again: a coordinate times dpi / 96, halves up; a place by its edges.
int Scaled(int units, int dpi) {
    return static_cast<int>(std::floor(units * dpi / 96.0 + 0.5));
}

RECT Scaled(const TPlace& place, int dpi) {
    return {Scaled(place.Left, dpi), Scaled(place.Top, dpi), Scaled(place.Left + place.Width, dpi),
            Scaled(place.Top + place.Height, dpi)};
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ") to (" + std::to_string(r.right) +
           ", " + std::to_string(r.bottom) + ")";
}

bool SelfSizing(const TControlSpec& spec) {
    return spec.Label.AutoSize;
}

// Each control where the table puts it at the DPI: a fixed control on its scaled place, a self-sizing label
// at its scaled top (and, but for the row's labels, its scaled left) and in its font's scaled em height; the
// row's labels each where the one before it ends.
void CheckLayout(const TForm1& form, int dpi, const std::string& when) {
    for (const TControlSpec* spec : Layout::Controls) {
        const TControl* control = form.Control(*spec);
        const std::string name = spec->Name;
        if (!control) {
            Check(false, name + ": no control" + when);
            continue;
        }
        const RECT want = Scaled(spec->Place, dpi), got = control->BoundsRect();
        if (!SelfSizing(*spec)) {
            Check(EqualRect(&want, &got) != FALSE,
                  name + " lies at " + Describe(got) + ", not " + Describe(want) + when);
            continue;
        }
        Check(got.top == want.top,
              name + "'s top is " + std::to_string(got.top) + ", not " + std::to_string(want.top) + when);
        const auto* label = dynamic_cast<const TLabel*>(control);
        LOGFONTW font = {};
        Check(label && GetObjectW(label->Font(), sizeof(font), &font) == sizeof(font) &&
                  font.lfHeight == -Scaled(spec->Font.PixelSize, dpi),
              name + "'s font is not " + std::to_string(Scaled(spec->Font.PixelSize, dpi)) + " px high" +
                  when);
    }
    const auto left = [&](const TControlSpec& spec) { return form.Control(spec)->Left(); };
    const auto right = [&](const TControlSpec& spec) { return form.Control(spec)->BoundsRect().right; };
    Check(left(Layout::L_pr1) == Scaled(Layout::L_pr1.Place.Left, dpi) &&
              left(Layout::Label7) == Scaled(Layout::Label7.Place.Left, dpi),
          "L_pr1 or Label7 is not at its scaled left" + when);
    Check(left(Layout::Lbl_z) == right(Layout::L_pr1) && left(Layout::L_pr2) == right(Layout::Lbl_z) &&
              left(Layout::L_otv) == right(Layout::L_pr2),
          "the exercise row is not laid out again from L_pr1" + when);
}

void CheckWindow(HWND window, const POINT& at, int dpi, const std::string& when) {
    RECT bounds = {};
    GetWindowRect(window, &bounds);
    const RECT want{at.x, at.y, at.x + Scaled(Layout::Form.Width, dpi),
                    at.y + Scaled(Layout::Form.Height, dpi)};
    Check(EqualRect(&bounds, &want) != FALSE,
          "the window lies at " + Describe(bounds) + ", not " + Describe(want) + when);
    // GDI's region of the window's size leaves out its last column and row.
    const TRegion outline(CreateRectRgn(0, 0, 0, 0));
    RECT box = {};
    Check(GetWindowRgn(window, outline.get()) != ERROR && GetRgnBox(outline.get(), &box) != ERROR &&
              box.right == want.right - want.left - 1 && box.bottom == want.bottom - want.top - 1,
          "the window's outline spans " + Describe(box) + when);
    // (4, 4) lies inside the corner's 25 px ellipse, and outside it at 150 % and 200 %: the ellipse scales
    // too.
    if (dpi != 120)
        Check((PtInRegion(outline.get(), 4, 4) != FALSE) == (dpi == 96),
              "the outline's corners are not cut along the scaled ellipse" + when);
}

} // namespace

int wmain() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!TForm1::RegisterWindowClass(instance)) {
        std::fprintf(stderr, "FAILED: the form's class is not registered\n");
        return 1;
    }
    TForm1 form(instance);
    const HWND window = form.Handle();
    if (!window) {
        std::fprintf(stderr, "FAILED: no window\n");
        return 1;
    }
    RECT start = {};
    GetWindowRect(window, &start);
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    Check(dpi == 96, "the test's desktop is at " + std::to_string(dpi) + " dpi, not 96");
    CheckLayout(form, 96, " at start");

    for (const int to : {144, 120, 192, 96}) {
        const std::string when = " after WM_DPICHANGED to " + std::to_string(to) + " dpi";
        SIZE size = {};
        Check(SendMessageW(window, 0x02E4 /* WM_GETDPISCALEDSIZE */, to, reinterpret_cast<LPARAM>(&size)) &&
                  size.cx == Scaled(Layout::Form.Width, to) && size.cy == Scaled(Layout::Form.Height, to),
              "WM_GETDPISCALEDSIZE for " + std::to_string(to) + " dpi does not answer the table's size");
        // Windows suggests the window's rectangle scaled from its present one; the form takes its place.
        const POINT at{start.left + to, start.top + to / 2};
        RECT suggested{at.x, at.y, at.x + size.cx, at.y + size.cy};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
        CheckWindow(window, at, to, when);
        CheckLayout(form, to, when);
    }

    // A click lands on the key that the scaled layout puts under the point: at 150 % the centre of 7's place.
    RECT suggested{start.left, start.top, start.left + Scaled(Layout::Form.Width, 144),
                   start.top + Scaled(Layout::Form.Height, 144)};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const RECT seven = Scaled(Layout::SB7.Place, 144);
    const LPARAM point = MAKELPARAM((seven.left + seven.right) / 2, (seven.top + seven.bottom) / 2);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    SendMessageW(window, WM_LBUTTONUP, 0, point);
    Check(form.Trainer().AnswerText() == "7",
          "a click on 7's scaled place typed \"" + form.Trainer().AnswerText() + "\", not 7");

    std::printf("%s\n", failures ? "FAILED" : "passed");
    return failures ? 1 : 0;
}
