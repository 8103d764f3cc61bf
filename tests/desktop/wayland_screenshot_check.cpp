// SPDX-License-Identifier: GPL-3.0-or-later
// wayland_screenshot_check SCREENSHOT LEFT TOP BACKGROUND: checks a compositor's screenshot of the program's
// window at (LEFT, TOP). The window must lie wholly on the output; inside its rounded outline it must show what the
// window renders on its own (the exercise frame aside, whose exercise is drawn at random); outside the outline and
// around the window the desktop's BACKGROUND colour (#rrggbb) must show through. Run it on the offscreen platform.

#include "ui/qt/RoundRectRegion.h"
#include "ui/qt/Unit1.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QTextStream>

namespace {

constexpr int CornerEllipse = 25;
constexpr int MaxReports = 10;

QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 5) {
        Err() << "usage: wayland_screenshot_check SCREENSHOT LEFT TOP BACKGROUND\n";
        return 2;
    }
    const QImage screen = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull()) {
        Err() << "cannot read the screenshot " << argv[1] << "\n";
        return 2;
    }
    const QPoint origin(QByteArray(argv[2]).toInt(), QByteArray(argv[3]).toInt());
    const QRgb background = QColor(QString::fromLatin1(argv[4])).rgb();

    TForm1 form;
    const QImage own = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect window(origin, own.size());
    if (!screen.rect().contains(window)) {
        Err() << "the window " << window.x() << "," << window.y() << " " << window.width() << "x"
              << window.height() << " does not lie wholly on the " << screen.width() << "x" << screen.height()
              << " output\n";
        return 1;
    }

    const QRegion outline = RoundRectRegion(0, 0, own.width(), own.height(), CornerEllipse, CornerEllipse);
    const QRect exercise = form.Shape5->geometry().adjusted(1, 1, -1, -1);
    int wrong = 0;
    const auto report = [&](QPoint at, QRgb seen, QRgb expected, const char* what) {
        if (++wrong <= MaxReports)
            Err() << what << " at " << at.x() << "," << at.y() << ": " << QColor(seen).name() << " instead of "
                  << QColor(expected).name() << "\n";
    };
    // The window and a one-pixel ring around it, where the output has one.
    const QRect checked = window.adjusted(-1, -1, 1, 1).intersected(screen.rect());
    for (int y = checked.top(); y <= checked.bottom(); ++y)
        for (int x = checked.left(); x <= checked.right(); ++x) {
            const QPoint at = QPoint(x, y) - origin;
            const QRgb seen = screen.pixel(x, y);
            if (!outline.contains(at)) {
                if (seen != background)
                    report(at, seen, background, "outside the outline");
            } else if (!exercise.contains(at) && seen != own.pixel(at)) {
                report(at, seen, own.pixel(at), "inside the outline");
            }
        }
    if (wrong > 0) {
        Err() << wrong << " pixels wrong\n";
        return 1;
    }
    QTextStream(stdout) << "the window shows whole at " << origin.x() << "," << origin.y() << "\n";
    return 0;
}
