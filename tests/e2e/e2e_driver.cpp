// Drives the real program in a real X server the way a pupil meets it: the
// window is found on screen, keys are clicked at their screen positions and
// every check reads the screen. One scenario per run, chosen by name:
//   tavrolin_e2e <scenario> <program> <output dir>
// On a failure the window as it stood is saved as <scenario>-failure.png in
// the output dir.

#include "tests/e2e/ProgramProcess.h"
#include "tests/e2e/WindowLayout.h"
#include "tests/e2e/XSession.h"

#include <X11/keysym.h>

#include <QImage>

#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Magenta occurs nowhere in the program's window, so a backdrop pixel on
// screen is always one that the window does not cover.
constexpr QRgb Backdrop = qRgb(0xFF, 0x00, 0xFF);
constexpr QRgb VerdictRed = qRgb(0xFF, 0x00, 0x00);
constexpr QRgb VerdictGreen = qRgb(0x00, 0x80, 0x00);

// Generous bounds: they only matter when something is wrong, and a loaded CI
// machine (or a sanitizer build) starts Qt slowly.
constexpr auto StartTimeout = 30s;
constexpr auto ReactionTimeout = 10s;
constexpr auto PollInterval = 15ms;

struct TestFailure : std::runtime_error {
    using runtime_error::runtime_error;
};

int CountPixels(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xFF000000) == (colour | 0xFF000000);
    return n;
}

bool Dark(QRgb p) { return qGray(p) < 100; }

// Text ink (the row's labels are black on the white picture; the frame's grey
// line is lighter than this).
int InkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Dark(image.pixel(x, y));
    return n;
}

// Rightmost column holding ink, -1 for none.
int InkRightEdge(const QImage& image)
{
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (Dark(image.pixel(x, y)))
                return x;
    return -1;
}

const TKey& Key(std::string_view caption)
{
    for (const TKey& k : Keys)
        if (k.Caption == caption)
            return k;
    throw std::logic_error("no key captioned " + std::string(caption));
}

// One start of the program on a magenta backdrop, with its window up and painted.
class Session {
public:
    Session(std::string scenario, const std::string& program, std::string outputDir)
        : scenario_(std::move(scenario)), outputDir_(std::move(outputDir))
    {
        x_.ShowBackdrop(Backdrop);
        program_.emplace(program);
        window_ = WaitForWindow();
    }

    XSession& X() { return x_; }
    ProgramProcess& Program() { return *program_; }
    const TWindowInfo& Window() const { return window_; }

    QPoint Screen(QPoint inWindow) const { return inWindow + WindowOrigin; }
    QRect Screen(QRect inWindow) const { return inWindow.translated(WindowOrigin); }

    // Window-relative grab of what the screen shows there.
    QImage Grab(QRect inWindow) { return x_.Grab(Screen(inWindow)); }
    QRgb PixelAt(QPoint inWindow) { return Grab(QRect(inWindow, QSize(1, 1))).pixel(0, 0) | 0xFF000000; }

    void ClickKey(std::string_view caption) { x_.Click(Screen(Key(caption).Rect.center())); }

    // Polls the area until it satisfies the condition and holds still for one
    // more poll (a repaint can come in more than one flush).
    QImage WaitFor(QRect area, const std::function<bool(const QImage&)>& condition, const std::string& what,
                   std::chrono::milliseconds timeout = ReactionTimeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        QImage last;
        for (;;) {
            QImage now = Grab(area);
            if (condition(now) && now == last)
                return now;
            last = std::move(now);
            if (std::chrono::steady_clock::now() >= deadline)
                Fail("timed out waiting until " + what);
            if (!program_->Running())
                Fail("the program ended while waiting until " + what + " (" +
                     ProgramProcess::DescribeStatus(*program_->WaitForEnd(0ms)) + ")");
            std::this_thread::sleep_for(PollInterval);
        }
    }

    QImage WaitForChange(QRect area, const QImage& before, const std::string& what)
    {
        return WaitFor(area, [&](const QImage& now) { return now != before; }, what);
    }

