// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two programs that the scenarios drive, the Qt window and the Win32 window under Wine, and the few
// things in which the scenarios allow for the difference. Everything else they expect of both alike.

#include <QSize>

#include <string_view>

struct TProgramTraits {
    // "linux" or "win32": the driver's --program option, and the middle of the Win32 tests' names.
    std::string_view Name;
    // What the window's rounded outline covers, from (0, 0). The Qt window keeps the whole 393 x 612; GDI's
    // CreateRoundRectRgn(0, 0, 393, 612, 25, 25) leaves out the last column and row
    // (tests/windows/gdi_shapes.txt).
    QSize Outline;
    // Whether the program has the keyboard focus with no window manager. Wine leaves the X focus where the
    // pointer is, so that a key press reaches its window only while the pointer is over it.
    bool FocusWithoutPointer;
    // Whether the window's X class is the one that the desktop entry names. Wine names the class after the
    // .exe, and no desktop entry starts the Windows program.
    bool DesktopEntryClass;
    // Whether the start position (120, 40) is scaled with the layout above 96 dpi. Qt places a window in
    // device-independent pixels, so at 150 % it opens at (180, 60); the Win32 window keeps (120, 40) in
    // screen pixels, as its start-up sequence says.
    bool ScalesStartPosition;
};

inline constexpr TProgramTraits LinuxProgram{"linux", {393, 612}, true, true, true};
inline constexpr TProgramTraits Win32Program{"win32", {392, 611}, false, false, false};
