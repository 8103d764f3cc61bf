// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The functions of Windows newer than 7 that the program uses, each looked up once at run time with its
// fallback beside it, so that the exe imports only what Windows 7 SP1 exports and runs there.

#include <windows.h>

namespace NewerApis {

// The DPI at which the window is shown: GetDpiForWindow (Windows 10, 1607) where it exists, else the system's
// DPI, which is what Windows 7 and 8.1 give a DPI-aware program (GetDeviceCaps LOGPIXELSY of the screen).
UINT DpiForWindow(HWND window);

} // namespace NewerApis
