// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/Session.h"

#include "tests/e2e/Pixels.h"
#include "tests/e2e/WindowLayout.h"

#include <cstdio>
#include <thread>

namespace {

// Drives one scenario's program: the constructor starts the window manager if one is asked for,
// puts up the backdrop, then starts the program and returns once its window has painted. After
// that, the scenario acts through x_ and judges by screen grabs, looking again every PollInterval.
// Waits on the program stretch by launch_.Slowdown; the wait for the window manager does not. A
// wait that fails throws TestFailure, while Check only counts the failure and lets the scenario go
// on.
constexpr std::chrono::milliseconds PollInterval{15};

// Polls until `done` holds; fails when the process ends first or the deadline passes.
void PollWhileRunning(ProgramProcess& process, const std::string& name, const std::function<bool()>& done,
                      const std::string& what, std::chrono::steady_clock::time_point deadline) {
    // The condition is tested before the process and the clock, so one that already holds succeeds
    // even past the deadline.
    while (!done()) {
        if (!process.Running())
            throw TestFailure(name + " ended before it could " + what + " (" +
                              ProgramProcess::DescribeStatus(*process.WaitForEnd({})) + ")");
        if (std::chrono::steady_clock::now() >= deadline)
            throw TestFailure(name + " did not " + what);
        std::this_thread::sleep_for(PollInterval);
    }
}

} // namespace

Session::Session(std::string scenario, TLaunch launch, std::string outputDir)
    : scenario_(std::move(scenario)), launch_(std::move(launch)), outputDir_(std::move(outputDir)) {
    if (!launch_.WindowManager.empty())
        StartWindowManager();
    // The backdrop has to be up before the program starts: WaitForWindow takes backdrop colour
    // left inside the window as the sign that it has not painted yet.
    x_.ShowBackdrop(Backdrop);
    Restart();
}

void Session::Restart() {
    // The old process goes before the new one is made, so the two never share the screen. On the
    // constructor's call program_ is still empty and this does nothing.
    program_.reset();
    program_.emplace(launch_.Command, launch_.Environment);
    if (launch_.AfterStart)
        launch_.AfterStart(*program_);
    window_ = WaitForWindow();
}

QPoint Session::Screen(QPoint inWindow) {
    // Adds the fixed WindowOrigin, not window_.Geometry, so the result fits only a window that
    // opened there.
    return inWindow + WindowOrigin;
}
QRect Session::Screen(QRect inWindow) {
    return inWindow.translated(WindowOrigin);
}

QImage Session::Grab(QRect inWindow) {
    return x_.Grab(Screen(inWindow));
}

QRgb Session::PixelAt(QPoint inWindow) {
    return Grab(QRect(inWindow, QSize(1, 1))).pixel(0, 0) | 0xFF000000;
}

void Session::ClickKey(std::string_view caption) {
    x_.Click(Screen(Key(caption).Rect.center()));
}

QImage Session::WaitFor(QRect area, const std::function<bool(const QImage&)>& condition,
                        const std::string& what, std::chrono::milliseconds timeout) {
    // With the default timeout of 10 s and a Slowdown of 3, the wait may last 30 s.
    const auto deadline = std::chrono::steady_clock::now() + timeout * launch_.Slowdown;
    QImage last;
    for (;;) {
        QImage now = Grab(area);
        // `last` starts as a null image, so the first grab cannot match it: success takes two
        // equal grabs in a row, the second of which meets the condition.
        if (condition(now) && now == last)
            return now;
        last = std::move(now);
        if (std::chrono::steady_clock::now() >= deadline)
            Fail("timed out waiting until " + what);
        if (!program_->Running())
            Fail("the program ended while waiting until " + what + " (" +
                 ProgramProcess::DescribeStatus(*program_->WaitForEnd({})) + ")");
        std::this_thread::sleep_for(PollInterval);
    }
}

// `before` must be grabbed ahead of the action that causes the change; taken later, it may already
// show the result and the wait runs out.
QImage Session::WaitForChange(QRect area, const QImage& before, const std::string& what) {
    return WaitFor(
        area, [&](const QImage& now) { return now != before; }, what);
}

