// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt window and the Win32 window under Wine, one after the other on the same X server, each at start
// (an exercise, an empty answer, a blank verdict line) with the pointer away from every key:
//   tavrolin_side_by_side [--dpi N] <output dir> <Linux program> -- <command that starts the Win32 program>
// With --dpi the desktop is at N dpi: the Qt window is started with QT_SCALE_FACTOR N / 96, the Win32 one
// must be in a Wine prefix at that DPI (scripts/with-wine.sh with TAVROLIN_LOGPIXELS), and every place is the
// layout's scaled.
// Where the layout fixes pixels they must be equal: the picture, the heading band's fill, the frame, the
// corners (but for the one column and row that GDI's region leaves out) and each key's box; a key's face is
// its toolkit's style. Where the two font rasterisers differ (Qt's and Wine's GDI, each on FreeType with its
// own hinting and glyph placement: glyph pixels, text widths, the shade of thin strokes), only the places of
// the texts are compared, within a few pixels. The exercises differ, so the row's labels are left out.
// Scaled, the two draw three things each its own way, so those are compared only where they must agree: Qt
// scales its 96-dpi outline and strokes the frame's arcs in device pixels where GDI makes both at the scaled
// size, so the outline and the frame are equal but in their corners; Qt scales the picture pixel by pixel
// where the Win32 window smooths it, so the picture is not compared here (e2e.scaled_* find its strokes in
// both). Both windows are saved as side_by_side-linux.png and side_by_side-win32.png (side_by_side_<N>-...
// with --dpi).
//   tavrolin_side_by_side --page <page folder> <output dir> <Linux program>
// compares the web page the same way instead, opened from file:// at 100 % by headless Chromium, whose
// shot of it is saved as side_by_side-web.png: the same rules but for the outline, whose corner arcs the
// browser smooths, so that only the pixels it draws half covered may differ.

#include "tests/e2e/Pixels.h"
#include "tests/e2e/Session.h"
#include "tests/e2e/WindowLayout.h"

#include <QColor>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr QRgb BandFill = qRgb(0x6D, 0x6D, 0x6D); // clGrayText
constexpr QRgb FramePen = qRgb(0x80, 0x80, 0x80); // clGray
// How far apart the two rasterisers may place the same text.
constexpr int TextSlack = 2;
// The desktop's DPI and the layout's places at it.
TScaled scaled{96};

// Black text's ink, with the light edges of thin strokes that one rasteriser draws paler than the other.
bool Ink(QRgb p) {
    return qGray(p) < 160;
}

int failures = 0;
// The window compared with the Qt window, and whether it smooths arcs (the browser does, GDI does not).
std::string other = "Win32";
bool smooth = false;

void Check(bool ok, const std::string& what) {
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        ++failures;
    }
}

