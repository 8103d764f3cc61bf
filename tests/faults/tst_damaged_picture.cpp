// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged embedded background picture (which damage, and what the message must
// say about it, is this build's row: EXPECTED_REASON), reported the way the
// program does it, through its default fault handler and a real message box:
// exactly one clear message, then a white window whose keys still work.

#include "tests/ui/WindowDriver.h"

#include "ui/layout/FaultText.h"
#include "ui/qt/Colours.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class TDamagedPictureFault : public QObject {
    Q_OBJECT
private slots:
    void oneMessageThenAWorkingWhiteWindow();
};

namespace {

// The blue of the picture's outlines; none of it may show once the picture has failed.
constexpr QRgb OutlineBlue = qRgb(0x5A, 0x8E, 0xD4);

} // namespace

void TDamagedPictureFault::oneMessageThenAWorkingWhiteWindow() {
    // Message boxes are read and closed as they open, as a pupil would close them.
    QStringList shown;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    closer.start(20);

    // The picture is decoded at the first paint, not before.
    TForm1 form;
    QCOMPARE(form.Image1->State(), TImage::TState::psNotDecoded);
    QVERIFY(TWindowDriver::Show(form));
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 5000);
    QCOMPARE(form.Image1->State(), TImage::TState::psFailed);
    const QString message = shown.first();
    QVERIFY2(
        message.startsWith(QString::fromUtf8(FaultText::PictureNotShown) + QStringLiteral("рисунок JPEG")),
        qPrintable(message));
    QVERIFY2(message.contains(QString::fromUtf8(EXPECTED_REASON)), qPrintable(message));

    // Later paints and clicks neither decode again nor report again.
    for (int i = 0; i < 3; ++i) {
        form.Image1->repaint();
        form.repaint();
    }
    QVERIFY(TWindowDriver::Type(form, {"7", ",", "5"}));
    QCOMPARE(form.L_otv->Caption(), QStringLiteral("7,5"));
    TWindowDriver::Click(form, form.SpeedButton1);
    const bool right = TWindowDriver::RightAnswer(form) == QStringLiteral("7,5");
    QCOMPARE(form.L_ver->Caption(), right ? QStringLiteral("верно") : QStringLiteral("ошибка"));
    TWindowDriver::Click(form, form.Sbtn_dal);
    QCOMPARE(form.L_otv->Caption(), QString());
    QVERIFY(!form.L_pr1->Caption().isEmpty());
    QTest::qWait(200);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(form.Image1->State(), TImage::TState::psFailed);

    // White where the picture was: no outline blue anywhere, white at its outline's places; the band stays.
    const QImage image = TWindowDriver::Render(form);
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += TWindowDriver::Near(image.pixel(x, y), OutlineBlue, 30);
    QCOMPARE(blue, 0);
    for (QPoint outline : {QPoint(1, 300), QPoint(391, 300), QPoint(200, 1), QPoint(200, 610)})
        QCOMPARE(image.pixel(outline) & 0xFFFFFFu, clWhite);
    QCOMPARE(image.pixel(6, 30) & 0xFFFFFFu, clGrayText);
}

QTEST_MAIN(TDamagedPictureFault)
#include "tst_damaged_picture.moc"
