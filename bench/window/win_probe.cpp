// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that a Win32 program of the start-up run shows its window and closes on Escape, as the run needs:
// starts it, waits for its window to be painted, presses Escape through the system's input queue and waits
// for its end. Prints one line of key=value pairs (the window's size, its GDI objects and windows, and the
// exit status); exits non-zero if the program shows no window or does not end with status 0.
//
//   tavrolin_win_probe PROGRAM
#include "tests/lib/Win32Program.h"

#include <cstdio>
#include <exception>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavrolin_win_probe PROGRAM\n");
        return 2;
    }
    try {
        using namespace std::chrono_literals;
        TWin32Program program(argv[1]);
        program.WaitForWindow(30s);
        const RECT rect = program.WindowRect();
        const int gdiObjects = program.GdiObjects(), windows = program.Windows();
        program.TapKey(VK_ESCAPE);
        const DWORD status = program.WaitForExit(30s);
        std::printf("width=%ld height=%ld status=%lu gdi_objects=%d windows=%d\n", rect.right - rect.left,
                    rect.bottom - rect.top, status, gdiObjects, windows);
        return status == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "win_probe: %s\n", error.what());
        return 1;
    }
}
