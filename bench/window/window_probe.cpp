// SPDX-License-Identifier: GPL-3.0-or-later
// Measures one start of a window program from outside, as a user's desktop sees it: the time
// from spawning it until its top-level window is mapped and until a chosen screen pixel shows
// the grey of its first frame, then the time from an Escape key press until the process is
// gone, the process's peak resident memory and CPU time (from the kernel's rusage, not
// self-reported), and how many threads it runs just before the Escape.
//
//   tavrolin_window_probe [--pixel X Y] [--settle MS] [--timeout S] PROGRAM [ARGS...]
//
// Prints one line of key=value pairs; exits non-zero if the window never paints or the
// program does not exit with status 0.
#include "tests/e2e/XSession.h"

#include <X11/keysym.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The process's threads, Qt's own among them, from /proc; -1 where there is none.
int ThreadCount(pid_t pid) {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    return error ? -1 : static_cast<int>(std::distance(tasks, std::filesystem::directory_iterator()));
}

// One screen pixel: a single request, as cheap as the server makes it.
QRgb PixelAt(XSession& x, QPoint screen) {
    return x.Grab(QRect(screen, QSize(1, 1))).pixel(0, 0);
}

// The heading band is a neutral grey; the root weave behind it is only black or white, and the
// window's own background white, so a grey pixel there means the first frame is on screen.
bool IsBandGrey(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return r == g && g == b && r >= 0x40 && r <= 0xD0;
}

[[noreturn]] void Fail(pid_t child, const char* message) {
    std::fprintf(stderr, "window_probe: %s\n", message);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    int pixelX = 130, pixelY = 80; // (10, 40) inside the band of a window at (120, 40)
    int settleMs = 300;
    double timeoutS = 30;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; ++arg) {
        const std::string option = argv[arg];
        if (option == "--pixel" && arg + 2 < argc) {
            pixelX = std::atoi(argv[++arg]);
            pixelY = std::atoi(argv[++arg]);
        } else if (option == "--settle" && arg + 1 < argc) {
            settleMs = std::atoi(argv[++arg]);
        } else if (option == "--timeout" && arg + 1 < argc) {
            timeoutS = std::atof(argv[++arg]);
        } else {
            std::fprintf(stderr, "window_probe: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (arg >= argc) {
        std::fprintf(stderr, "usage: %s [--pixel X Y] [--settle MS] [--timeout S] PROGRAM [ARGS...]\n",
                     argv[0]);
        return 2;
    }

    pid_t child = 0;
    try {
        XSession x;
        // Keep the pointer off the window so no hover repaint mixes into the measurement.
        const QSize screen = x.ScreenSize();
        x.MovePointer(QPoint(screen.width() - 1, screen.height() - 1));
        x.WatchMappedWindows();
        const QPoint probed(pixelX, pixelY);
        const QRgb before = PixelAt(x, probed);
        if (IsBandGrey(before))
            Fail(0, "the probe pixel is already grey: is another window in the way?");

        const auto deadline = [&](Clock::time_point from) {
            return from +
                   std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutS));
        };
        const Clock::time_point start = Clock::now();
        if (posix_spawn(&child, argv[arg], nullptr, nullptr, &argv[arg], environ) != 0)
            Fail(0, "cannot start the program");

        // Each turn costs one round trip to the server, the pixel's, once the window has mapped.
        XWindowId window = 0;
        Clock::time_point mapped{}, painted{};
        while (painted == Clock::time_point{}) {
            if (window == 0) {
                if (const std::optional<XWindowId> shown = x.NextMappedWindow()) {
                    window = *shown;
                    mapped = Clock::now();
                }
            }
            if (window != 0) {
                const QRgb pixel = PixelAt(x, probed);
                if (pixel != before && IsBandGrey(pixel))
                    painted = Clock::now();
            }
            if (waitpid(child, nullptr, WNOHANG) == child)
                Fail(0, "the program exited before painting its window");
            if (Clock::now() > deadline(start))
                Fail(child, "timed out waiting for the first frame");
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }

        const QSize size = x.WindowSize(window);

        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        const int threads = ThreadCount(child);
        x.Focus(window);
        x.TapKey(XK_Escape);
        const Clock::time_point escaped = Clock::now();

        int status = 0;
        rusage usage{};
        for (;;) {
            const pid_t done = wait4(child, &status, WNOHANG, &usage);
            if (done == child)
                break;
            if (done < 0)
                Fail(0, "lost the program");
            if (Clock::now() > deadline(escaped))
                Fail(child, "the program did not exit after Escape");
            std::this_thread::sleep_for(std::chrono::microseconds(250));
        }
        const Clock::time_point gone = Clock::now();

        const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        const double cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        std::printf(
            "map_ms=%.2f paint_ms=%.2f exit_ms=%.2f cpu_ms=%.2f maxrss_kb=%ld threads=%d width=%d height=%d "
            "status=%d\n",
            MsSince(start, mapped), MsSince(start, painted), MsSince(escaped, gone), cpuMs, usage.ru_maxrss,
            threads, size.width(), size.height(), exitCode);
        return exitCode == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        // The X session's own failures: no display, no XTest, a grab refused.
        Fail(child, error.what());
    }
}
