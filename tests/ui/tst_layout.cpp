// SPDX-License-Identifier: GPL-3.0-or-later
// The window's layout: every control, its place, font and colours, and what the rendered window shows.

#include "FormFixture.h"

#include "tests/lib/Places.h"

#include "ui/qt/Colours.h"
#include "ui/qt/RoundRectRegion.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

namespace {

using Places::TSizing;

// The layout as the pupil's window must have it, in creation (stacking) order.
constexpr auto& Expected = Places::Controls;

QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// The family that must serve where the Windows one is not installed.
QString ServingFamily(const QString& requested) {
    if (QFontDatabase::hasFamily(requested))
        return requested;
    if (requested == QLatin1String("Times New Roman"))
        return QStringLiteral("Liberation Serif");
    if (requested == QLatin1String("Arial"))
        return QStringLiteral("Liberation Sans");
    if (requested == QLatin1String("Arial Unicode MS"))
        return QStringLiteral("DejaVu Sans");
    return {};
}

// Measured on the committed JPEG: stroke pixels lie within 38 of 5A8ED4 in a channel, and the white gaps
// next to a stroke drop to D8 in a channel; the margins below leave room for that and nothing more.
constexpr QRgb Blue = 0x5A8ED4;
bool IsBlue(QRgb p) {
    return TWindowDriver::Near(p, Blue, 40);
}
bool IsWhite(QRgb p) {
    return std::min({qRed(p), qGreen(p), qBlue(p)}) >= 0xC0;
}

} // namespace

class TLayoutTest : public TFormFixture {
    Q_OBJECT
private slots:

    void everyControl_data();
    void everyControl();
    void stackingOrder();
    void windowSettings();
    void headingBandHidesThePicture();
    void frameIsOnePixelAndLeavesItsInside();
    void frameCornersMirrorOneAnother_data();
    void frameCornersMirrorOneAnother();
    void pictureIsDrawnOneToOne();
    void blankWindowShowsOnlyTheFixedParts();
    void largerWindowShowsWhiteBeyondThePicture();
    void roundedOutline_data();
    void roundedOutline();
    void outlineCutLiesOutsideThePictureArcs();
    void ownOutlineWhereMasksOnlyTakeInput_data();
    void ownOutlineWhereMasksOnlyTakeInput();
    void paintsItsOwnOutline();
};

void TLayoutTest::everyControl_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(Expected)); ++i)
        QTest::newRow(std::string(Expected[i].Name).c_str()) << i;
}

void TLayoutTest::everyControl() {
    // Each control is a member under its name, of its kind, at its place, in its font and colours.
    QFETCH(int, row);
    const Places::TControl& expected = Expected[row];
    auto* control = form_->findChild<QWidget*>(Text(expected.Name));
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), form_.get());
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), Text(expected.Kind));
    QVERIFY(control->isVisible());
    QCOMPARE(control->focusPolicy(), Qt::NoFocus);
    QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);

    QCOMPARE(control->y(), expected.Place.Top);
    if (expected.Place.Left >= 0)
        QCOMPARE(control->x(), expected.Place.Left);
    auto* label = qobject_cast<TLabel*>(control);
    if (expected.Sizing == TSizing::Fixed) {
        QCOMPARE(control->size(), QSize(expected.Place.Width, expected.Place.Height));
    } else {
        QVERIFY(label && label->AutoSize());
        QCOMPARE(control->size(), TWindowDriver::MeasuredLine(control->font(), label->Caption()));
    }

    if (expected.Family) {
        const QFont font = control->font();
        QCOMPARE(font.family(), QString::fromLatin1(expected.Family));
        QCOMPARE(font.pixelSize(), expected.PixelSize);
        QCOMPARE(font.bold(), expected.Bold);
        QCOMPARE(font.italic(), false);
        QCOMPARE(QFontInfo(font).family(), ServingFamily(font.family()));
    }

    if (label && !expected.Caption.empty())
        QCOMPARE(label->Caption(), Text(expected.Caption));
    if (label) {
        QCOMPARE(label->FontColor(), TColor(expected.FontColour));
        const bool band = expected.Name == "Label1";
        QCOMPARE(label->Transparent(), !band);
        QCOMPARE(label->Alignment(),
                 band || expected.Name == "L_ver" ? TAlignment::taCenter : TAlignment::taLeftJustify);
        if (band)
            QCOMPARE(label->Color(), clGrayText);
    }
    if (auto* button = qobject_cast<TSpeedButton*>(control)) {
        QCOMPARE(button->text(), Text(expected.Caption));
        QVERIFY(!button->isCheckable());
        QVERIFY(!button->isDown());
        QVERIFY(button->icon().isNull());
        QVERIFY(!button->text().contains(QLatin1Char('&')));
        QVERIFY(button->shortcut().isEmpty());
        QCOMPARE(button->palette().color(QPalette::Button), ToQColor(clBtnFace));
    }
    if (auto* shape = qobject_cast<TShape*>(control)) {
        QCOMPARE(shape->PenColor(), clGray);
        QCOMPARE(shape->PenWidth(), 1);
        QCOMPARE(shape->CornerEllipse(), 13);
    }
}

