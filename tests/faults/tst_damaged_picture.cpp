// A damaged embedded background picture, reported the way the program does it
// (its default fault handler, a real message box): exactly one clear error, and
// then a white window whose keys still work.

#include "ui/Unit1.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <cstdlib>

class TDamagedPictureFault : public QObject {
    Q_OBJECT
private slots:
    void oneMessageThenAWorkingWhiteWindow();
};

namespace {

// The blue of the picture's outlines; none of it may show once the picture has failed.
bool IsOutlineBlue(QRgb p) {
    return std::abs(qRed(p) - 0x5A) <= 30 && std::abs(qGreen(p) - 0x8E) <= 30 &&
           std::abs(qBlue(p) - 0xD4) <= 30;
}

void Click(TForm1& form, const QWidget* control) {
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, control->geometry().center());
}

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

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE_WITH_TIMEOUT(shown.size(), 1, 5000);
    const QString message = shown.first();
    QVERIFY2(message.startsWith(QLatin1String("The background picture cannot be shown: JPEG picture")),
             qPrintable(message));
    QVERIFY2(message.contains(QLatin1String(EXPECTED_REASON)), qPrintable(message));

    // Later paints and clicks neither decode again nor report again.
    for (int i = 0; i < 3; ++i) {
        form.Image1->repaint();
        form.repaint();
    }
    for (const QWidget* key : {static_cast<QWidget*>(form.SB7), static_cast<QWidget*>(form.SB_zpt),
                               static_cast<QWidget*>(form.SB5)})
        Click(form, key);
    QCOMPARE(form.L_otv->Caption(), QStringLiteral("7,5"));
    Click(form, form.SpeedButton1);
    QVERIFY(form.L_ver->Caption() == QStringLiteral("ошибка") ||
            form.L_ver->Caption() == QStringLiteral("верно"));
    Click(form, form.Sbtn_dal);
    QCOMPARE(form.L_otv->Caption(), QString());
    QVERIFY(!form.L_pr1->Caption().isEmpty());
    QTest::qWait(200);
    QCOMPARE(shown.size(), 1);

    const QImage image = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            blue += IsOutlineBlue(image.pixel(x, y));
    QCOMPARE(blue, 0);
    for (QPoint outline : {QPoint(1, 300), QPoint(391, 300), QPoint(200, 1), QPoint(200, 610)})
        QCOMPARE(image.pixel(outline) & 0xFFFFFFu, 0xFFFFFFu);
}

QTEST_MAIN(TDamagedPictureFault)
#include "tst_damaged_picture.moc"