std::string Describe(const QRect& r) {
    if (r.isNull())
        return "nothing";
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at (" + std::to_string(r.x()) +
           ", " + std::to_string(r.y()) + ")";
}

// The window at start, the pointer on the backdrop so that no key is hot.
QImage ShotAtStart(const std::string& name, TLaunch launch, const std::string& outputDir) {
    const std::string shot =
        "side_by_side" + (scaled.Dpi == 96 ? std::string() : "_" + std::to_string(scaled.Dpi)) + "-" + name;
    launch.Dpi = scaled.Dpi;
    Session s(shot, std::move(launch), outputDir);
    s.X().MovePointer(QPoint(5, 5));
    // Where each window opens: scaled, the Qt window's start position is scaled too.
    const QRect window(s.Window().Geometry.topLeft(), scaled(WindowSize));
    // Held still for one poll: a repaint can come in more than one flush.
    QImage last = s.X().Grab(window);
    for (int poll = 0; poll < 100; ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        QImage now = s.X().Grab(window);
        if (now == last)
            break;
        last = std::move(now);
    }
    s.Check(s.SaveWindowShot(shot + ".png"), "cannot save the " + name + " window");
    if (s.Failures())
        ++failures;
    return last;
}

bool Covered(const QImage& shot, int x, int y) {
    return !SameColour(shot.pixel(x, y), Backdrop);
}

// Whether a point lies within `side` pixels of a corner of the rectangle: where, scaled, the two windows'
// corner arcs may part.
bool InCorner(const QRect& r, int x, int y, int side) {
    const bool nearX = x < r.left() + side || x > r.right() - side;
    const bool nearY = y < r.top() + side || y > r.bottom() - side;
    return scaled.Dpi != 96 && nearX && nearY;
}

bool Near(int a, int b) {
    return std::abs(a - b) <= TextSlack;
}

// Where the two texts' ink lies: the same within the slack at each edge named, by its centre across if
// the text is centred.
void CompareText(const std::string& name, const QRect& a, const QRect& b, bool centred) {
    const std::string both =
        name + " lies at " + Describe(a) + " in the Qt window, " + Describe(b) + " in the " + other + " one";
    std::printf("%s\n", both.c_str());
    if (a.isNull() || b.isNull()) {
        Check(false, both);
        return;
    }
    Check(Near(a.top(), b.top()) && Near(a.bottom(), b.bottom()), both + ": not at the same height");
    if (centred)
        Check(Near(a.center().x(), b.center().x()), both + ": not centred alike");
    else
        Check(Near(a.left(), b.left()), both + ": not starting alike");
}

// The outline. GDI's region leaves out the last column and row of its rectangle, the Qt window keeps the
// whole 393 x 612 with the same corner arcs, so it is GDI's with its middle column and middle row doubled.
void CompareOutline(const QImage& qt, const QImage& win) {
    const QSize size = scaled(WindowSize);
    const int middleColumn = size.width() / 2, middleRow = size.height() / 2 - 1;
    const int corner = scaled(Places::CornerEllipse / 2 + 1);
    int differ = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int gx = x - (x > middleColumn), gy = y - (y > middleRow);
            differ += !InCorner(QRect(QPoint(0, 0), size), x, y, corner) &&
                      Covered(qt, x, y) != Covered(win, gx, gy);
        }
    Check(differ == 0,
          std::to_string(differ) + " pixels of the Qt outline are not GDI's with the middle doubled");
    int beyond = 0;
    for (int y = 0; y < size.height(); ++y)
        beyond += Covered(win, size.width() - 1, y);
    for (int x = 0; x < size.width(); ++x)
        beyond += Covered(win, x, size.height() - 1);
    Check(beyond == 0,
          "the Win32 window covers " + std::to_string(beyond) + " pixels of its last column and row");
}

// The page's outline: the page's own background shows outside the corner arcs as the backdrop does outside
// the Qt window's, but for the pixels along each arc that the browser draws partly covered.
constexpr QRgb PageBackground = qRgb(0x80, 0x80, 0x80); // clGray
constexpr int Corner = 25;                              // the corner ellipse's width and height
constexpr int ArcPixels = 2 * Corner;                   // about one a row of each corner's arc

bool PageCovered(const QImage& page, int x, int y) {
    return !SameColour(page.pixel(x, y), PageBackground);
}

std::vector<QRect> CornerSquares() {
    const int right = WindowSize.width() - Corner, bottom = WindowSize.height() - Corner;
    return {QRect(0, 0, Corner, Corner), QRect(right, 0, Corner, Corner), QRect(0, bottom, Corner, Corner),
            QRect(right, bottom, Corner, Corner)};
}

void ComparePageOutline(const QImage& qt, const QImage& page) {
    int differ = 0, cut = 0, cutQt = 0;
    for (const QRect& square : CornerSquares())
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x) {
                differ += Covered(qt, x, y) != PageCovered(page, x, y);
                cut += !PageCovered(page, x, y);
                cutQt += !Covered(qt, x, y);
            }
    std::printf("the corners: %d pixels cut off the Qt window, %d off the page, %d differ\n", cutQt, cut,
                differ);
    Check(cut > 0 && differ <= ArcPixels,
          std::to_string(differ) + " pixels of the page's corners differ from the Qt window's");
}