void TLayoutTest::stackingOrder() {
    // The controls are the form's children in the order of the layout, a later one painted above an earlier
    // one.
    QStringList names;
    for (QObject* child : form_->children())
        if (child->isWidgetType())
            names << child->objectName();
    QStringList expected;
    for (const auto& control : Expected)
        expected << Text(control.Name);
    QCOMPARE(names, expected);

    // Where controls overlap, the later one takes the click.
    QCOMPARE(form_->childAt(128, 200), form_->SpeedButton1);
    QCOMPARE(form_->childAt(264, 200), form_->Sbtn_dal);
    QCOMPARE(form_->childAt(16, 150), form_->Shape5);
    QCOMPARE(form_->childAt(form_->L_pr2->geometry().center()), form_->L_pr2);
}

void TLayoutTest::windowSettings() {
    // The form is a frameless window 393 x 612 named Form1, titled Form1, with its icon.
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
    QVERIFY(form_->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(form_->isWindow());
    QCOMPARE(form_->size(), QSize(393, 612));
    QCOMPARE(form_->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(form_->font().pixelSize(), 11);
    QVERIFY(!form_->windowIcon().isNull());
    QCOMPARE(form_->windowIcon().availableSizes().value(0), QSize(32, 32));
}

void TLayoutTest::headingBandHidesThePicture() {
    // The band is opaque grey from x 6 to 383 and y 25 to 51, over the back outline's innermost column at
    // x 6.
    const QImage image = TWindowDriver::Render(*form_);
    for (int y = 25; y <= 51; ++y) {
        QCOMPARE(image.pixel(6, y) & 0xFFFFFF, clGrayText);
        QCOMPARE(image.pixel(383, y) & 0xFFFFFF, clGrayText);
        for (int x = 6; x <= 383; ++x) {
            const QRgb p = image.pixel(x, y);
            // Grey band or white title (and their blends): no blue of the picture.
            QVERIFY2(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p),
                     qPrintable(QString("at %1,%2").arg(x).arg(y)));
        }
    }
    // Beside the band the picture's outline shows again.
    QVERIFY(IsBlue(image.pixel(5, 40)));
    QVERIFY(IsBlue(image.pixel(6, 53)));
    // The white title lies in the band's middle.
    int whiteLeft = 400, whiteRight = -1;
    for (int y = 25; y <= 51; ++y)
        for (int x = 6; x <= 383; ++x)
            if (qRed(image.pixel(x, y)) > 0xF0) {
                whiteLeft = std::min(whiteLeft, x);
                whiteRight = std::max(whiteRight, x);
            }
    QVERIFY(whiteRight > whiteLeft);
    QVERIFY(std::abs((whiteLeft + whiteRight) / 2 - (6 + 383) / 2) <= 2);
}

void TLayoutTest::frameIsOnePixelAndLeavesItsInside() {
    // Shape5 adds a 1-px clGray rounded rectangle along columns 16, 376 and rows 120, 174, and nothing else.
    const QImage with = TWindowDriver::Render(*form_);
    form_->Shape5->hide();
    const QImage without = TWindowDriver::Render(*form_);

    for (int y = 127; y <= 167; ++y) {
        QCOMPARE(with.pixel(16, y) & 0xFFFFFF, clGray);
        QCOMPARE(with.pixel(376, y) & 0xFFFFFF, clGray);
    }
    for (int x = 23; x <= 369; ++x) {
        QCOMPARE(with.pixel(x, 120) & 0xFFFFFF, clGray);
        QCOMPARE(with.pixel(x, 174) & 0xFFFFFF, clGray);
    }
    // The corners are rounded: the rectangle's own corner pixels keep what lies beneath.
    for (QPoint corner : {QPoint(16, 120), QPoint(376, 120), QPoint(16, 174), QPoint(376, 174)})
        QCOMPARE(with.pixel(corner), without.pixel(corner));

    const QRect frame(16, 120, 361, 55);
    int changed = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ++changed;
            const QPoint p(x, y);
            QVERIFY2(frame.contains(p) && !frame.adjusted(3, 3, -3, -3).contains(p),
                     qPrintable(QString("painted inside at %1,%2").arg(x).arg(y)));
            QCOMPARE(with.pixel(p) & 0xFFFFFF, clGray);
        }
    // Two straight runs each way plus four arcs of an ellipse 13 px across.
    QVERIFY(changed > 2 * (361 - 14) + 2 * (55 - 14));
    QVERIFY(changed < 2 * 361 + 2 * 55);
}

