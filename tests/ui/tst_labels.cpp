// SPDX-License-Identifier: GPL-3.0-or-later
// Self-sizing labels measure their caption at once; fixed labels clip a centred text equally at both ends.

#include "FormFixture.h"

#include "tests/lib/InkColumns.h"

#include "ui/qt/Colours.h"

#include <QtTest>

namespace {

bool IsRed(QRgb p) {
    return qRed(p) > 0xC0 && qGreen(p) < 0xA0 && qBlue(p) < 0xA0;
}
bool IsWhite(QRgb p) {
    return qRed(p) > 0xF0 && qGreen(p) > 0xF0 && qBlue(p) > 0xF0;
}

} // namespace

class TLabelsTest : public TFormFixture {
    Q_OBJECT
private slots:

    void measuresCaptionAtOnce_data();
    void measuresCaptionAtOnce();
    void measuresLinesAndTabs();
    void remeasuresOnFontChange();
    void fixedLabelKeepsItsSize();
    void centredTextLosesBothEnds_data();
    void centredTextLosesBothEnds();
    void longTextRunsThroughBothEdges();
};

void TLabelsTest::measuresCaptionAtOnce_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("answer empty") << "L_otv"
                                  << "";
    QTest::newRow("answer one digit") << "L_otv"
                                      << "7";
    QTest::newRow("answer long") << "L_otv"
                                 << "1234567890,12345";
    QTest::newRow("factor") << "L_pr1"
                            << "19,99";
    QTest::newRow("factor empty") << "L_pr1"
                                  << "";
    QTest::newRow("second factor with sign") << "L_pr2"
                                             << "0,1 = ";
    QTest::newRow("sign") << "Lbl_z"
                          << " . ";
    QTest::newRow("sign empty") << "Lbl_z"
                                << "";
    QTest::newRow("keypad title") << "Label7"
                                  << "выбор ответа";
}

void TLabelsTest::measuresCaptionAtOnce() {
    // Right after the setter returns, a self-sizing label has the width of the caption's advance (a space
    // when empty), one line of ascent + descent as its height, and its old left edge and top.
    QFETCH(QString, name);
    QFETCH(QString, caption);
    auto* label = form_->findChild<TLabel*>(name);
    QVERIFY(label);
    const QPoint before = label->pos();
    label->SetCaption(caption);
    QCOMPARE(label->pos(), before);
    QCOMPARE(label->size(), TWindowDriver::MeasuredLine(label->font(), caption));
    if (caption.isEmpty())
        QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(QLatin1Char(' ')));
    QCOMPARE(label->Caption(), caption);
}

void TLabelsTest::measuresLinesAndTabs() {
    // Several lines: the longest line's width and one line height per line; a tab advances to the next stop.
    TLabel* label = form_->L_otv;
    const QFontMetrics metrics(label->font());
    const int lineHeight = metrics.ascent() + metrics.descent();
    label->SetCaption(QStringLiteral("1\n22222\n333"));
    QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(QStringLiteral("22222")), 3 * lineHeight));
    label->SetCaption(QStringLiteral("4\r\n5"));
    QCOMPARE(label->height(), 2 * lineHeight);

    const int tabStop = 8 * metrics.averageCharWidth();
    label->SetCaption(QStringLiteral("1\t2"));
    QCOMPARE(label->width(), tabStop + metrics.horizontalAdvance(QLatin1Char('2')));
    QCOMPARE(label->height(), lineHeight);
}

void TLabelsTest::remeasuresOnFontChange() {
    // A new font measures the caption again, keeping the left edge.
    TLabel* label = form_->L_pr1;
    label->SetCaption(QStringLiteral("12,5"));
    const int left = label->x();
    QFont bigger = label->font();
    bigger.setPixelSize(60);
    label->setFont(bigger);
    QCOMPARE(label->x(), left);
    QCOMPARE(label->size(), TWindowDriver::MeasuredLine(bigger, QStringLiteral("12,5")));
}

void TLabelsTest::fixedLabelKeepsItsSize() {
    // The verdict line and the heading band keep their layout rectangles whatever they show.
    for (const QString& caption : {QString(), QStringLiteral("верно"), QString(60, QChar(0x0428))}) {
        form_->L_ver->SetCaption(caption);
        form_->Label1->SetCaption(caption);
        QCOMPARE(form_->L_ver->geometry(), QRect(128, 188, 137, 36));
        QCOMPARE(form_->Label1->geometry(), QRect(6, 25, 378, 27));
    }
}

void TLabelsTest::centredTextLosesBothEnds_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("verdict line") << "L_ver";
    QTest::newRow("heading band") << "Label1";
}

void TLabelsTest::centredTextLosesBothEnds() {
    // A centred text wider than its label shows only its middle: marks at both ends are cut away alike.
    QFETCH(QString, name);
    auto* label = form_->findChild<TLabel*>(name);
    const QString spaces(40, QLatin1Char(' '));
    label->SetCaption(QStringLiteral("|") + spaces + QStringLiteral("ШШ") + spaces + QStringLiteral("|"));
    const QImage image = TWindowDriver::Render(*form_);
    // The verdict line's outermost columns are covered by the buttons beside it.
    const QRect area = label->geometry().adjusted(1, 0, -1, 0);
    const QList<int> ink =
        name == QLatin1String("L_ver") ? InkColumns(image, area, IsRed) : InkColumns(image, area, IsWhite);
    QVERIFY(!ink.isEmpty());
    const int middle = label->x() + label->width() / 2;
    QVERIFY2(std::abs((ink.first() + ink.last()) / 2 - middle) <= 2,
             qPrintable(QString("ink %1..%2, middle %3").arg(ink.first()).arg(ink.last()).arg(middle)));
    // Two letters, nothing of the end marks.
    QVERIFY(ink.last() - ink.first() < 2 * label->font().pixelSize());
}

void TLabelsTest::longTextRunsThroughBothEdges() {
    // A text without gaps that is wider than the verdict line fills it from edge to edge instead of moving.
    form_->L_ver->SetCaption(QString(20, QChar(0x0428)));
    const QImage image = TWindowDriver::Render(*form_);
    const QRect area = form_->L_ver->geometry().adjusted(1, 0, -1, 0);
    const QList<int> ink = InkColumns(image, area, IsRed);
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.first() <= area.left() + 3);
    QVERIFY(ink.last() >= area.right() - 3);
    // Nothing of it leaks beside the label.
    QVERIFY(InkColumns(image, QRect(100, 188, 16, 4), IsRed).isEmpty());
}

QTEST_MAIN(TLabelsTest)
#include "tst_labels.moc"
