// A background picture that cannot be decoded: one clear fault message, a white window that still works.

#include "WindowDriver.h"

#include "ui/Colours.h"
#include "ui/FaultHandler.h"

#include <QtTest>

class TDamagedPictureTest : public QObject {
    Q_OBJECT
private slots:
    void reportedOnceAndWindowStaysWhite();
};

void TDamagedPictureTest::reportedOnceAndWindowStaysWhite() {
    // The failed decode is reported once, not again at later paints, and leaves white where the picture was.
    QStringList messages;
    TFaultHandler::SetReporter([&](const QString& message) { messages << message; });
    TForm1 form;
    QCOMPARE(form.Image1->State(), TImage::TState::psNotDecoded);
    QVERIFY(TWindowDriver::Show(form));
    for (int i = 0; i < 3; ++i) {
        form.repaint();
        form.Image1->update();
        QTest::qWait(10);
    }
    QCOMPARE(form.Image1->State(), TImage::TState::psFailed);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QLatin1String("The background picture cannot be shown: ")) &&
                 messages.first().size() > 45,
             qPrintable(messages.first()));

    const QImage image = TWindowDriver::Render(form);
    for (QPoint outline : {QPoint(1, 300), QPoint(391, 300), QPoint(200, 1), QPoint(200, 610)})
        QCOMPARE(image.pixel(outline) & 0xFFFFFF, clWhite);
    QCOMPARE(image.pixel(6, 30) & 0xFFFFFF, clGrayText);

    TWindowDriver::Type(form, {"7", ",", "5"});
    QCOMPARE(form.L_otv->Caption(), QStringLiteral("7,5"));
    TWindowDriver::Click(form, form.SpeedButton1);
    QCOMPARE(form.L_ver->Caption(), QStringLiteral("ошибка"));
    QCOMPARE(messages.size(), 1);
    TFaultHandler::SetReporter({});
}

QTEST_MAIN(TDamagedPictureTest)
#include "tst_damaged_picture.moc"