void TLayoutTest::frameCornersMirrorOneAnother_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<int>("arcRows"); // rows of the top-left arc above the straight left side
    QTest::newRow("Shape5") << QSize(361, 55) << 1 << 4;
    QTest::newRow("even sides") << QSize(360, 54) << 1 << 4;
    QTest::newRow("pen 2") << QSize(361, 55) << 2 << 5;
    QTest::newRow("pen 3") << QSize(361, 55) << 3 << 5;
}

void TLayoutTest::frameCornersMirrorOneAnother() {
    // The four corners of the frame are mirror images of one another, the pen lies on the outermost pixels of
    // the shape and the corners leave the shape's own corner pixels out.
    QFETCH(QSize, size);
    QFETCH(int, penWidth);
    QFETCH(int, arcRows);
    const int w = size.width(), h = size.height();
    // The window's own Shape5 is told from what lies beneath it by hiding it; other frames stand alone on
    // white.
    QImage with, without;
    QWidget parent;
    parent.setFixedSize(size);
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(Qt::white));
    TShape shape(&parent);
    if (size == form_->Shape5->size() && penWidth == 1) {
        with = TWindowDriver::Render(*form_).copy(form_->Shape5->geometry());
        form_->Shape5->hide();
        without = TWindowDriver::Render(*form_).copy(form_->Shape5->geometry());
    } else {
        shape.setGeometry(QRect(QPoint(0, 0), size));
        shape.SetPenColor(clGray);
        shape.SetPenWidth(penWidth);
        with = TWindowDriver::Render(parent);
        without = QImage(size, with.format());
        without.fill(Qt::white);
    }
    auto ink = [&](int x, int y) { return with.pixel(x, y) != without.pixel(x, y); };

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            QVERIFY2(ink(x, y) == ink(w - 1 - x, y), qPrintable(QString("at %1,%2 across").arg(x).arg(y)));
            QVERIFY2(ink(x, y) == ink(x, h - 1 - y),
                     qPrintable(QString("at %1,%2 up and down").arg(x).arg(y)));
        }
    for (int i = 0; i < penWidth + 1; ++i) {
        QCOMPARE(ink(w / 2, i), i < penWidth);
        QCOMPARE(ink(i, h / 2), i < penWidth);
    }
    QVERIFY(!ink(0, 0));
    // The arc bends the left side in over its first rows: the side's outermost column starts below them.
    int firstOnLeft = 0;
    while (firstOnLeft < h && !ink(0, firstOnLeft))
        ++firstOnLeft;
    QCOMPARE(firstOnLeft, arcRows);
}