// The page at start as headless Chromium draws it at 100 %, in a viewport of the window's size.
QImage PageShot(const std::string& folder, const std::string& outputDir) {
    const std::string shot = outputDir + "/side_by_side-web.png";
    const std::string profile = outputDir + "/side_by_side-web-profile";
    std::string command =
        "chromium --headless --disable-gpu --no-first-run --disable-background-networking "
        "--disable-component-update --disable-sync --hide-scrollbars --force-device-scale-factor=1 "
        "--user-data-dir='" +
        profile + "' --window-size=" + std::to_string(WindowSize.width()) + "," +
        std::to_string(WindowSize.height()) + " --virtual-time-budget=5000 --screenshot='" + shot +
        "' 'file://" + folder + "/index.html' >/dev/null 2>&1";
    // Chromium's sandbox refuses to run as root.
    if (geteuid() == 0)
        command.insert(command.find(' '), " --no-sandbox");
    std::filesystem::remove_all(profile);
    const int status = std::system(command.c_str());
    std::filesystem::remove_all(profile);
    QImage image;
    if (status != 0 || !image.load(QString::fromStdString(shot)))
        throw std::runtime_error("headless Chromium made no shot of the page: " + command);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Everywhere that only the picture shows in both windows, the two are equal pixel for pixel: the same
// JPEG, decoded by the same libjpeg with its default settings, drawn 1:1.
void ComparePicture(const QImage& qt, const QImage& win) {
    std::vector<QRect> controls{scaled(HeadingBand), scaled(ExerciseLabels), scaled(Frame),
                                scaled(KeypadTitle.adjusted(0, 0, 100, 10))};
    for (const TKey& k : Keys())
        controls.push_back(scaled(k.Rect));
    // Where the browser smooths the outline, the picture is mixed with what lies beneath.
    if (smooth)
        for (const QRect& square : CornerSquares())
            controls.push_back(square);
    const QSize size = scaled(WindowSize);
    int compared = 0, differ = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QPoint p(x, y);
            bool bare = Covered(qt, x, y) && Covered(win, x, y);
            for (const QRect& c : controls)
                bare = bare && !c.contains(p);
            if (!bare)
                continue;
            ++compared;
            if (qt.pixel(p) != win.pixel(p) && differ++ < 5)
                std::fprintf(stderr, "the picture at (%d, %d) is %s in the Qt window, %s in the %s one\n", x,
                             y, QColor(qt.pixel(p)).name().toStdString().c_str(), other.c_str(),
                             QColor(win.pixel(p)).name().toStdString().c_str());
        }
    std::printf("the bare picture: %d pixels compared, %d differ\n", compared, differ);
    Check(differ == 0, std::to_string(differ) + " pixels of the bare picture differ");
}

void CompareBand(const QImage& qt, const QImage& win) {
    // Above the frame, whose pen is a lighter grey: only the band is filled with clGrayText.
    const QRect above(0, 0, scaled(WindowSize.width()), scaled(ExerciseLabels.top()));
    const QRect band = scaled(HeadingBand);
    const auto fill = [](QRgb p) { return SameColour(p, BandFill); };
    for (const auto& [name, shot] : {std::pair{"Qt", &qt}, std::pair{other.c_str(), &win}})
        Check(BoxOf(*shot, above, fill) == band, std::string("the heading band of the ") + name +
                                                     " window is " + Describe(BoxOf(*shot, above, fill)));
    // The title's white glyphs, each rasteriser's own.
    const auto title = [](QRgb p) { return qGray(p) > 0xC0; };
    CompareText("the title \"Тавролин\"", BoxOf(qt, band, title), BoxOf(win, band, title), true);
}

void CompareFrame(const QImage& qt, const QImage& win) {
    // The frame's line and its corner arcs, which reach 5 px in; inside them lie the row's labels.
    const QRect frame = scaled(Frame);
    const int reach = scaled(5);
    const QRect inside = frame.adjusted(reach, reach, -reach, -reach);
    int differ = 0, pen = 0;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x) {
            if (inside.contains(x, y) || InCorner(frame, x, y, scaled(7)))
                continue;
            const bool a = SameColour(qt.pixel(x, y), FramePen), b = SameColour(win.pixel(x, y), FramePen);
            differ += a != b;
            pen += a;
        }
    std::printf("the frame: %d pixels of its pen in the Qt window, %d differ in the %s one\n", pen, differ,
                other.c_str());
    // Smoothed, the frame's four corner arcs (13 x 13) are drawn in shades of its pen.
    const int smoothed = smooth ? 4 * 13 : 0;
    Check(pen > 0 && differ <= smoothed, "the frames differ in " + std::to_string(differ) + " pixels");
}

