// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real program in a real X server the way a pupil meets it: the
// window is found on screen, keys are clicked at their screen positions and
// every check reads the screen. One scenario per run, chosen by name:
//   tavrolin_e2e <scenario> <output dir> [--program linux|win32] [--env NAME=VALUE]...
//                [--slowdown N] [--window-manager PROGRAM] -- <command>...
// where the command starts the program (perhaps behind a prefix such as
// valgrind, or wine64 for the Win32 program), and a window manager, if given, takes the screen before it.
// `tavrolin_e2e --list` prints each scenario's test names, the way it runs the program and which program, for
// the build to register the tests. On a failure the window as it stood is saved as <scenario>-failure.png in
// the output dir.

#include "tests/e2e/ExerciseReader.h"
#include "tests/e2e/Pixels.h"
#include "tests/e2e/Session.h"
#include "tests/e2e/WindowLayout.h"

#include <X11/keysym.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr QRgb VerdictRed = qRgb(0xFF, 0x00, 0x00);
constexpr QRgb VerdictGreen = qRgb(0x00, 0x80, 0x00);

// A verdict line with neither word on it.
bool Blank(const QImage& verdict) {
    return CountPixels(verdict, VerdictRed) == 0 && InkPixels(verdict) == 0;
}

// The four corners' mirror images of a point given for the top-left corner of
// the window's outline.
std::vector<QPoint> AtEveryCorner(QPoint p, QSize outline) {
    const int r = outline.width() - 1, b = outline.height() - 1;
    return {p, {r - p.x(), p.y()}, {p.x(), b - p.y()}, {r - p.x(), b - p.y()}};
}

