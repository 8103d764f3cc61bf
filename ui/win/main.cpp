// SPDX-License-Identifier: GPL-3.0-or-later
// Тавролин: one window, opened at its start position with a first exercise; closing it ends the program.

#include "ui/win/Unit1.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // No CS_DBLCLKS: the second press of a double click comes as a press of its own, and so a second click.
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = TForm1::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon =
        static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                      GetSystemMetrics(SM_CYICON), LR_SHARED));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = TForm1::ClassName;
    if (!RegisterClassExW(&windowClass))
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