void TLayoutTest::pictureIsDrawnOneToOne() {
    // The picture's double outline shows at its own pixels: the window draws it 1:1 from its top-left corner.
    const QImage image = TWindowDriver::Render(*form_);
    struct TProbe {
        int X, Y;
        bool Blue;
    };
    // Across the left, right and bottom edges and along the merged top edge.
    const TProbe probes[] = {
        {0, 300, true},    {2, 300, true},    {3, 300, false},   {4, 300, true},    {6, 300, true},
        {7, 300, false},   {383, 300, false}, {384, 300, true},  {386, 300, true},  {387, 300, false},
        {389, 300, false}, {390, 300, true},  {392, 300, true},  {200, 0, true},    {200, 2, true},
        {200, 3, false},   {200, 604, false}, {200, 605, true},  {200, 607, true},  {200, 608, false},
        {200, 609, true},  {200, 611, true},  {100, 300, false}, {300, 580, false},
    };
    for (const TProbe& probe : probes) {
        const QRgb p = image.pixel(probe.X, probe.Y);
        QVERIFY2(probe.Blue ? IsBlue(p) : IsWhite(p),
                 qPrintable(QString("at %1,%2: %3").arg(probe.X).arg(probe.Y).arg(p & 0xFFFFFF, 6, 16)));
    }
    QCOMPARE(form_->Image1->State(), TImage::TState::psDecoded);
}

void TLayoutTest::blankWindowShowsOnlyTheFixedParts() {
    // With the four changing labels blank, only the picture, band, frame, sign, "выбор ответа" and keys show.
    for (TLabel* label : {form_->L_pr1, form_->L_pr2, form_->L_otv, form_->L_ver})
        label->SetCaption(QString());
    const QList<QWidget*> fixedParts{form_->Label1,   form_->Shape5,       form_->Lbl_z,        form_->Label7,
                                     form_->Sbtn_dal, form_->SpeedButton1, form_->SpeedButton2, form_->SB0,
                                     form_->SB1,      form_->SB2,          form_->SB3,          form_->SB4,
                                     form_->SB5,      form_->SB6,          form_->SB7,          form_->SB8,
                                     form_->SB9,      form_->SB_zpt,       form_->SB_bs};
    const QImage full = TWindowDriver::Render(*form_);
    for (QWidget* part : fixedParts) {
        part->hide();
        const QImage without = TWindowDriver::Render(*form_);
        part->show();
        QVERIFY2(full.copy(part->geometry()) != without.copy(part->geometry()),
                 qPrintable(part->objectName()));
    }

    for (QWidget* part : fixedParts)
        part->hide();
    const QImage blankLabelsOnly = TWindowDriver::Render(*form_);
    for (TLabel* label : {form_->L_pr1, form_->L_pr2, form_->L_otv, form_->L_ver})
        label->hide();
    QCOMPARE(blankLabelsOnly, TWindowDriver::Render(*form_));
}

void TLayoutTest::largerWindowShowsWhiteBeyondThePicture() {
    // The picture keeps its size and place in a larger window; the rest is the window's white.
    form_->setFixedSize(460, 700); // as a scaled-up desktop would make it
    QTest::qWait(0);
    const QImage image = TWindowDriver::Render(*form_);
    QCOMPARE(form_->Image1->size(), QSize(393, 612));
    QVERIFY(IsBlue(image.pixel(391, 300)));
    for (int y = 0; y < 700; y += 7)
        for (int x = 393; x < 460; ++x)
            QCOMPARE(image.pixel(x, y) & 0xFFFFFF, clWhite);
    for (int x = 0; x < 460; ++x)
        QCOMPARE(image.pixel(x, 650) & 0xFFFFFF, clWhite);
}