std::string Describe(QPoint p) {
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

std::string Describe(const QRect& r) {
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at " + Describe(r.topLeft());
}

// Types the captions in order, waiting for each to show in the exercise row;
// returns the row after each key.
std::vector<QImage> TypeShowing(Session& s, std::string_view captions) {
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

// The value of KEY= in a desktop entry file; empty when it has none.
std::string DesktopEntryKey(const char* path, const std::string& key) {
    std::ifstream entry(path);
    for (std::string line; std::getline(entry, line);)
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

// The window opens where and as large as its layout says, frameless and shaped, with the window class that
// its desktop entry names.
void WindowPlacement(Session& s) {
    const TWindowInfo& w = s.Window();
    s.Check(w.Geometry.topLeft() == WindowOrigin,
            "the window's top-left corner is at " + Describe(w.Geometry.topLeft()) + ", not (120, 40)");
    s.Check(w.Geometry.size() == WindowSize, "the window is " + std::to_string(w.Geometry.width()) + " x " +
                                                 std::to_string(w.Geometry.height()) + ", not 393 x 612");
    s.Check(w.Title == "Form1", "the window's title is \"" + w.Title + "\", not \"Form1\"");
    if (s.Traits().DesktopEntryClass) {
        const std::string entryClass = DesktopEntryKey(TAVROLIN_DESKTOP_ENTRY, "StartupWMClass");
        s.Check(!entryClass.empty() && w.WmClass == entryClass,
                "the window's class is \"" + w.WmClass + "\", the desktop entry's StartupWMClass \"" +
                    entryClass + "\"");
    }
    s.Check(w.Undecorated, "the window does not ask the window manager for no frame and no title bar");
    s.Check(w.Shaped, "the window has no shape of its own");
    const QSize outline = s.Traits().Outline;
    s.Check(w.ShapeExtents == QRect(QPoint(0, 0), outline), "the window's shape spans " +
                                                                Describe(w.ShapeExtents) + ", not " +
                                                                Describe(QRect({0, 0}, outline)));

    // On screen: each edge's middle pixel belongs to the window, the pixel just beyond it to the backdrop.
    struct TEdge {
        const char* Name;
        QPoint Inside, Outside;
    };
    const int right = outline.width() - 1, bottom = outline.height() - 1;
    const TEdge edges[] = {
        {"left", {0, 306}, {-1, 306}},
        {"right", {right, 306}, {right + 1, 306}},
        {"top", {196, 0}, {196, -1}},
        {"bottom", {196, bottom}, {196, bottom + 1}},
    };
    for (const TEdge& e : edges) {
        s.Check(s.PixelAt(e.Inside) != Backdrop,
                std::string("the window does not reach its ") + e.Name + " edge");
        s.Check(s.PixelAt(e.Outside) == Backdrop,
                std::string("the window shows beyond its ") + e.Name + " edge");
    }
}

// On screen, the backdrop shows outside the window's corner arcs and the
// window inside them; `when` ends each message.
void CornersCut(Session& s, const std::string& when) {
    // Given for the top-left corner, at least 1.5 px clear of the arc either way.
    const QPoint outside[] = {{0, 0}, {1, 1}, {2, 2}, {4, 0}, {0, 4}};
    const QPoint inside[] = {{6, 6}, {14, 0}, {0, 14}};
    for (QPoint p : outside)
        for (QPoint q : AtEveryCorner(p, s.Traits().Outline))
            s.Check(s.PixelAt(q) == Backdrop,
                    "the window covers " + Describe(q) + ", outside its rounded corner" + when);
    for (QPoint p : inside)
        for (QPoint q : AtEveryCorner(p, s.Traits().Outline))
            s.Check(s.PixelAt(q) != Backdrop,
                    "the window does not cover " + Describe(q) + ", inside its outline" + when);
}

// The corners are cut along a 25 x 25 ellipse: what lies beneath shows there,
// and a click there goes to what lies beneath.
void RoundedCorners(Session& s) {
    CornersCut(s, "");

    // A click on the window first: the backdrop must not get it. Presses arrive
    // in order, so the first one the backdrop reports must be the first corner's.
    s.X().Click(s.Screen(BarePicture));
    for (QPoint q : AtEveryCorner({1, 1}, s.Traits().Outline)) {
        const QPoint target = s.Screen(q);
        s.X().Click(target);
        const std::optional<QPoint> press = s.X().NextBackdropPress(ReactionTimeout);
        if (!press) {
            s.Check(false,
                    "a click at " + Describe(q) + ", outside the rounded corner, did not reach the backdrop");
            continue;
        }
        s.Check(*press == target, "the backdrop got a press at window " + Describe(*press - WindowOrigin) +
                                      " instead of the one at " + Describe(q));
    }
    s.Check(s.Program().Running(), "the program ended after the clicks at its corners");
}

// Every digit key types its digit at the growing right end of the answer, and
// the comma and backspace keys edit it by their rules.
void TypingShows(Session& s) {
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
                           "backspace leaves the first " + std::to_string(n) + " digits of " +
                               std::string(group));
        }
    }
    const QImage seven = TypeShowing(s, "7")[0];
    s.ClickKey("BSpase");
    s.WaitForImage(ExerciseRow, empty, "backspace empties the answer");

    // A comma on the empty answer does nothing: "," then "7" reads 7.
    s.ClickKey(",");
    s.ClickKey("7");
    s.Check(s.WaitForChange(ExerciseRow, empty, "\"7\" shows after a comma on the empty answer") == seven,
            "a comma typed first changed the answer");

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
void WrongAnswerRed(Session& s) {
    const auto red = [](const QImage& v) { return CountPixels(v, VerdictRed) >= 20; };
    s.Check(Blank(s.Grab(VerdictLine)), "the verdict line is not blank at start");

    s.ClickKey("Проверка");
    QImage verdict = s.WaitFor(VerdictLine, red, "checking the empty answer shows a red verdict");
    s.Check(CountPixels(verdict, VerdictGreen) == 0, "the verdict for the empty answer shows green");

    // Backspace and a comma change nothing on the empty answer, so the verdict stands. Once another key
    // turns hot under the pointer moved there after the click, the click has been handled.
    for (const auto& [caption, probe] : {std::pair{"BSpase", "9"}, std::pair{",", "8"}}) {
        s.ClickKey(caption);
        const QRect probed = Key(probe).Rect;
        const QImage normal = s.Grab(probed);
        s.X().MovePointer(s.Screen(probed.center()));
        s.WaitForChange(probed, normal, std::string("the key \"") + probe + "\" turns hot under the pointer");
        s.Check(s.Grab(VerdictInside) == verdict.copy(1, 0, VerdictInside.width(), VerdictInside.height()),
                std::string("\"") + caption + "\" on the empty answer changed the verdict line");
    }

    // Typing blanks the verdict line.
    s.ClickKey("7");
    s.WaitFor(VerdictLine, Blank, "typing a digit blanks the verdict line");

    // 7,0 is never the right text of a product (it would be written 7).
    const QImage sevenComma = TypeShowing(s, ",0")[0];
    const QImage wrongRow = s.Grab(ExerciseRow);
    s.ClickKey("Проверка");
    verdict = s.WaitFor(VerdictLine, red, "checking 7,0 shows a red verdict");
    s.Check(s.Grab(ExerciseRow) == wrongRow, "checking changed the answer");

    // The keyboard's keys do nothing (Escape aside). The keypad's backspace
    // afterwards shows what they did: the row must then read "7,".
    s.X().MovePointer(s.Screen(BarePicture));
    const unsigned long keys[] = {XK_0,      XK_5,      XK_7,        XK_comma, XK_period, XK_BackSpace,
                                  XK_Delete, XK_Return, XK_KP_Enter, XK_space, XK_Tab,    XK_Left,
                                  XK_Right,  XK_Up,     XK_Down,     XK_KP_7};
    for (unsigned long k : keys)
        s.X().TapKey(k);
    s.X().TapKey(XK_Tab, XK_Shift_L);
    s.X().TapKey(XK_7, XK_Alt_L);
    s.X().TapKey(XK_b, XK_Alt_L);
    s.Check(s.Grab(VerdictInside) == verdict.copy(1, 0, VerdictInside.width(), VerdictInside.height()),
            "the keyboard changed the verdict line");
    s.ClickKey("BSpase");
    s.WaitFor(VerdictLine, Blank, "backspace after a check blanks the verdict line");
    s.Check(s.Grab(ExerciseRow) == sevenComma, "the keyboard's keys changed the answer");
    s.Check(s.Program().Running(), "the program ended on a key of the keyboard");
}

// Clicks the check key and waits for its verdict: once it shows, every click
// before it has been handled. The verdict line must be blank before.
void Settle(Session& s) {
    s.ClickKey("Проверка");
    s.WaitFor(
        VerdictLine,
        [](const QImage& v) {
            return CountPixels(v, VerdictRed) >= 20 || CountPixels(v, VerdictGreen) >= 20;
        },
        "a verdict shows");
}

// Presses Escape with the pointer on the backdrop (the program holds the focus
// by itself), or on the window where only the pointer gives it the focus, or
// where the pointer rests on a key, and sees the program end with status 0.
void PressEscape(Session& s, const std::string& when, bool pointerOnAKey = false) {
    const bool pointerGivesFocus = !s.Traits().FocusWithoutPointer && !s.UnderWindowManager();
    if (!pointerOnAKey)
        s.X().MovePointer(pointerGivesFocus ? s.Screen(BarePicture) : QPoint(5, 5));
    s.X().TapKey(XK_Escape);
    const int status = s.WaitForEnd("Escape " + when);
    s.Check(status == 0,
            "after Escape " + when + " the program ended with " + ProgramProcess::DescribeStatus(status));
}

// Presses the left button at the first point, moves through the others and
// releases it at the last.
void Drag(Session& s, std::initializer_list<QPoint> path) {
    s.X().MovePointer(*path.begin());
    s.X().PressButton();
    for (auto p = path.begin() + 1; p != path.end(); ++p)
        s.X().MovePointer(*p);
    s.X().ReleaseButton();
}

// Checks, for a while, that the area keeps showing what it shows: for what must not happen, where no later
// change can show that the events before it have been handled.
void StaysAs(Session& s, QRect area, const QImage& expected, const std::string& what) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < until) {
        if (s.Grab(area) != expected) {
            s.Check(false, what);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// A key clicks when the left button is pressed and released on it, also after
// leaving and coming back, and also with a right click in between; not on other
// buttons, not when released elsewhere; a double click is two clicks.
void MouseRules(Session& s) {
    const QImage empty = s.Grab(ExerciseRow);
    const QImage seven = TypeShowing(s, "7")[0];
    s.ClickKey("BSpase");
    s.WaitForImage(ExerciseRow, empty, "backspace empties the answer");

    const QPoint onSeven = s.Screen(Key("7").Rect.center()), onEight = s.Screen(Key("8").Rect.center());
    const QPoint away = s.Screen(BarePicture);
    s.X().Click(onSeven, 3);
    s.X().Click(onSeven, 2);
    Drag(s, {onSeven, away});
    Drag(s, {onSeven, onEight});
    s.ClickKey("7");
    Settle(s);
    s.Check(s.Grab(ExerciseRow) == seven,
            "right, middle or abandoned left clicks on the keys typed something (the row should read 7)");

    s.ClickKey("BSpase");
    s.WaitForImage(ExerciseRow, empty, "backspace empties the answer");
    Drag(s, {onSeven, away, onSeven});
    Settle(s);
    s.Check(s.Grab(ExerciseRow) == seven,
            "pressing on 7, leaving, coming back and releasing did not type one 7");

    s.ClickKey("BSpase");
    s.WaitForImage(ExerciseRow, empty, "backspace empties the answer");
    s.X().MovePointer(onSeven);
    s.X().PressButton();
    s.X().Click(onSeven, 3);
    s.X().ReleaseButton();
    Settle(s);
    s.Check(s.Grab(ExerciseRow) == seven,
            "a right click while the left button was held on 7 changed the left click (one 7 expected)");

    s.ClickKey("BSpase");
    s.WaitFor(VerdictLine, Blank, "backspace blanks the verdict line");
    s.WaitForImage(ExerciseRow, empty, "backspace empties the answer");
    s.X().Click(onSeven);
    s.X().Click(onSeven);
    Settle(s);
    s.ClickKey("BSpase");
    s.WaitFor(VerdictLine, Blank, "backspace blanks the verdict line");
    s.Check(s.Grab(ExerciseRow) == seven, "a double click on 7 did not type 77");
}

// The bounding box of a caption's ink: the text is black, the face and its frame much lighter.
QRect CaptionInk(const QImage& face) {
    QRect ink;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (qGray(face.pixel(x, y)) < 0x28)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A key's face is normal with the pointer away, hot under the pointer and pressed while the left button is
// held on it with the pointer inside; held and dragged off, it is normal (not hot), and back on pressed
// again; released, it is hot. Its caption does not move when pressed. No click and no Tab leaves a focus
// mark on any key. With the left button pressed off every key and held, no key turns hot under the pointer:
// the mouse belongs to where it went down until it is released.
void KeyFaces(Session& s) {
    const QRect key = Key("5").Rect;
    const QPoint on = s.Screen(key.center()), away = s.Screen(BarePicture);
    const QPoint beside = s.Screen(QPoint(key.right() + 3, key.center().y())); // the gap between two keys
    s.X().MovePointer(away);
    std::vector<QImage> faces;
    for (const TKey& k : Keys())
        faces.push_back(s.Grab(k.Rect));
    const QImage normal = s.Grab(key);

    s.X().MovePointer(on);
    const QImage hot = s.WaitForChange(key, normal, "the key under the pointer is drawn hot");
    s.X().PressButton();
    const QImage pressed = s.WaitForChange(key, hot, "the key held down is drawn pressed");
    s.Check(CaptionInk(pressed) == CaptionInk(normal), "the caption moved when the key was pressed");
    for (int round = 1; round <= 2; ++round) {
        s.X().MovePointer(round == 1 ? beside : away);
        s.WaitForImage(key, normal, "the key held and dragged off is drawn normal");
        s.X().MovePointer(on);
        s.WaitForImage(key, pressed, "the key held and back under the pointer is drawn pressed");
    }
    s.X().ReleaseButton();
    s.WaitForImage(key, hot, "the key released under the pointer is drawn hot");

    // The click and Tab leave every key as it was before: no focus mark.
    s.X().MovePointer(away);
    s.WaitForImage(key, normal, "the clicked key, the pointer gone, is drawn as before the click");
    s.ClickKey("Проверка");
    s.X().MovePointer(away);
    for (int i = 0; i < 4; ++i)
        s.X().TapKey(XK_Tab);
    s.X().TapKey(XK_Tab, XK_Shift_L);
    // Events are handled in order: once a key turns hot under the pointer moved there, the Tabs have been.
    const QRect nine = Key("9").Rect;
    const QImage nineNormal = s.Grab(nine);
    s.X().MovePointer(s.Screen(nine.center()));
    s.WaitForChange(nine, nineNormal, "the key \"9\" turns hot under the pointer after the Tabs");
    s.X().MovePointer(away);
    const std::vector<TKey>& keys = Keys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        s.WaitForImage(keys[i].Rect, faces[i],
                       "the key \"" + std::string(keys[i].Caption) +
                           "\" is drawn as at start after clicks and Tab");

    s.X().PressButton();
    s.X().MovePointer(beside);
    s.X().MovePointer(on);
    StaysAs(s, key, normal,
            "the key turned hot under the pointer while the left button, pressed off the keys, was held");
    s.X().ReleaseButton();
    s.X().MovePointer(on + QPoint(1, 0));
    s.WaitForImage(key, hot,
                   "the key under the pointer is drawn hot once the button pressed elsewhere is released");
    s.X().MovePointer(away);
    s.WaitForImage(key, normal, "the key, the pointer gone, is drawn normal");
}

// Waits until the key held down shows its classic sunken face, its caption (found by `caption`) 1 px right
// and 1 px down of where it stood on the raised face; returns that face. Waited for as a whole rather than
// for any change: under load a face can hold still half drawn for longer than one poll.
template <typename TCaption>
QImage WaitForSunken(Session& s, QRect key, const QImage& raised, const TCaption& caption) {
    const QRect moved = caption(raised).translated(1, 1);
    return s.WaitFor(
        key, [&](const QImage& face) { return face != raised && caption(face) == moved; },
        "the key held down is drawn sunken, its caption moved 1 px right and 1 px down from " +
            Describe(caption(raised)));
}

// Where visual styles are off a key has the classic face: held down it is sunken and its caption moves one
// pixel right and one down; dragged off it is raised, back on sunken again; it has no hot face, neither
// under the pointer nor after a click.
void ClassicKeyFaces(Session& s) {
    const QRect key = Key("5").Rect;
    const QPoint on = s.Screen(key.center()), away = s.Screen(BarePicture);
    // The caption inside the face's frame, whose darkest edge may be as dark as the text.
    const auto caption = [](const QImage& face) {
        return CaptionInk(face.copy(face.rect().adjusted(3, 3, -3, -3)));
    };
    s.X().MovePointer(away);
    const QImage normal = s.Grab(key);
    const QImage row = s.Grab(ExerciseRow);

    s.X().MovePointer(on);
    s.X().PressButton();
    const QImage pressed = WaitForSunken(s, key, normal, caption);
    for (int round = 1; round <= 2; ++round) {
        s.X().MovePointer(away);
        s.WaitForImage(key, normal, "the key held and dragged off is drawn raised");
        s.X().MovePointer(on);
        s.WaitForImage(key, pressed, "the key held and back under the pointer is drawn sunken");
    }
    s.X().ReleaseButton();
    // Once the click shows in the row, the pointer's arrival and the release have been handled too.
    s.WaitForChange(ExerciseRow, row, "the click on \"5\" types it");
    s.Check(s.Grab(key) == normal, "the key under the pointer after the click is not drawn as at start");
}

// In a high-contrast scheme (here white text on black buttons, visual styles off) the classic face takes the
// scheme's colours: the face black, the caption white, and it moves 1 px right and down while pressed.
void HighContrastKeyFaces(Session& s) {
    const QRect key = Key("5").Rect;
    const QPoint on = s.Screen(key.center()), away = s.Screen(BarePicture);
    const auto caption = [](const QImage& face) {
        QRect ink;
        const QRect inner = face.rect().adjusted(3, 3, -3, -3);
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                if (qGray(face.pixel(x, y)) > 0xD0)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    s.X().MovePointer(away);
    const QImage normal = s.Grab(key);
    const QRgb fill = normal.pixel(4, 4);
    s.Check(SameColour(fill, qRgb(0, 0, 0)),
            "the key's face is not the scheme's black button face: " + QColor(fill).name().toStdString());
    s.Check(caption(normal).width() >= 5, "the key's caption is not in the scheme's white button text");
    s.X().MovePointer(on);
    s.X().PressButton();
    WaitForSunken(s, key, normal, caption);
    s.X().ReleaseButton();
}

// "Далее" draws a new exercise each time and blanks the answer, however long;
// a long answer is cut at the window's edge.
void NextExercise(Session& s) {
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
    s.WaitFor(
        VerdictLine, [](const QImage& v) { return CountPixels(v, VerdictRed) > 0; }, "a red verdict shows");
    for (int y = ExerciseRow.top(); y <= ExerciseRow.bottom(); ++y)
        s.Check(s.PixelAt({WindowSize.width(), y}) == Backdrop,
                "the long answer shows beyond the window's right edge at y " + std::to_string(y));
    // It runs on to the window's edge, past the frame's right end, beneath the frame, whose line stays whole.
    s.Check(InkPixels(s.Grab(QRect(Frame.right() + 1, ExerciseRow.top(), 13, ExerciseRow.height()))) > 0,
            "the long answer stops at the frame's right end");
    for (int y = Frame.top() + 7; y <= Frame.bottom() - 7; ++y)
        s.Check(SameColour(s.PixelAt({Frame.right(), y}), qRgb(0x80, 0x80, 0x80)),
                "the long answer hides the frame's right edge at y " + std::to_string(y));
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

// Escape ends the program with status 0 at any moment.
void EscapeExits(Session& s) {
    struct TMoment {
        const char* Name;
        void (*Reach)(Session&);
        bool HoldsButton = false;
        bool PointerOnAKey = false;
    };
    const TMoment moments[] = {
        {"at start", [](Session&) {}},
        {"while typing", [](Session& s) { TypeShowing(s, "7,"); }},
        {"after a verdict", [](Session& s) { Settle(s); }},
        {"with the pointer over a key",
         [](Session& s) { s.X().MovePointer(s.Screen(Key("5").Rect.center())); }, false, true},
        {"with the left button held down on a key",
         [](Session& s) {
             s.X().MovePointer(s.Screen(Key("5").Rect.center()));
             s.X().PressButton();
         },
         true, true},
    };
    bool first = true;
    for (const TMoment& m : moments) {
        if (!std::exchange(first, false))
            s.Restart();
        m.Reach(s);
        PressEscape(s, m.Name, m.PointerOnAKey);
        if (m.HoldsButton)
            s.X().ReleaseButton();
    }
}

// "Выход" ends the program with status 0.
void ExitButton(Session& s) {
    TypeShowing(s, "7");
    s.ClickKey("Выход");
    const int status = s.WaitForEnd("\"Выход\"");
    s.Check(status == 0, "after \"Выход\" the program ended with " + ProgramProcess::DescribeStatus(status));
}

// The right product, read off the screen and typed, shows green "верно";
// one digit more turns the verdict red, and taking it back green again.
void RightAnswerGreen(Session& s) {
    // The reader's arithmetic first, on products worked out by hand.
    struct TProduct {
        const char *Pr1, *Pr2, *Text;
    };
    constexpr TProduct products[] = {
        {"3,50", "2,3", "8,05"},      {"12,0", "2,5", "30"},  {"0,1", "0,1", "0,01"},
        {"19,99", "19,9", "397,801"}, {"0,70", "1,0", "0,7"},
    };
    for (const TProduct& p : products)
        if (ProductText(p.Pr1, p.Pr2) != p.Text)
            s.Fail(std::string("the driver multiplies ") + p.Pr1 + " by " + p.Pr2 + " wrongly");

    const TShownExercise shown = ReadExercise(s);
    const std::string product = ProductText(shown.Pr1Text, shown.Pr2Text);
    std::printf("the window shows %s . %s = ; typing %s\n", shown.Pr1Text.c_str(), shown.Pr2Text.c_str(),
                product.c_str());

    const auto green = [](const QImage& v) {
        return CountPixels(v, VerdictGreen) >= 20 && CountPixels(v, VerdictRed) == 0;
    };
    const auto red = [](const QImage& v) {
        return CountPixels(v, VerdictRed) >= 20 && CountPixels(v, VerdictGreen) == 0;
    };
    TypeShowing(s, product);
    s.ClickKey("Проверка");
    s.WaitFor(VerdictLine, green, "checking " + product + " shows a green verdict");

    // Not waited for in the row: after the widest exercises the extra digit lies past the frame's right end.
    s.ClickKey("0");
    s.ClickKey("Проверка");
    s.WaitFor(VerdictLine, red, "checking " + product + "0 shows a red verdict");

    s.ClickKey("BSpase");
    s.ClickKey("Проверка");
    s.WaitFor(VerdictLine, green, "checking " + product + " again shows a green verdict");
}

// The picture for the README: the right answer typed and checked.
void Screenshot(Session& s) {
    const TShownExercise shown = ReadExercise(s);
    TypeShowing(s, ProductText(shown.Pr1Text, shown.Pr2Text));
    s.ClickKey("Проверка");
    s.WaitFor(
        VerdictLine, [](const QImage& v) { return CountPixels(v, VerdictGreen) >= 20; }, "\"верно\" shows");
    // The pointer away from the keys, so that none is drawn hot.
    s.X().MovePointer(s.Screen(BarePicture));
    s.WaitFor(
        QRect(QPoint(0, 0), WindowSize), [](const QImage&) { return true; }, "the window holds still");
    s.Check(s.SaveWindowShot("screenshot.png"), "cannot write screenshot.png");
}

// Under valgrind's memcheck: a few hundred clicks on every key but "Выход" in
// a fixed pseudo-random order, a check whose verdict shows that clicks arrive,
// and Escape, which the program takes only after every click before it.
// Memcheck turns an invalid access or a definite leak into a non-zero exit
// status and writes its report to the test's output.
void ClicksAndEscape(Session& s) {
    s.Check(Blank(s.Grab(VerdictLine)), "the verdict line is not blank at start");
    std::vector<std::string_view> keys;
    for (const TKey& k : Keys())
        if (k.Caption != "Выход")
            keys.push_back(k.Caption);
    std::mt19937 order(1);
    for (int click = 1; click <= 300; ++click) {
        s.ClickKey(keys[order() % keys.size()]);
        // Lets the slowed program keep up.
        if (click % 25 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    // The last click was perhaps a check: the new one must show on a blank line.
    s.ClickKey("Далее");
    s.WaitFor(VerdictLine, Blank, "\"Далее\" after the clicks blanks the verdict line");
    Settle(s);
    PressEscape(s, "after 300 clicks under memcheck (which exits with 99 when it finds a fault)");
}

// With an X server that seems to have no SHAPE extension (a preload hides it
// from the program), nothing can cut the window's corners: it opens square at
// its place and size, and still answers clicks and Escape.
void ShapeRefused(Session& s) {
    const TWindowInfo& w = s.Window();
    s.Check(w.Geometry == QRect(WindowOrigin, WindowSize),
            "the window is not at (120, 40) with size 393 x 612 without SHAPE");
    s.Check(!w.Shaped, "the window is shaped: SHAPE was not hidden from the program");
    // Where the outline would have cut, the picture's white card shows (JPEG leaves it a little off white).
    for (QPoint corner : AtEveryCorner({0, 0}, s.Traits().Outline)) {
        const QRgb p = s.PixelAt(corner);
        s.Check(std::min({qRed(p), qGreen(p), qBlue(p)}) >= 0xD0,
                "the square window's corner " + Describe(corner) + " shows " +
                    QColor(p).name().toStdString() + ", not the picture's white");
    }
    TypeShowing(s, "7,5");
    Settle(s);
    PressEscape(s, "in the square window");
}

// Waits until the window manager has the window at the top-left corner given, and gives its size then.
QSize SizeOnceAt(Session& s, QPoint topLeft, const std::string& after) {
    const auto deadline = std::chrono::steady_clock::now() + ReactionTimeout;
    for (;;) {
        const std::optional<TWindowInfo> w = s.X().FindWindowOf(s.Program().Pid());
        if (w && w->Geometry.topLeft() == topLeft)
            return w->Geometry.size();
        if (std::chrono::steady_clock::now() > deadline)
            s.Fail("the window manager did not move the window to " + Describe(topLeft) + " " + after +
                   (w ? ": it is " + Describe(w->Geometry) : ""));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Neither a resize nor a maximise changes the window's size: its size hints allow 393 x 612 alone. The move
// asked for last shows that the window manager has dealt with the two before it.
void KeepsItsSize(Session& s) {
    const XWindowId id = s.Window().Id;
    s.X().RequestMoveResize(id, QRect(WindowOrigin, QSize(513, 762)));
    s.X().RequestMaximize(id);
    const QPoint aside = WindowOrigin + QPoint(10, 10);
    s.X().RequestMoveResize(id, QRect(aside, WindowSize));
    const QSize size = SizeOnceAt(s, aside, "after a resize and a maximise");
    s.Check(size == WindowSize, "resized and maximised, the window became " + std::to_string(size.width()) +
                                    " x " + std::to_string(size.height()));
    s.X().RequestMoveResize(id, QRect(WindowOrigin, WindowSize));
    SizeOnceAt(s, WindowOrigin, "back");
}

// Under a real window manager: on each of three starts the window lands at
// (120, 40) with no frame added, its corners are cut, and it has the keyboard
// focus, so that Escape closes it with status 0. The window manager can
// neither resize it nor maximise it.
void UnderWindowManager(Session& s) {
    for (int start = 1; start <= 3; ++start) {
        if (start > 1)
            s.Restart();
        const std::string when = " (start " + std::to_string(start) + " of 3)";
        const TWindowInfo& w = s.Window();
        s.Check(w.Geometry == QRect(WindowOrigin, WindowSize),
                "the window is " + Describe(w.Geometry) + ", not 393 x 612 at (120, 40)" + when);
        s.Check(w.Frame == w.Geometry,
                "the window manager put the window in a frame of " + Describe(w.Frame) + when);
        s.Check(
            std::all_of(w.FrameExtents.begin(), w.FrameExtents.end(), [](unsigned long e) { return e == 0; }),
            "the window manager gave the window frame extents" + when);
        CornersCut(s, when);
        if (start == 1)
            KeepsItsSize(s);
        PressEscape(s, "under the window manager" + when);
    }
}

// The picture's blue outline, its white card, and where a key shows its face, whatever the scaling's filter.
bool Blue(QRgb p) {
    return qBlue(p) >= 150 && qBlue(p) >= qRed(p) + 60 && qRed(p) < 140;
}
bool White(QRgb p) {
    return std::min({qRed(p), qGreen(p), qBlue(p)}) >= 0xE0;
}

// At 125 %, 150 % or 200 % (the desktop's DPI under Wine, QT_SCALE_FACTOR for Qt) the whole window scales:
// its size, its rounded outline, the heading band, the frame and its pen, each key, the picture with its
// outline, and the exercise row, where a typed digit shows as the answer on the scaled row and a check's
// verdict on the scaled verdict line.
void ScaledLayout(Session& s, int dpi) {
    const TScaled scaled{dpi};
    const TWindowInfo& w = s.Window();
    const QSize size = scaled(WindowSize);
    s.Check(w.Geometry.size() == size, "at " + std::to_string(dpi) + " dpi the window is " +
                                           Describe(w.Geometry) + ", not " + std::to_string(size.width()) +
                                           " x " + std::to_string(size.height()));
    const QPoint origin = s.Traits().ScalesStartPosition
                              ? QPoint(scaled(WindowOrigin.x()), scaled(WindowOrigin.y()))
                              : WindowOrigin;
    s.Check(w.Geometry.topLeft() == origin, "the window's top-left corner is at " +
                                                Describe(w.Geometry.topLeft()) + ", not " + Describe(origin));

    const QPoint at = w.Geometry.topLeft();
    const auto grab = [&](const QRect& inWindow) { return s.X().Grab(inWindow.translated(at)); };
    // Polls until the area differs from before and holds still.
    const auto waitForChange = [&](const QRect& area, const QImage& before, const std::string& what) {
        const auto deadline = std::chrono::steady_clock::now() + ReactionTimeout;
        QImage last;
        for (;;) {
            QImage now = grab(area);
            if (now != before && now == last)
                return now;
            last = std::move(now);
            if (std::chrono::steady_clock::now() >= deadline)
                s.Fail("timed out waiting until " + what);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
    };
    const auto click = [&](std::string_view caption) {
        s.X().Click(at + scaled(Key(caption).Rect).center());
    };
    s.X().MovePointer(QPoint(5, 5));
    const QImage shot = grab(QRect(QPoint(0, 0), size));

    // The outline: the corners cut along the scaled ellipse, the window whole inside it.
    const QSize outline = size - (WindowSize - s.Traits().Outline);
    for (QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(2, 2)})
        for (QPoint q : AtEveryCorner(p, outline))
            s.Check(SameColour(shot.pixel(q), Backdrop),
                    "the window covers " + Describe(q) + ", outside its corner");
    for (QPoint p : {QPoint(6, 6), QPoint(14, 0), QPoint(0, 14)})
        for (QPoint q : AtEveryCorner(scaled.Centre(p), outline))
            s.Check(!SameColour(shot.pixel(q), Backdrop),
                    "the window does not cover " + Describe(q) + ", inside its outline");

    const auto expect = [&](const std::string& what, const QRect& found, const QRect& wanted) {
        s.Check(found == wanted, what + " is " + Describe(found) + ", not " + Describe(wanted));
    };
    expect("the heading band",
           BoxOf(shot, QRect(0, 0, size.width(), scaled(ExerciseLabels.top())),
                 [](QRgb p) { return SameColour(p, qRgb(0x6D, 0x6D, 0x6D)); }),
           scaled(HeadingBand));
    // The frame, and its pen as wide as the layout's 1 px scaled.
    const auto pen = [](QRgb p) { return SameColour(p, qRgb(0x80, 0x80, 0x80)); };
    const QRect frame = scaled(Frame);
    expect("the frame", BoxOf(shot, frame.adjusted(-3, -3, 3, 3), pen), frame);
    expect("the frame's left edge at its middle",
           BoxOf(shot, QRect(frame.left() - 3, frame.center().y(), 10, 1), pen),
           QRect(frame.left(), frame.center().y(), scaled(1), 1));
    for (const TKey& k : Keys())
        expect("the key \"" + std::string(k.Caption) + "\"",
               BoxOf(shot, scaled(k.Rect).adjusted(-3, -3, 3, 3),
                     [](QRgb p) {
                         return std::min({qRed(p), qGreen(p), qBlue(p)}) < 0xF8;
                     }),
               scaled(k.Rect));

    // The picture fills the window: its outline's strokes (layout columns 0 to 2 and 384 to 386 of the front
    // one, 390 to 392 of the back one; rows 0 to 2, 605 to 607 and 609 to 611) where the scaling puts them,
    // with the white of the card between the right-hand strokes and inside.
    const int middle = 306, across = 196;
    const struct {
        const char* Name;
        QPoint Layout;
        bool (*Shows)(QRgb);
    } picture[] = {
        {"the front outline's left stroke", {1, middle}, Blue},
        {"the front outline's right stroke", {385, middle}, Blue},
        {"the white between the right strokes", {388, middle}, White},
        {"the back outline's right stroke", {391, middle}, Blue},
        {"the outlines' top stroke", {across, 1}, Blue},
        {"the front outline's bottom stroke", {across, 606}, Blue},
        {"the back outline's bottom stroke", {across, 610}, Blue},
        {"the card's white", {BarePicture.x(), BarePicture.y()}, White},
    };
    for (const auto& [name, layout, shows] : picture) {
        const QPoint p = scaled.Centre(layout);
        s.Check(shows(shot.pixel(p)), std::string(name) + " is not at " + Describe(p) + ": it shows " +
                                          QColor(shot.pixel(p)).name().toStdString());
    }

    // A digit typed shows as the answer on the scaled row, right of the second factor; a check's verdict
    // shows on the scaled verdict line.
    const QRect row = scaled(ExerciseRow);
    const QImage before = grab(row);
    click("7");
    const QImage after = waitForChange(row, before, "the key \"7\" shows in the scaled exercise row");
    const int factorsEnd = InkRightEdge(before);
    const QRect answer =
        BoxOf(after, QRect(factorsEnd + 1, 0, row.width(), row.height()), Dark).translated(row.topLeft());
    const QRect answerLine(0, scaled(Places::Control("L_otv").Place.Top), size.width(),
                           scaled(Places::Control("L_otv").Place.Height));
    s.Check(!answer.isNull() && answerLine.contains(answer),
            "the typed 7 is at " + Describe(answer) + ", not on the answer's line " + Describe(answerLine) +
                " right of the factors (which end at x " + std::to_string(row.left() + factorsEnd) + ")");
    // The pressed «Проверка» reaches into the scaled verdict line, so its face is a change there too: the
    // wait is for the verdict's red itself.
    const QRect verdict = scaled(VerdictLine);
    click("Проверка");
    const auto deadline = std::chrono::steady_clock::now() + ReactionTimeout;
    while (CountPixels(grab(verdict), VerdictRed) < 20) {
        if (std::chrono::steady_clock::now() >= deadline)
            s.Fail("the verdict for 7 shows no red on the scaled verdict line");
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}

// How a scenario runs the program; the build gives each way its command line
// and environment.
enum class TRunning {
    Plainly,
    UnderMemcheck,
    WithoutShape,
    UnderWindowManager,
    WithToolkitOptions,
    WithoutVisualStyles,
    WithoutArialUnicode,
    InHighContrast,
    AtDpi
};

// One list of scenarios for both programs: each runs against the Linux program
// and, unless it says why it cannot, against the Win32 program under Wine.
struct TScenario {
    std::string_view Name;
    void (*Run)(Session&);
    TRunning Running = TRunning::Plainly;
    std::string_view NotUnderWine = {};
    std::string_view NotOnLinux = {};
    int Dpi = 96; // the desktop's, for TRunning::AtDpi
};

constexpr std::string_view NoMemcheckUnderWine =
    "valgrind cannot check a Wine program: it follows wine64 only until wine64 execs Wine's preloader, "
    "after which the program runs unchecked, and told to follow the exec it runs the preloader, which "
    "cannot reserve the Windows address space inside valgrind, and the window never shows";
constexpr std::string_view NoShapePreloadUnderWine =
    "the preload hides SHAPE from clients that ask xcb_get_extension_data, as Qt does; Wine's winex11 never "
    "asks and sends its SHAPE requests regardless, so its window is shaped under the preload too";

constexpr std::string_view FontsMissingOnLinux =
    "the Linux window's missing families are faults.missing_fonts' fontconfig set-ups";

constexpr std::string_view HighContrastOnLinux =
    "the Qt window's keys take Qt's palette, which a desktop's high-contrast theme sets outside the program";

constexpr TScenario Scenarios[] = {
    {"window_placement", WindowPlacement},
    {"rounded_corners", RoundedCorners},
    {"typing_shows", TypingShows},
    {"wrong_answer_red", WrongAnswerRed},
    {"next_exercise", NextExercise},
    {"escape_exits", EscapeExits},
    {"exit_button", ExitButton},
    {"right_answer_green", RightAnswerGreen},
    {"mouse_rules", MouseRules},
    {"key_faces", KeyFaces},
    // The desktop without visual styles (the classic theme, high contrast): Qt's classic style, and Wine's
    // theme turned off.
    {"classic_key_faces", ClassicKeyFaces, TRunning::WithoutVisualStyles},
    {"classic_mouse_rules", MouseRules, TRunning::WithoutVisualStyles},
    {"high_contrast_key_faces", HighContrastKeyFaces, TRunning::InHighContrast, {}, HighContrastOnLinux},
    // Arial Unicode MS missing, as on a Windows without Office: the pupil still reads and answers.
    {"right_answer_green_without_arial_unicode",
     RightAnswerGreen,
     TRunning::WithoutArialUnicode,
     {},
     FontsMissingOnLinux},
    {"screenshot", Screenshot},
    {"window_manager", UnderWindowManager, TRunning::UnderWindowManager},
    // The program is given nothing at start: Qt's own -geometry and -qwindowtitle change nothing.
    {"toolkit_options_ignored", WindowPlacement, TRunning::WithToolkitOptions},
    {"memcheck_clicks_and_escape", ClicksAndEscape, TRunning::UnderMemcheck, NoMemcheckUnderWine},
    {"shape_refused", ShapeRefused, TRunning::WithoutShape, NoShapePreloadUnderWine},
    {"scaled_125", [](Session& s) { ScaledLayout(s, 120); }, TRunning::AtDpi, {}, {}, 120},
    {"scaled_150", [](Session& s) { ScaledLayout(s, 144); }, TRunning::AtDpi, {}, {}, 144},
    {"scaled_200", [](Session& s) { ScaledLayout(s, 192); }, TRunning::AtDpi, {}, {}, 192},
};

const char* RunningName(TRunning r) {
    switch (r) {
    case TRunning::Plainly:
        return "plainly";
    case TRunning::UnderMemcheck:
        return "under_memcheck";
    case TRunning::WithoutShape:
        return "without_shape";
    case TRunning::UnderWindowManager:
        return "under_window_manager";
    case TRunning::WithToolkitOptions:
        return "with_toolkit_options";
    case TRunning::WithoutVisualStyles:
        return "without_visual_styles";
    case TRunning::WithoutArialUnicode:
        return "without_arial_unicode";
    case TRunning::InHighContrast:
        return "in_high_contrast";
    case TRunning::AtDpi:
        return "at_dpi_";
    }
    return "?";
}

// The tests of the scenarios, a line each: the test's name, how it runs the
// program and which program it is; a scenario that cannot run against the
// Win32 program gives a comment line saying why.
void List() {
    for (const TScenario& sc : Scenarios) {
        const int name = static_cast<int>(sc.Name.size());
        // A DPI of its own is part of how it runs: at_dpi_144.
        const std::string running = RunningName(sc.Running) +
                                    (sc.Running == TRunning::AtDpi ? std::to_string(sc.Dpi) : std::string());
        if (sc.NotOnLinux.empty())
            std::printf("e2e.%.*s %s linux\n", name, sc.Name.data(), running.c_str());
        else
            std::printf("# not e2e.%.*s: %.*s\n", name, sc.Name.data(),
                        static_cast<int>(sc.NotOnLinux.size()), sc.NotOnLinux.data());
        if (sc.NotUnderWine.empty())
            std::printf("e2e.win32.%.*s %s win32\n", name, sc.Name.data(), running.c_str());
        else
            std::printf("# not e2e.win32.%.*s: %.*s\n", name, sc.Name.data(),
                        static_cast<int>(sc.NotUnderWine.size()), sc.NotUnderWine.data());
    }
}

int Usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s <scenario> <output dir> [--program linux|win32] [--env NAME=VALUE]...\n"
                 "           [--slowdown N] [--window-manager PROGRAM] -- <command>...\n"
                 "       %s --list\nscenarios:",
                 self, self);
    for (const TScenario& sc : Scenarios)
        std::fprintf(stderr, " %.*s", static_cast<int>(sc.Name.size()), sc.Name.data());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        List();
        return 0;
    }
    if (args.size() < 2)
        return Usage(argv[0]);
    TLaunch launch;
    std::size_t i = 2;
    for (; i < args.size() && args[i] != "--"; ++i) {
        if (args[i] == "--env" && i + 1 < args.size())
            launch.Environment.push_back(args[++i]);
        else if (args[i] == "--slowdown" && i + 1 < args.size())
            launch.Slowdown = std::stoi(args[++i]);
        else if (args[i] == "--window-manager" && i + 1 < args.size())
            launch.WindowManager.push_back(args[++i]);
        else if (args[i] == "--program" && i + 1 < args.size()) {
            const std::string& program = args[++i];
            if (program == LinuxProgram.Name)
                launch.Program = &LinuxProgram;
            else if (program == Win32Program.Name)
                launch.Program = &Win32Program;
            else
                return Usage(argv[0]);
        } else
            return Usage(argv[0]);
    }
    launch.Command.assign(args.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1, args.size())),
                          args.end());
    if (launch.Command.empty() || launch.Slowdown < 1)
        return Usage(argv[0]);

    for (const TScenario& sc : Scenarios) {
        if (sc.Name != args[0])
            continue;
        launch.Dpi = sc.Dpi;
        try {
            Session session(args[0], std::move(launch), args[1]);
            sc.Run(session);
            return session.Failures() ? 1 : 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "FAIL: %s\n", e.what());
            return 1;
        }
    }
    std::fprintf(stderr, "no scenario named %s\n", args[0].c_str());
    return 2;
}
