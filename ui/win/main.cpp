// SPDX-License-Identifier: GPL-3.0-or-later
// Тавролин: one window, opened at its start position with a first exercise; closing it ends the program.

#include "ui/win/Unit1.h"

#include <windows.h>
// After windows.h, which it needs.
#include <objbase.h>

namespace {

// A single-threaded COM apartment for the program's life: the window hands its object for screen readers to
// other processes through COM, which marshals only from an apartment, and their calls arrive through this
// thread's message loop. (Wine happens to marshal it without one.)
class TComApartment {
public:
    TComApartment() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~TComApartment() {
        if (ok_)
            CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    bool ok_;
};

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    const TComApartment apartment;
    if (!TForm1::RegisterWindowClass(instance))
        return 1;

    TForm1 form(instance);
    if (!form.Handle())
        return 1;
    ShowWindow(form.Handle(), show);
    // Escape must work wherever the pointer is, so the window asks for the keyboard focus itself.
    SetForegroundWindow(form.Handle());
    SetFocus(form.Handle());

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