    QImage WaitForImage(QRect area, const QImage& expected, const std::string& what)
    {
        return WaitFor(area, [&](const QImage& now) { return now == expected; }, what);
    }

    void Check(bool ok, const std::string& what)
    {
        if (ok)
            return;
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        if (!failures_++)
            SaveFailureShot();
    }

    [[noreturn]] void Fail(const std::string& what)
    {
        SaveFailureShot();
        throw TestFailure(what);
    }

    int Failures() const { return failures_; }

    const std::string& OutputDir() const { return outputDir_; }

    // The window as the screen shows it, its cut-off corners transparent.
    QImage WindowShot()
    {
        QImage shot = Grab(QRect(QPoint(0, 0), WindowSize)).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) | 0xFF000000) == Backdrop)
                    shot.setPixel(x, y, qRgba(0, 0, 0, 0));
        return shot;
    }

private:
    TWindowInfo WaitForWindow()
    {
        const auto deadline = std::chrono::steady_clock::now() + StartTimeout;
        std::optional<TWindowInfo> found;
        while (!(found = x_.FindWindowOf(program_->Pid()))) {
            if (!program_->Running())
                throw TestFailure("the program ended before showing a window (" +
                                  ProgramProcess::DescribeStatus(*program_->WaitForEnd(0ms)) + ")");
            if (std::chrono::steady_clock::now() >= deadline)
                throw TestFailure("the program showed no window");
            std::this_thread::sleep_for(PollInterval);
        }
        // Until it paints, the window shows what lay beneath it: the backdrop.
        // The two bands below lie inside the rounded outline whatever its corners.
        const auto painted = [](const QImage& w) {
            return CountPixels(w.copy(0, 13, w.width(), w.height() - 26), Backdrop) == 0 &&
                   CountPixels(w.copy(13, 0, w.width() - 26, w.height()), Backdrop) == 0;
        };
        const QRect where = found->Geometry;
        const auto paintDeadline = std::chrono::steady_clock::now() + StartTimeout;
        QImage last;
        for (;;) {
            QImage now = x_.Grab(where);
            if (painted(now) && now == last)
                break;
            last = std::move(now);
            if (std::chrono::steady_clock::now() >= paintDeadline)
                throw TestFailure("the window did not finish painting");
            std::this_thread::sleep_for(PollInterval);
        }
        return *found;
    }

    void SaveFailureShot()
    {
        const std::string path = outputDir_ + "/" + scenario_ + "-failure.png";
        if (WindowShot().save(QString::fromStdString(path)))
            std::fprintf(stderr, "the window as it stood: %s\n", path.c_str());
    }

    std::string scenario_, outputDir_;
    XSession x_;
    std::optional<ProgramProcess> program_;
    TWindowInfo window_;
    int failures_ = 0;
};

// The four corners' mirror images of a point given for the top-left corner.
std::vector<QPoint> AtEveryCorner(QPoint p)
{
    const int r = WindowSize.width() - 1, b = WindowSize.height() - 1;
    return {p, {r - p.x(), p.y()}, {p.x(), b - p.y()}, {r - p.x(), b - p.y()}};
}

std::string Describe(QPoint p) { return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")"; }

// Types the captions in order, waiting for each to show in the exercise row;
// returns the row after each key.
std::vector<QImage> TypeShowing(Session& s, std::string_view captions)
{
    std::vector<QImage> states;
    QImage row = s.Grab(ExerciseRow);
    for (char c : captions) {
        const std::string caption(1, c);
        s.ClickKey(caption);
        row = s.WaitForChange(ExerciseRow, row, "the key \"" + caption + "\" shows in the exercise row");
        states.push_back(row);
    }
    return states;
}

