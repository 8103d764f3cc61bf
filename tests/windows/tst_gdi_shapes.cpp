// SPDX-License-Identifier: GPL-3.0-or-later
// The window's two rounded shapes against what GDI computes for them (gdi_shapes.txt, written by
// gdi_shapes.exe under Wine): the window's outline against CreateRoundRectRgn, the frame against RoundRect.

#include "PixelRuns.h"

#include "ui/qt/Colours.h"
#include "ui/qt/RoundRectRegion.h"
#include "ui/qt/TShape.h"

#include <QFile>
#include <QtTest>

namespace {

constexpr int ClientWidth = 393, ClientHeight = 612;

// The runs that follow a heading line of the fixture, up to the next heading.
QString GdiSection(const QString& heading) {
    QFile file(QStringLiteral(TAVROLIN_GDI_SHAPES));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype start = text.indexOf(heading + '\n');
    if (start < 0)
        return {};
    const qsizetype runs = start + heading.size() + 1;
    qsizetype end = runs;
    while (end < text.size() && text[end].isDigit())
        end = text.indexOf('\n', end) + 1;
    return text.mid(runs, end - runs);
}

} // namespace

class TGdiShapesTest : public QObject {
    Q_OBJECT
private slots:
    void windowOutlineIsGdisRegionAtFullSize();
    void frameIsGdisRoundRect();
};

void TGdiShapesTest::windowOutlineIsGdisRegionAtFullSize() {
    // The one difference from GDI: CreateRoundRectRgn leaves out the rectangle's last column and row (its
    // region is 392 x 611), while the window keeps its whole 393 x 612 outline. Its corners are GDI's arcs;
    // the right and bottom ones stand one pixel further out, so the outline is GDI's with its middle column
    // and its middle row doubled.
    const QRegion ours = RoundRectRegion(0, 0, ClientWidth, ClientHeight, 25, 25);
    QCOMPARE(ours.boundingRect(), QRect(0, 0, ClientWidth, ClientHeight));
    constexpr int middleColumn = ClientWidth / 2, middleRow = ClientHeight / 2 - 1;
    for (int y = 0; y < ClientHeight; ++y)
        QCOMPARE(ours.contains(QPoint(middleColumn + 1, y)), ours.contains(QPoint(middleColumn, y)));
    for (int x = 0; x < ClientWidth; ++x)
        QCOMPARE(ours.contains(QPoint(x, middleRow + 1)), ours.contains(QPoint(x, middleRow)));

    const std::string withoutTheDoubles = PixelRuns(ClientWidth - 1, ClientHeight - 1, [&](int x, int y) {
        return ours.contains(QPoint(x + (x > middleColumn), y + (y > middleRow)));
    });
    QCOMPARE(QString::fromStdString(withoutTheDoubles),
             GdiSection(QStringLiteral("CreateRoundRectRgn(0, 0, 393, 612, 25, 25)")));
}

void TGdiShapesTest::frameIsGdisRoundRect() {
    // A frame laid out as Shape5 (361 x 55 at 16, 120 in the client area, a 1-px clGray pen, no brush) paints
    // exactly the pixels of GDI's RoundRect with the same pen; there is no difference left.
    QWidget parent;
    parent.setFixedSize(ClientWidth, ClientHeight);
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(Qt::white));
    TShape shape(&parent);
    shape.setGeometry(16, 120, 361, 55);
    shape.SetPenColor(clGray);
    const QImage image = parent.grab().toImage().convertToFormat(QImage::Format_RGB32);

    bool onlyPenColour = true;
    const std::string ours = PixelRuns(ClientWidth, ClientHeight, [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
        onlyPenColour = onlyPenColour && (pixel == 0xFFFFFF || pixel == clGray);
        return pixel != 0xFFFFFF;
    });
    QVERIFY(onlyPenColour);
    QCOMPARE(QString::fromStdString(ours),
             GdiSection(QStringLiteral("RoundRect(16, 120, 377, 175, 13, 13)")));
}

QTEST_MAIN(TGdiShapesTest)
#include "tst_gdi_shapes.moc"
