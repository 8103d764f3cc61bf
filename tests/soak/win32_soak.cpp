// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 program under 10 000 clicks in a fixed pseudo-random order over its fourteen keys (all but
// «Выход»): after a warm-up of 500 clicks, which loads every font, face and cache the program keeps, its GDI
// objects and windows must be the same at the end, and its memory within a small bound. The counts are read
// from outside, as TWin32Program says; a line at every thousand clicks shows how they went.
//
//   tavrolin_win_soak PROGRAM [CLICKS]
#include "tests/lib/Win32Program.h"
#include "ui/layout/Layout.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <vector>

namespace {

constexpr int WarmUp = 500;
// The working set may move by a few pages from the heap's and Wine's own bookkeeping; a leak of one object a
// click, or of one repaint's buffer in a thousand, comes to far more over 9 500 clicks.
constexpr long long MemoryBoundKiB = 256;

struct TCounts {
    int GdiObjects, Windows;
    long long WorkingSetKiB;
};

TCounts Read(const TWin32Program& program) {
    return {program.GdiObjects(), program.Windows(),
            static_cast<long long>(program.Memory().WorkingSetSize / 1024)};
}

void Print(int clicks, const TCounts& counts) {
    std::printf("%6d clicks: %4d GDI objects, %2d windows, working set %lld KiB\n", clicks, counts.GdiObjects,
                counts.Windows, counts.WorkingSetKiB);
    std::fflush(stdout);
}

POINT Centre(const TControlSpec& key) {
    return {key.Place.Left + key.Place.Width / 2, key.Place.Top + key.Place.Height / 2};
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavrolin_win_soak PROGRAM [CLICKS]\n");
        return 2;
    }
    const int clicks = argc > 2 ? _wtoi(argv[2]) : 10'000;
    try {
        using namespace std::chrono_literals;
        std::vector<POINT> keys;
        for (const TControlSpec* control : Layout::Controls)
            if (control->Kind == TKind::SpeedButton && control != &Layout::SpeedButton2)
                keys.push_back(Centre(*control));

        const auto start = std::chrono::steady_clock::now();
        TWin32Program program(argv[1]);
        program.WaitForWindow(30s);
        Print(0, Read(program));
        std::mt19937 order(14); // the same order on every run
        TCounts warm{};
        for (int click = 1; click <= clicks; ++click) {
            program.Click(keys[order() % keys.size()]);
            if (click == WarmUp)
                Print(click, warm = Read(program));
            else if (click % 1000 == 0)
                Print(click, Read(program));
        }
        const TCounts end = Read(program);
        if (clicks % 1000 != 0)
            Print(clicks, end);
        program.Click(Centre(Layout::SpeedButton2));
        const DWORD status = program.WaitForExit(30s);
        std::printf("%.1f s in all, exit status %lu\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), status);

        bool flat = true;
        const auto check = [&](bool ok, const char* what) {
            if (!ok)
                std::printf("NOT FLAT: %s\n", what);
            flat &= ok;
        };
        check(warm.GdiObjects > 0, "the GDI handle table could not be read");
        check(end.GdiObjects == warm.GdiObjects, "GDI objects after the warm-up and at the end differ");
        check(end.Windows == warm.Windows, "windows after the warm-up and at the end differ");
        check(end.WorkingSetKiB - warm.WorkingSetKiB <= MemoryBoundKiB,
              "the working set grew by more than the bound after the warm-up");
        check(status == 0, "the program did not end with status 0 on «Выход»");
        return flat ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "win32_soak: %s\n", error.what());
        return 1;
    }
}