// The window opens where and as large as its layout says, frameless and shaped.
void WindowPlacement(Session& s)
{
    const TWindowInfo& w = s.Window();
    s.Check(w.Geometry.topLeft() == WindowOrigin,
            "the window's top-left corner is at " + Describe(w.Geometry.topLeft()) + ", not (120, 40)");
    s.Check(w.Geometry.size() == WindowSize, "the window is " + std::to_string(w.Geometry.width()) + " x " +
                                                 std::to_string(w.Geometry.height()) + ", not 393 x 612");
    s.Check(w.Title == "Form1", "the window's title is \"" + w.Title + "\", not \"Form1\"");
    s.Check(w.Shaped, "the window has no shape of its own");
    s.Check(w.ShapeExtents == QRect(QPoint(0, 0), WindowSize),
            "the window's shape does not span the whole 393 x 612 window");

    // On screen: each edge's middle pixel belongs to the window, the pixel just beyond it to the backdrop.
    struct TEdge { const char* Name; QPoint Inside, Outside; };
    const TEdge edges[] = {
        {"left", {0, 306}, {-1, 306}},
        {"right", {392, 306}, {393, 306}},
        {"top", {196, 0}, {196, -1}},
        {"bottom", {196, 611}, {196, 612}},
    };
    for (const TEdge& e : edges) {
        s.Check(s.PixelAt(e.Inside) != Backdrop, std::string("the window does not reach its ") + e.Name + " edge");
        s.Check(s.PixelAt(e.Outside) == Backdrop, std::string("the window shows beyond its ") + e.Name + " edge");
    }
}

// The corners are cut along a 25 x 25 ellipse: what lies beneath shows there,
// and a click there goes to what lies beneath.
void RoundedCorners(Session& s)
{
    // Given for the top-left corner, at least 1.5 px clear of the arc either way.
    const QPoint outside[] = {{0, 0}, {1, 1}, {2, 2}, {4, 0}, {0, 4}};
    const QPoint inside[] = {{6, 6}, {14, 0}, {0, 14}};
    for (QPoint p : outside)
        for (QPoint q : AtEveryCorner(p))
            s.Check(s.PixelAt(q) == Backdrop, "the window covers " + Describe(q) + ", outside its rounded corner");
    for (QPoint p : inside)
        for (QPoint q : AtEveryCorner(p))
            s.Check(s.PixelAt(q) != Backdrop, "the window does not cover " + Describe(q) + ", inside its outline");

    // A click on the window first: the backdrop must not get it. Presses arrive
    // in order, so the first one the backdrop reports must be the first corner's.
    s.X().Click(s.Screen(BarePicture));
    for (QPoint q : AtEveryCorner({1, 1})) {
        const QPoint target = s.Screen(q);
        s.X().Click(target);
        const std::optional<QPoint> press = s.X().NextBackdropPress(ReactionTimeout);
        if (!press) {
            s.Check(false, "a click at " + Describe(q) + ", outside the rounded corner, did not reach the backdrop");
            continue;
        }
        s.Check(*press == target, "the backdrop got a press at window " + Describe(*press - WindowOrigin) +
                                      " instead of the one at " + Describe(q));
    }
    s.Check(s.Program().Running(), "the program ended after the clicks at its corners");
}

// Every digit key types its digit at the growing right end of the answer, and
// the comma and backspace keys edit it by their rules.
void TypingShows(Session& s)
{
    const QImage empty = s.Grab(ExerciseRow);
    // Five digits at a time: ten would run past the window's edge after a wide exercise.
    std::vector<QImage> digits;
    for (std::string_view group : {"78945", "61230"}) {
        digits = TypeShowing(s, group);
        for (std::size_t i = 1; i < digits.size(); ++i)
            s.Check(InkRightEdge(digits[i]) > InkRightEdge(digits[i - 1]),
                    "digit " + std::to_string(i + 1) + " of " + std::string(group) +
                        " did not extend the answer to the right");
        // Backspace takes the answer back through every shorter prefix to empty.
        for (std::size_t n = digits.size(); n-- > 0;) {
            s.ClickKey("BSpase");
            s.WaitForImage(ExerciseRow, n ? digits[n - 1] : empty,
                           "backspace leaves the first " + std::to_string(n) + " digits of " + std::string(group));
        }
    }
    digits = TypeShowing(s, "7");
    s.ClickKey("BSpase");
    s.WaitForImage(ExerciseRow, empty, "backspace empties the answer");

    // A comma on the empty answer does nothing: "," then "7" reads 7.
    s.ClickKey(",");
    s.ClickKey("7");
    const QImage seven = s.WaitForChange(ExerciseRow, empty, "\"7\" shows after a comma on the empty answer");
    s.Check(seven == digits[0], "a comma typed first changed the answer");

    // One comma only: "7", ",", ",", "5" reads 7,5.
    const QImage sevenComma = TypeShowing(s, ",")[0];
    s.ClickKey(",");
    s.ClickKey("5");
    s.WaitForChange(ExerciseRow, sevenComma, "\"5\" shows after \"7,\"");
    s.ClickKey("BSpase");
    s.WaitForImage(ExerciseRow, sevenComma, "backspace leaves \"7,\" (a second comma was not taken)");

    // Once backspace has removed it, the comma can be typed again.
    s.ClickKey("BSpase");
    s.WaitForImage(ExerciseRow, seven, "backspace removes the comma");
    s.ClickKey(",");
    s.WaitForImage(ExerciseRow, sevenComma, "the comma can be typed again");
}

