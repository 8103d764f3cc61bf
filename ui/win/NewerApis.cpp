// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/NewerApis.h"

namespace {

// A function of user32 by name, or nullptr where this Windows has none. user32 is loaded with the program.
template <typename TFunction> TFunction* User32Function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    // The cast through a pointer to a function of no arguments is how GetProcAddress's result is taken.
    return user32 ? reinterpret_cast<TFunction*>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)))
                  : nullptr;
}

} // namespace

namespace NewerApis {

UINT DpiForWindow(HWND window) {
    // WINAPI belongs to the type: on 32-bit Windows it is stdcall, and a pointer without it would call it as
    // cdecl and unbalance the stack, which no compiler sees through GetProcAddress. The export's name is the
    // same undecorated one in the 32-bit user32.dll as in the 64-bit one.
    using TGetDpiForWindow = UINT WINAPI(HWND);
    static TGetDpiForWindow* const getDpiForWindow = User32Function<TGetDpiForWindow>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window))
            return dpi;
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

} // namespace NewerApis
