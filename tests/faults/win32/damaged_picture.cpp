// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 program with a damaged background picture embedded, under Wine on an X server of its own:
//   tavrolin_win32_damaged_picture <output dir> <reason> <message box reader> -- <wine64> <program>
// It must show exactly one message box, whose text names the fault and the reason, and then a white window
// whose keys still type and check, and which Escape closes. The boxes are read and closed from outside by
// the reader (message_boxes.exe), run with the same wine64 in the same prefix and display.

#include "tests/e2e/Pixels.h"
#include "tests/e2e/Session.h"
#include "tests/e2e/WindowLayout.h"
#include "ui/layout/FaultText.h"

#include <X11/keysym.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr QRgb OutlineBlue = qRgb(0x5A, 0x8E, 0xD4);
constexpr QRgb BandFill = qRgb(0x6D, 0x6D, 0x6D); // clGrayText
constexpr QRgb White = qRgb(0xFF, 0xFF, 0xFF);

std::string Quoted(const std::string& word) {
    return "'" + word + "'";
}

// What the reader prints when run with this mode; fails the test when it fails.
std::string RunReader(const std::string& wine64, const std::string& reader, const std::string& mode) {
    const std::string command = Quoted(wine64) + " " + Quoted(reader) + " " + mode;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        throw TestFailure("cannot run " + command);
    std::string output;
    char buffer[256];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    if (pclose(pipe) != 0)
        throw TestFailure(command + " failed");
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r'))
        output.pop_back();
    return output;
}

bool Near(QRgb a, QRgb b, int by) {
    return std::abs(qRed(a) - qRed(b)) <= by && std::abs(qGreen(a) - qGreen(b)) <= by &&
           std::abs(qBlue(a) - qBlue(b)) <= by;
}

void Run(Session& s, const std::string& message, const std::string& reason, const std::string& wine64,
         const std::string& reader) {
    std::printf("the message box said: %s\n", message.c_str());
    s.Check(message.starts_with(std::string(FaultText::PictureNotShown) + "рисунок JPEG"),
            "the message does not say, in Russian, that the picture cannot be shown");
    s.Check(message.find(reason) != std::string::npos, "the message does not say \"" + reason + "\"");

    // White where the picture was: none of its outlines' blue, white at their places; the band stays.
    const QImage window = s.Grab(QRect(QPoint(0, 0), WindowSize));
    int blue = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            blue += Near(window.pixel(x, y), OutlineBlue, 30);
    s.Check(blue == 0, std::to_string(blue) + " pixels of the picture's blue show");
    for (QPoint outline : {QPoint(1, 300), QPoint(391, 300), QPoint(200, 1), QPoint(200, 610)})
        s.Check(SameColour(window.pixel(outline), White),
                "the window is not white where the picture's outline was");
    s.Check(SameColour(window.pixel(6, 30), BandFill), "the heading band is gone");

    // The keys still type, check and draw a new exercise.
    QImage row = s.Grab(ExerciseRow);
    for (const char* key : {"7", ",", "5"}) {
        s.ClickKey(key);
        row = s.WaitForChange(ExerciseRow, row, std::string("the key \"") + key + "\" shows");
    }
    s.ClickKey("Проверка");
    s.WaitFor(
        VerdictLine,
        [](const QImage& v) {
            return CountPixels(v, qRgb(0xFF, 0, 0)) >= 20 || CountPixels(v, qRgb(0, 0x80, 0)) >= 20;
        },
        "checking 7,5 shows a verdict");
    s.ClickKey("Далее");
    s.WaitFor(
        VerdictLine,
        [](const QImage& v) { return InkPixels(v) == 0 && CountPixels(v, qRgb(0xFF, 0, 0)) == 0; },
        "\"Далее\" blanks the verdict line");
    s.Check(RunReader(wine64, reader, "count") == "0",
            "a message box is open after the clicks: a second report");

    // With no window manager, Wine's window has the keyboard only under the pointer.
    s.X().MovePointer(s.Screen(BarePicture));
    s.X().TapKey(XK_Escape);
    const int status = s.WaitForEnd("Escape");
    s.Check(status == 0, "after Escape the program ended with " + ProgramProcess::DescribeStatus(status));
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 6 || args[3] != "--") {
        std::fprintf(stderr, "usage: %s <output dir> <reason> <message box reader> -- <wine64> <program>\n",
                     argv[0]);
        return 2;
    }
    const std::string &reason = args[1], &reader = args[2], &wine64 = args[4];
    try {
        std::string message;
        TLaunch launch;
        launch.Command = {wine64, args[5]};
        launch.Program = &Win32Program;
        launch.AfterStart = [&](ProgramProcess&) { message = RunReader(wine64, reader, "wait"); };
        Session session("damaged_picture", std::move(launch), args[0]);
        Run(session, message, reason, wine64, reader);
        return session.Failures() ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAIL: %s\n", e.what());
        return 1;
    }
}