// Checking a wrong answer shows red "ошибка"; typing blanks the verdict line
// again; the keyboard changes nothing.
void WrongAnswerRed(Session& s)
{
    const auto red = [](const QImage& v) { return CountPixels(v, VerdictRed) >= 20; };
    const auto blank = [](const QImage& v) { return CountPixels(v, VerdictRed) == 0 && InkPixels(v) == 0; };

    s.Check(blank(s.Grab(VerdictLine)), "the verdict line is not blank at start");

    s.ClickKey("Проверка");
    QImage verdict = s.WaitFor(VerdictLine, red, "checking the empty answer shows a red verdict");
    s.Check(CountPixels(verdict, VerdictGreen) == 0, "the verdict for the empty answer shows green");

    // Typing blanks the verdict line.
    s.ClickKey("7");
    s.WaitFor(VerdictLine, blank, "typing a digit blanks the verdict line");

    // 7,0 is never the right text of a product (it would be written 7).
    const QImage sevenComma = TypeShowing(s, ",0")[0];
    const QImage wrongRow = s.Grab(ExerciseRow);
    s.ClickKey("Проверка");
    verdict = s.WaitFor(VerdictLine, red, "checking 7,0 shows a red verdict");
    s.Check(s.Grab(ExerciseRow) == wrongRow, "checking changed the answer");

    // The keyboard's keys do nothing (Escape aside). The keypad's backspace
    // afterwards shows what they did: the row must read 7, and the verdict be blank.
    s.X().MovePointer(s.Screen(BarePicture));
    const unsigned long keys[] = {XK_7,         XK_comma, XK_period, XK_BackSpace, XK_Delete, XK_Return,
                                  XK_KP_Enter,  XK_space, XK_Tab,    XK_Left,      XK_Right,  XK_Up,
                                  XK_Down,      XK_KP_7};
    for (unsigned long k : keys)
        s.X().TapKey(k);
    s.Check(s.Grab(VerdictInside) == verdict.copy(1, 0, VerdictInside.width(), VerdictInside.height()),
            "the keyboard changed the verdict line");
    s.ClickKey("BSpase");
    s.WaitFor(VerdictLine, blank, "backspace after a check blanks the verdict line");
    s.Check(s.Grab(ExerciseRow) == sevenComma, "the keyboard's keys changed the answer");
    s.Check(s.Program().Running(), "the program ended on a key of the keyboard");
}

