// SPDX-License-Identifier: GPL-3.0-or-later
// What the screen cannot show of the fifteen keys: that none ever takes the focus (a key that took it looked
// no different on a real X server, and Tab and Space there changed nothing that the screen shows), and the
// caption's origin by its measured size, in place while pressed or, on the classic face
// (QT_STYLE_OVERRIDE=windows), 1 px right and down; the Win32 program under Wine shows the classic face only
// with its theme off. The keys under the mouse and their faces are the end-to-end scenarios'
// (e2e.mouse_rules, e2e.key_faces).

#include "FormFixture.h"

#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

// Records the state of every button face the style draws.
class TFaceRecorder : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButtonBevel || element == CE_PushButton || element == CE_PushButtonLabel)
            States.append(option->state);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect)
            ++FocusRects;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    mutable QList<QStyle::State> States;
    mutable int FocusRects = 0;
};

// The pixels of the caption: the text is black, the face and its frame much lighter.
QRect CaptionInk(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::max({qRed(p), qGreen(p), qBlue(p)}) < 0x28)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

} // namespace

class TButtonsTest : public TFormFixture {
    Q_OBJECT
private slots:
    void neverTakesTheFocus();
    void captionCentredAndPressed_data();
    void captionCentredAndPressed();
};

void TButtonsTest::neverTakesTheFocus() {
    // Clicks and Tab leave every key without focus, and no face is ever drawn with a focus mark.
    TFaceRecorder recorder;
    const auto keys = form_->findChildren<TSpeedButton*>();
    QCOMPARE(keys.size(), 15);
    for (TSpeedButton* key : keys)
        key->setStyle(&recorder);
    for (TSpeedButton* key : keys) {
        if (key == form_->SpeedButton2)
            continue; // it closes the window
        TWindowDriver::Click(*form_, key);
        QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
        QVERIFY(!key->hasFocus());
        QVERIFY(!qobject_cast<TSpeedButton*>(QApplication::focusWidget()));
        key->grab();
    }
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    QVERIFY(!qobject_cast<TSpeedButton*>(QApplication::focusWidget()));
    for (TSpeedButton* key : keys)
        key->grab();
    QVERIFY(!recorder.States.isEmpty());
    for (QStyle::State state : recorder.States)
        QVERIFY(!(state & QStyle::State_HasFocus));
    QCOMPARE(recorder.FocusRects, 0);
    for (TSpeedButton* key : keys)
        key->setStyle(nullptr);
}

void TButtonsTest::captionCentredAndPressed_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"Sbtn_dal", "SpeedButton1", "SpeedButton2", "SB7", "SB8", "SB9", "SB4", "SB5",
                             "SB6", "SB1", "SB2", "SB3", "SB0", "SB_zpt", "SB_bs"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TButtonsTest::captionCentredAndPressed() {
    // The caption is placed at (content - measured text + 1) div 2. While the key is pressed it stays put,
    // except on the classic face, where it moves 1 px right and 1 px down.
    QFETCH(QString, name);
    auto* key = form_->findChild<TSpeedButton*>(name);
    QStyleOptionButton option;
    option.initFrom(key);
    const QRect content = key->style()->subElementRect(QStyle::SE_PushButtonContents, &option, key);
    const QSize text = TWindowDriver::MeasuredLine(key->font(), key->text());
    QCOMPARE(key->CaptionOrigin(), content.topLeft() + QPoint((content.width() - text.width() + 1) / 2,
                                                              (content.height() - text.height() + 1) / 2));

    const QRect normal = CaptionInk(TWindowDriver::Render(*key));
    QVERIFY(!normal.isEmpty());
    // The ink's middle lies at the key's middle, give or take the glyphs' side bearings.
    QVERIFY2(std::abs(normal.center().x() - key->width() / 2) <= 3,
             qPrintable(QString("ink %1..%2").arg(normal.left()).arg(normal.right())));
    QVERIFY(normal.top() >= content.top() && normal.bottom() <= content.bottom());

    QTest::mousePress(form_->windowHandle(), Qt::LeftButton, {}, TWindowDriver::CentreOf(key));
    QVERIFY(key->isDown());
    const QImage pressed = TWindowDriver::Render(*key);
    const bool classic = qgetenv("QT_STYLE_OVERRIDE") == "windows";
    QCOMPARE(CaptionInk(pressed), classic ? normal.translated(1, 1) : normal);
    QTest::mouseMove(form_->windowHandle(), QPoint(300, 300));
    QTest::mouseRelease(form_->windowHandle(), Qt::LeftButton, {}, QPoint(300, 300));
}

QTEST_MAIN(TButtonsTest)
#include "tst_buttons.moc"
