// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One start of the program on a magenta backdrop, with its window found and
// painted: what every scenario works with. Areas and points are given in
// window pixels; waits poll the screen up to a bounded time.

#include "tests/e2e/ProgramProcess.h"
#include "tests/e2e/ProgramTraits.h"
#include "tests/e2e/XSession.h"

#include <QImage>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Magenta occurs nowhere in the program's window, so a backdrop pixel on
// screen is always one that the window does not cover.
inline constexpr QRgb Backdrop = qRgb(0xFF, 0x00, 0xFF);

// Generous bounds: they only matter when something is wrong, and a loaded CI
// machine (or a sanitizer build) starts Qt slowly.
inline constexpr std::chrono::milliseconds StartTimeout{30'000};
inline constexpr std::chrono::milliseconds ReactionTimeout{10'000};

struct TestFailure : std::runtime_error {
    using runtime_error::runtime_error;
};

// How the program starts: its command line (the program, or a prefix such as
// valgrind and then the program), extra NAME=VALUE environment entries, how
// many times slower than usual it runs that way, which stretches every wait,
// the window manager to start first, if any, and which of the two programs it is.
// AfterStart, if given, runs on each start before the window is waited for (a
// fault test reads and closes a message box there).
struct TLaunch {
    std::vector<std::string> Command;
    std::vector<std::string> Environment;
    int Slowdown = 1;
    std::vector<std::string> WindowManager;
    const TProgramTraits* Program = &LinuxProgram;
    std::function<void(ProgramProcess&)> AfterStart;
    // The desktop's DPI, which scales the window and its rounded corners.
    int Dpi = 96;
};

class Session {
public:
    Session(std::string scenario, TLaunch launch, std::string outputDir);

    // Ends the program if it still runs and starts it afresh.
    void Restart();

    XSession& X() { return x_; }
    ProgramProcess& Program() { return *program_; }
    const TWindowInfo& Window() const { return window_; }
    const TProgramTraits& Traits() const { return *launch_.Program; }
    bool UnderWindowManager() const { return windowManager_.has_value(); }
    const std::string& OutputDir() const { return outputDir_; }

    static QPoint Screen(QPoint inWindow);
    static QRect Screen(QRect inWindow);

    QImage Grab(QRect inWindow);
    QRgb PixelAt(QPoint inWindow);

    void ClickKey(std::string_view caption);

    // Polls the area until it satisfies the condition and holds still for one
    // more poll (a repaint can come in more than one flush).
    QImage WaitFor(QRect area, const std::function<bool(const QImage&)>& condition, const std::string& what,
                   std::chrono::milliseconds timeout = ReactionTimeout);
    QImage WaitForChange(QRect area, const QImage& before, const std::string& what);
    QImage WaitForImage(QRect area, const QImage& expected, const std::string& what);

    // Waits for the program to end by itself after what was done to it, and
    // gives its raw wait status; ends the scenario if it keeps running.
    int WaitForEnd(const std::string& after);

    // A failed check is reported and the scenario goes on; Fail ends it.
    void Check(bool ok, const std::string& what);
    [[noreturn]] void Fail(const std::string& what);
    int Failures() const { return failures_; }

    // The window as the screen shows it where it opened, its cut-off corners transparent.
    QImage WindowShot();
    bool SaveWindowShot(const std::string& fileName);

private:
    void StartWindowManager();
    TWindowInfo WaitForWindow();
    void SaveFailureShot();

    std::string scenario_;
    TLaunch launch_;
    std::string outputDir_;
    XSession x_;
    std::optional<ProgramProcess> windowManager_; // outlives the program
    std::optional<ProgramProcess> program_;
    TWindowInfo window_;
    int failures_ = 0;
};