void TLayoutTest::roundedOutline_data() {
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("inside");
    QTest::newRow("corner itself") << QPoint(0, 0) << false;
    QTest::newRow("row 0 last cut") << QPoint(8, 0) << false;
    QTest::newRow("row 0 first kept") << QPoint(9, 0) << true;
    QTest::newRow("column 0 last cut") << QPoint(0, 8) << false;
    QTest::newRow("column 0 first kept") << QPoint(0, 9) << true;
    QTest::newRow("diagonal out") << QPoint(3, 3) << false;
    QTest::newRow("diagonal in") << QPoint(3, 4) << true;
    QTest::newRow("right end of row 0") << QPoint(383, 0) << true;
    QTest::newRow("right corner cut") << QPoint(384, 0) << false;
    QTest::newRow("bottom right corner") << QPoint(392, 611) << false;
    QTest::newRow("bottom edge middle") << QPoint(196, 611) << true;
    QTest::newRow("right edge middle") << QPoint(392, 306) << true;
    QTest::newRow("beyond the window") << QPoint(393, 306) << false;
}

void TLayoutTest::roundedOutline() {
    // The window is cut to a 393 x 612 rounded rectangle with 25 x 25 corner ellipses, the same at all
    // corners.
    QFETCH(QPoint, pixel);
    QFETCH(bool, inside);
    const QRegion outline = form_->mask();
    QCOMPARE(outline, RoundRectRegion(0, 0, 393, 612, 25, 25));
    QCOMPARE(outline.contains(pixel), inside);
    QCOMPARE(outline.contains(QPoint(392 - pixel.x(), pixel.y())), inside);
    QCOMPARE(outline.contains(QPoint(pixel.x(), 611 - pixel.y())), inside);

    // A pixel is kept when its centre lies in the circle of diameter 25 set into the corner.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            const bool inCircle = (2 * x - 24) * (2 * x - 24) + (2 * y - 24) * (2 * y - 24) <= 625;
            QCOMPARE(outline.contains(QPoint(x, y)), inCircle);
        }
}

void TLayoutTest::outlineCutLiesOutsideThePictureArcs() {
    // Every pixel that the rounded cut removes is white in the picture, so the blue outlines show whole.
    form_->Shape5->hide();
    const QImage image = TWindowDriver::Render(*form_->Image1);
    const QRegion outline = form_->mask();
    int cut = 0;
    for (int y = 0; y < 612; ++y)
        for (int x = 0; x < 393; ++x)
            if (!outline.contains(QPoint(x, y))) {
                ++cut;
                QVERIFY2(IsWhite(image.pixel(x, y)), qPrintable(QString("at %1,%2").arg(x).arg(y)));
            }
    QVERIFY(cut > 4 * 20);
}

void TLayoutTest::ownOutlineWhereMasksOnlyTakeInput_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("paintsOwn");
    QTest::newRow("wayland") << "wayland" << true;
    QTest::newRow("wayland-egl") << "wayland-egl" << true;
    QTest::newRow("xcb") << "xcb" << false;
    QTest::newRow("windows") << "windows" << false;
    QTest::newRow("offscreen") << "offscreen" << false;
}

void TLayoutTest::ownOutlineWhereMasksOnlyTakeInput() {
    // Only on Wayland, where a mask cuts nothing visible, does the window paint its rounded outline itself.
    QFETCH(QString, platform);
    QFETCH(bool, paintsOwn);
    QCOMPARE(TForm1::PaintsOwnOutline(platform), paintsOwn);
}

void TLayoutTest::paintsItsOwnOutline() {
    // Painting its own outline, the window leaves exactly the cut corners transparent and shows the rest as
    // usual.
    TForm1 translucent;
    translucent.PaintOwnOutline();
    QVERIFY(translucent.testAttribute(Qt::WA_TranslucentBackground));
    const QImage image = translucent.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage usual = TWindowDriver::Render(*form_);
    const QRegion outline = RoundRectRegion(0, 0, 393, 612, 25, 25);
    for (int y = 0; y < 612; ++y)
        for (int x = 0; x < 393; ++x) {
            const bool inside = outline.contains(QPoint(x, y));
            if (!inside)
                QVERIFY2(qAlpha(image.pixel(x, y)) == 0, qPrintable(QString("at %1,%2").arg(x).arg(y)));
            else if (y < 100 || y > 560) // away from the exercise, which differs between the two windows
                QCOMPARE(image.pixel(x, y) | 0xFF000000, usual.pixel(x, y) | 0xFF000000);
        }
}

QTEST_MAIN(TLayoutTest)
#include "tst_layout.moc"