// "Далее" draws a new exercise each time and blanks the answer, however long;
// a long answer is cut at the window's edge.
void NextExercise(Session& s)
{
    // Digits until the answer reaches the right end of the row, then five more
    // that can only lie beyond the window's edge.
    const std::string_view cycle = "1234567890";
    for (int typed = 0; InkPixels(s.Grab(RowFarRight)) == 0; ++typed) {
        if (typed == 20)
            s.Fail("20 digits do not reach the right end of the row");
        TypeShowing(s, cycle.substr(typed % 10, 1));
    }
    for (char c : cycle.substr(0, 5))
        s.ClickKey(std::string(1, c));
    // Clicks are handled in order: once the verdict shows, so do all the digits.
    s.ClickKey("Проверка");
    s.WaitFor(VerdictLine, [](const QImage& v) { return CountPixels(v, VerdictRed) > 0; }, "a red verdict shows");
    for (int y = ExerciseRow.top(); y <= ExerciseRow.bottom(); ++y)
        s.Check(s.PixelAt({WindowSize.width(), y}) == Backdrop,
                "the long answer shows beyond the window's right edge at y " + std::to_string(y));
    const std::optional<TWindowInfo> window = s.X().FindWindowOf(s.Program().Pid());
    s.Check(window && window->Geometry == QRect(WindowOrigin, WindowSize),
            "the long answer changed the window's place or size");

    QImage row = s.Grab(ExerciseRow);
    for (int i = 0; i < 5; ++i) {
        s.ClickKey("Далее");
        // Drawing the same exercise twice in a row is a chance of a few in a million.
        row = s.WaitForChange(ExerciseRow, row, "\"Далее\" shows a new exercise");
        s.Check(InkPixels(row.copy(RowFarRight.translated(-ExerciseRow.topLeft()))) == 0,
                "the answer is not blank after \"Далее\"");
        s.Check(InkPixels(row.copy(0, 0, 40, row.height())) > 0, "no first factor at the left of the row");
        s.Check(InkPixels(s.Grab(VerdictLine)) == 0, "the verdict line is not blank after \"Далее\"");
    }
    // The new exercise takes answers as the first did.
    TypeShowing(s, "5");
}

// Escape, pressed while the pupil is typing, ends the program with status 0.
void EscapeExits(Session& s)
{
    TypeShowing(s, "7");
    s.X().TapKey(XK_Escape);
    const std::optional<int> status = s.Program().WaitForEnd(ReactionTimeout);
    if (!status)
        s.Fail("the program still runs after Escape");
    s.Check(*status == 0, "after Escape the program ended with " + ProgramProcess::DescribeStatus(*status));
}

// "Выход" ends the program with status 0.
void ExitButton(Session& s)
{
    TypeShowing(s, "7");
    s.ClickKey("Выход");
    const std::optional<int> status = s.Program().WaitForEnd(ReactionTimeout);
    if (!status)
        s.Fail("the program still runs after \"Выход\"");
    s.Check(*status == 0, "after \"Выход\" the program ended with " + ProgramProcess::DescribeStatus(*status));
}

// The picture for the README: an answer typed and checked.
void Screenshot(Session& s)
{
    TypeShowing(s, "8,05");
    s.ClickKey("Проверка");
    s.WaitFor(VerdictLine, [](const QImage& v) { return InkPixels(v) + CountPixels(v, VerdictRed) > 20; },
              "a verdict shows");
    s.X().MovePointer(s.Screen(BarePicture));
    const std::string path = s.OutputDir() + "/screenshot.png";
    s.Check(s.WindowShot().save(QString::fromStdString(path)), "cannot write " + path);
    std::printf("wrote %s\n", path.c_str());
}

struct TScenario {
    std::string_view Name;
    void (*Run)(Session&);
};

constexpr TScenario Scenarios[] = {
    {"window_placement", WindowPlacement}, {"rounded_corners", RoundedCorners},
    {"typing_shows", TypingShows},         {"wrong_answer_red", WrongAnswerRed},
    {"next_exercise", NextExercise},       {"escape_exits", EscapeExits},
    {"exit_button", ExitButton},           {"screenshot", Screenshot},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <scenario> <program> <output dir>\nscenarios:", argv[0]);
        for (const TScenario& sc : Scenarios)
            std::fprintf(stderr, " %.*s", static_cast<int>(sc.Name.size()), sc.Name.data());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::string_view name = argv[1];
    for (const TScenario& sc : Scenarios) {
        if (sc.Name != name)
            continue;
        try {
            Session session(argv[1], argv[2], argv[3]);
            sc.Run(session);
            return session.Failures() ? 1 : 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "FAIL: %s\n", e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "no scenario named %s\n", argv[1]);
    return 2;
}
