// SPDX-License-Identifier: GPL-3.0-or-later
// The fifteen keys: left-button clicks only, no focus ever, a hot face under the pointer, a caption centred
// by its measured size that stays put while pressed, or, on the classic face (QT_STYLE_OVERRIDE=windows),
// moves 1 px right and down.

#include "FormFixture.h"

#include <QProxyStyle>
#include <QSignalSpy>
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

enum class TGesture {
    Click,
    ReleaseOutside,
    OutAndBackIn,
    DoubleClick,
    RightClick,
    MiddleClick,
    RightDuringLeft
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

Q_DECLARE_METATYPE(TGesture)

class TButtonsTest : public TFormFixture {
    Q_OBJECT
private slots:

    void mouseGestures_data();
    void mouseGestures();
    void pressedFaceFollowsThePointer();
    void neverTakesTheFocus();
    void hotUnderThePointer();
    void captionCentredAndPressed_data();
    void captionCentredAndPressed();

};

void TButtonsTest::mouseGestures_data() {
    QTest::addColumn<TGesture>("gesture");
    QTest::addColumn<int>("clicks");
    QTest::newRow("press and release inside") << TGesture::Click << 1;
    QTest::newRow("release outside") << TGesture::ReleaseOutside << 0;
    QTest::newRow("out and back in") << TGesture::OutAndBackIn << 1;
    QTest::newRow("double click") << TGesture::DoubleClick << 2;
    QTest::newRow("right button") << TGesture::RightClick << 0;
    QTest::newRow("middle button") << TGesture::MiddleClick << 0;
    QTest::newRow("right pressed during left") << TGesture::RightDuringLeft << 1;
}

void TButtonsTest::mouseGestures() {
    // Only a left press released inside the key is a click; the second press of a double click counts too.
    QFETCH(TGesture, gesture);
    QFETCH(int, clicks);
    QWindow* window = form_->windowHandle();
    TSpeedButton* key = form_->SB7;
    const QPoint inside = TWindowDriver::CentreOf(key);
    const QPoint outside = inside + QPoint(0, 60);                // on the row below, between the keys' rows
    const QPoint beside(key->geometry().right() + 3, inside.y()); // in the gap between two keys
    QSignalSpy spy(key, &QAbstractButton::clicked);

    switch (gesture) {
    case TGesture::Click:
        QTest::mouseClick(window, Qt::LeftButton, {}, inside);
        break;
    case TGesture::ReleaseOutside:
        QTest::mousePress(window, Qt::LeftButton, {}, inside);
        QTest::mouseMove(window, beside);
        QTest::mouseRelease(window, Qt::LeftButton, {}, beside);
        break;
    case TGesture::OutAndBackIn:
        QTest::mousePress(window, Qt::LeftButton, {}, inside);
        QTest::mouseMove(window, outside);
        QTest::mouseMove(window, inside);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inside);
        break;
    case TGesture::DoubleClick:
        QTest::mouseDClick(window, Qt::LeftButton, {}, inside);
        break;
    case TGesture::RightClick:
        QTest::mouseClick(window, Qt::RightButton, {}, inside);
        break;
    case TGesture::MiddleClick:
        QTest::mouseClick(window, Qt::MiddleButton, {}, inside);
        break;
    case TGesture::RightDuringLeft:
        QTest::mousePress(window, Qt::LeftButton, {}, inside);
        QTest::mouseClick(window, Qt::RightButton, {}, inside);
        QTest::mouseRelease(window, Qt::LeftButton, {}, inside);
        break;
    }
    QCOMPARE(spy.count(), clicks);
    QCOMPARE(form_->Trainer().AnswerText(), std::string(static_cast<std::size_t>(clicks), '7'));
    QVERIFY(!key->isDown());
}

void TButtonsTest::pressedFaceFollowsThePointer() {
    // Held down, a key shows the pressed face while the pointer is inside and the normal face of a key that
    // is not under the pointer while it is outside, not the hot one.
    QWindow* window = form_->windowHandle();
    TSpeedButton* key = form_->SB_bs;
    const QPoint inside = TWindowDriver::CentreOf(key);
    const QImage normal = TWindowDriver::Render(*key);
    QTest::mouseMove(window, inside);
    QVERIFY(key->underMouse());
    const QImage hot = TWindowDriver::Render(*key);
    QTest::mousePress(window, Qt::LeftButton, {}, inside);
    QVERIFY(key->isDown());
    const QImage pressed = TWindowDriver::Render(*key);

    for (const QPoint outside : {inside + QPoint(0, -45), inside + QPoint(key->width(), 0)}) {
        QTest::mouseMove(window, outside);
        QVERIFY(!key->isDown());
        QCOMPARE(TWindowDriver::Render(*key), normal);
        QTest::mouseMove(window, inside);
        QVERIFY(key->isDown());
        QCOMPARE(TWindowDriver::Render(*key), pressed);
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, inside);
    QVERIFY(!key->isDown());
    QVERIFY(!key->isChecked());
    QCOMPARE(TWindowDriver::Render(*key), hot);

    // Where the style has a hot look, the dragged-off face is not the hot one.
    if (form_->style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        QVERIFY(hot != normal && pressed != normal);
}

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

void TButtonsTest::hotUnderThePointer() {
    // The face is drawn hot while the pointer is over the key and normal again once it has left.
    TFaceRecorder recorder;
    TSpeedButton* key = form_->SB5;
    key->setStyle(&recorder);
    const QImage normal = TWindowDriver::Render(*key);
    QVERIFY(!(recorder.States.constLast() & QStyle::State_MouseOver));

    QTest::mouseMove(form_->windowHandle(), TWindowDriver::CentreOf(key));
    QVERIFY(key->underMouse());
    const QImage hot = TWindowDriver::Render(*key);
    QVERIFY(recorder.States.constLast() & QStyle::State_MouseOver);

    QTest::mouseMove(form_->windowHandle(), QPoint(300, 300));
    QVERIFY(!key->underMouse());
    QCOMPARE(TWindowDriver::Render(*key), normal);
    QVERIFY(!(recorder.States.constLast() & QStyle::State_MouseOver));
    key->setStyle(nullptr);

    // Where the style has a hot look, it shows.
    if (form_->style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        QVERIFY(hot != normal);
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