QImage Session::WaitForImage(QRect area, const QImage& expected, const std::string& what) {
    // QImage equality covers size and format too, so `expected` must be RGB32, as Grab delivers.
    return WaitFor(
        area, [&](const QImage& now) { return now == expected; }, what);
}

int Session::WaitForEnd(const std::string& after) {
    const std::optional<int> status = program_->WaitForEnd(ReactionTimeout * launch_.Slowdown);
    if (!status)
        Fail("the program still runs after " + after);
    return *status;
}

void Session::Check(bool ok, const std::string& what) {
    if (ok)
        return;
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    // Only the first failed check saves a picture, because the file is named after the scenario
    // and a later one would overwrite it. Fail saves regardless, so its picture replaces an
    // earlier one.
    if (!failures_++)
        SaveFailureShot();
}

void Session::Fail(const std::string& what) {
    SaveFailureShot();
    throw TestFailure(what);
}

QImage Session::WindowShot() {
    // Where the window really is, at its real size: scaled, the Qt window opens elsewhere than at 96 dpi.
    QImage shot = x_.Grab(window_.Geometry).convertToFormat(QImage::Format_ARGB32);
    // Backdrop colour inside the window's rectangle marks what its shape leaves out. Making it
    // transparent needs the ARGB32 copy, as the RGB32 grab has no alpha.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (SameColour(shot.pixel(x, y), Backdrop))
                shot.setPixel(x, y, qRgba(0, 0, 0, 0));
    return shot;
}

bool Session::SaveWindowShot(const std::string& fileName) {
    const std::string path = outputDir_ + "/" + fileName;
    if (!WindowShot().save(QString::fromStdString(path)))
        return false;
    std::fprintf(stderr, "saved the window as %s\n", path.c_str());
    return true;
}

void Session::StartWindowManager() {
    windowManager_.emplace(launch_.WindowManager, std::vector<std::string>{});
    PollWhileRunning(
        *windowManager_, "the window manager", [&] { return x_.WindowManagerRuns(); }, "take the screen",
        std::chrono::steady_clock::now() + StartTimeout);
}

TWindowInfo Session::WaitForWindow() {
    // One deadline covers both finding the window and its painting.
    const auto deadline = std::chrono::steady_clock::now() + StartTimeout * launch_.Slowdown;
    std::optional<TWindowInfo> found;
    // The condition also stores the window it finds, so `found` holds a value once this returns.
    PollWhileRunning(
        *program_, "the program", [&] { return (found = x_.FindWindowOf(program_->Pid())).has_value(); },
        "show a window", deadline);
    // Until it paints, the window shows what lay beneath it: the backdrop.
    // The two bands below lie inside the rounded outline whatever its corners, which scale with the DPI.
    const QSize outline = Traits().Outline;
    // Thirteen layout pixels, rounded up: 13 at 96 dpi, and at 144 dpi (1872 + 95) / 96 = 20.
    const int corner = (13 * launch_.Dpi + 95) / 96;
    const auto painted = [&](const QImage& w) {
        // For a 393 x 612 outline at 96 dpi the bands are 393 x 586 from (0, 13) and 367 x 612
        // from (13, 0), a cross that spares the four corners. The outline itself is not scaled, so
        // at a higher DPI the bands cover only the upper left part of the window.
        return CountPixels(w.copy(0, corner, outline.width(), outline.height() - 2 * corner), Backdrop) ==
                   0 &&
               CountPixels(w.copy(corner, 0, outline.width() - 2 * corner, outline.height()), Backdrop) == 0;
    };
    const QRect where = found->Geometry;
    QImage last;
    for (;;) {
        QImage now = x_.Grab(where);
        if (painted(now) && now == last)
            break;
        last = std::move(now);
        if (std::chrono::steady_clock::now() >= deadline)
            throw TestFailure("the window did not finish painting");
        std::this_thread::sleep_for(PollInterval);
    }
    return *found;
}

void Session::SaveFailureShot() {
    SaveWindowShot(scenario_ + "-failure.png");
}