void CompareKeys(const QImage& qt, const QImage& win) {
    // A key's box: what is not the picture's white around it; its caption: the dark ink inside it.
    const auto face = [](QRgb p) { return std::min({qRed(p), qGreen(p), qBlue(p)}) < 0xF8; };
    for (const TKey& key : Keys()) {
        const TKey k{key.Caption, scaled(key.Rect)};
        const QRect around = k.Rect.adjusted(-3, -3, 3, 3);
        const QRect a = BoxOf(qt, around, face), b = BoxOf(win, around, face);
        std::printf("the key \"%.*s\" is %s in the Qt window, %s in the %s one\n",
                    static_cast<int>(k.Caption.size()), k.Caption.data(), Describe(a).c_str(),
                    Describe(b).c_str(), other.c_str());
        Check(a == k.Rect && b == k.Rect,
              "the key \"" + std::string(k.Caption) + "\" is not at its place in both");
        const QRect caption = k.Rect.adjusted(2, 2, -2, -2);
        CompareText("the caption \"" + std::string(k.Caption) + "\"", BoxOf(qt, caption, Ink),
                    BoxOf(win, caption, Ink), true);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 2 && args[0] == "--dpi") {
        scaled.Dpi = std::atoi(args[1].c_str());
        args.erase(args.begin(), args.begin() + 2);
    }
    const bool page = args.size() == 4 && args[0] == "--page";
    if ((!page && (args.size() < 4 || args[2] != "--")) || scaled.Dpi < 96 || (page && scaled.Dpi != 96)) {
        std::fprintf(stderr,
                     "usage: %s [--dpi N] <output dir> <Linux program> -- <command>...\n"
                     "       %s --page <page folder> <output dir> <Linux program>\n",
                     argv[0], argv[0]);
        return 2;
    }
    try {
        QImage qt, win;
        if (page) {
            if (!std::filesystem::exists(args[1] + "/index.html")) {
                std::printf("SKIP: the emscripten build has not made the page %s/index.html yet\n",
                            args[1].c_str());
                return 77;
            }
            other = "web";
            smooth = true;
            TLaunch linux;
            linux.Command = {args[3]};
            qt = ShotAtStart("linux", std::move(linux), args[2]);
            win = PageShot(args[1], args[2]);
            ComparePageOutline(qt, win);
        } else {
            TLaunch linux;
            linux.Command = {args[1]};
            if (scaled.Dpi != 96)
                linux.Environment = {"QT_SCALE_FACTOR=" + std::to_string(scaled.Dpi / 96.0)};
            TLaunch win32;
            win32.Command.assign(args.begin() + 3, args.end());
            win32.Program = &Win32Program;
            qt = ShotAtStart("linux", std::move(linux), args[0]);
            win = ShotAtStart("win32", std::move(win32), args[0]);
            CompareOutline(qt, win);
        }
        if (scaled.Dpi == 96)
            ComparePicture(qt, win);
        CompareBand(qt, win);
        CompareFrame(qt, win);
        CompareKeys(qt, win);
        const QRect title = scaled(KeypadTitle).adjusted(-2, -2, scaled(100), scaled(10));
        CompareText("\"выбор ответа\"", BoxOf(qt, title, Ink), BoxOf(win, title, Ink), false);
        // The factors' digits and commas, whatever the exercise: the row's ink from top to bottom.
        const int arcs = scaled(5);
        const QRect row = scaled(Frame).adjusted(arcs, arcs, -arcs, -arcs);
        const QRect a = BoxOf(qt, row, Ink), b = BoxOf(win, row, Ink);
        std::printf("the exercise row's ink spans rows %d to %d in the Qt window, %d to %d in the %s one\n",
                    a.top(), a.bottom(), b.top(), b.bottom(), other.c_str());
        Check(Near(a.top(), b.top()) && Near(a.bottom(), b.bottom()),
              "the exercise rows stand at other heights");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "FAIL: %s\n", e.what());
        return 1;
    }
    return failures ? 1 : 0;
}
