// SPDX-License-Identifier: GPL-3.0-or-later
// The window at work: start state, the exercise row, typing on the keypad, verdicts, and the keyboard.

#include "FormFixture.h"

#include "tests/lib/InkColumns.h"
#include "tests/lib/SeedFor.h"

#include "ui/qt/Colours.h"
#include "ui/qt/RoundRectRegion.h"

#include <QDir>
#include <QTimer>

#include <QtTest>
#include <functional>

namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

// Runs the event loop as the program does, does `action` in it, and returns the loop's exit status; a window
// that does not close fails with status 99 after a few seconds.
int RunUntilClosed(const std::function<void()>& action) {
    QTimer::singleShot(0, action);
    QTimer failSafe;
    failSafe.setSingleShot(true);
    QObject::connect(&failSafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failSafe.start(5000);
    return QApplication::exec();
}

bool IsDark(QRgb p) {
    return std::max({qRed(p), qGreen(p), qBlue(p)}) < 0x40;
}

} // namespace

class TBehaviourTest : public TFormFixture {
    Q_OBJECT
private slots:
    void initTestCase() { threadsAtStart_ = Threads(); }

    void startState();
    void startsNoThread();
    void nextExerciseEachTime();
    void rowFollowsTheMeasuredWidths_data();
    void rowFollowsTheMeasuredWidths();
    void typingFollowsTheKeypadRules_data();
    void typingFollowsTheKeypadRules();
    void backspaceOnEmptyKeepsTheVerdict();
    void verdicts_data();
    void verdicts();
    void afterAVerdict();
    void longAnswerIsCutAtTheWindowEdge();
    void keyboardChangesNothing_data();
    void keyboardChangesNothing();
    void escapeCloses_data();
    void escapeCloses();
    void exitKeyCloses();

private:
    void CheckRow();
    QStringList ProductKeys() const {
        return TWindowDriver::KeysOf(TWindowDriver::RightAnswer(*form_));
    }

    // The threads of this process, or 0 where they cannot be counted.
    static qsizetype Threads() {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    }

    qsizetype threadsAtStart_ = 0;
};

// The row reads L_pr1, Lbl_z, L_pr2, L_otv, each starting where the one before ends.
void TBehaviourTest::CheckRow() {
    const TExercise& exercise = form_->Trainer().Exercise();
    const QFont factorFont = form_->L_pr1->font();
    QCOMPARE(form_->L_pr1->Caption(), Text(exercise.Pr1Text));
    QCOMPARE(form_->Lbl_z->Caption(), QStringLiteral(" . "));
    QCOMPARE(form_->L_pr2->Caption(), Text(exercise.Pr2Text) + QStringLiteral(" = "));
    QCOMPARE(form_->L_pr1->pos(), QPoint(20, 125));
    const int signLeft = 20 + TWindowDriver::MeasuredLine(factorFont, Text(exercise.Pr1Text)).width();
    QCOMPARE(form_->Lbl_z->pos(), QPoint(signLeft, 98));
    const int secondLeft =
        signLeft + TWindowDriver::MeasuredLine(form_->Lbl_z->font(), QStringLiteral(" . ")).width();
    QCOMPARE(form_->L_pr2->pos(), QPoint(secondLeft, 125));
    const int answerLeft =
        secondLeft +
        TWindowDriver::MeasuredLine(factorFont, Text(exercise.Pr2Text) + QStringLiteral(" = ")).width();
    QCOMPARE(form_->L_otv->pos(), QPoint(answerLeft, 125));
}

void TBehaviourTest::startState() {
    // Created and not yet shown, the window already sits at (120, 40), rounded, with an exercise and blank
    // lines.
    TForm1 fresh;
    QVERIFY(!fresh.isVisible());
    QCOMPARE(fresh.pos(), QPoint(120, 40));
    QCOMPARE(fresh.size(), QSize(393, 612));
    QCOMPARE(fresh.mask(), RoundRectRegion(0, 0, 393, 612, 25, 25));
    QVERIFY(fresh.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!fresh.testAttribute(Qt::WA_PaintOnScreen));
    QVERIFY(!fresh.Trainer().Exercise().Pr1Text.empty());
    QCOMPARE(fresh.L_otv->Caption(), QString());
    QCOMPARE(fresh.L_ver->Caption(), QString());
    QCOMPARE(fresh.L_ver->FontColor(), clRed);
    for (TLabel* label : {fresh.L_pr1, fresh.L_pr2, fresh.L_otv, fresh.L_ver, fresh.Lbl_z})
        QVERIFY(!label->Caption().startsWith(QLatin1String("L_")) && label->Caption() != QLatin1String("."));
    // The picture is decoded at the first paint, not before.
    QCOMPARE(fresh.Image1->State(), TImage::TState::psNotDecoded);
    form_.reset();
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    QCOMPARE(fresh.pos(), QPoint(120, 40));
    QCOMPARE(fresh.Image1->State(), TImage::TState::psDecoded);
}

void TBehaviourTest::startsNoThread() {
    // Creating, painting and clicking the window leave the process with the threads it had before any window:
    // the picture is decoded and drawn, and every handler runs, on the one thread of the message loop.
    if (threadsAtStart_ == 0)
        QSKIP("the threads of a process are counted under /proc");
    form_->repaint();
    TWindowDriver::Type(*form_, {"7", ",", "5"});
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    TWindowDriver::Click(*form_, form_->Sbtn_dal);
    QCOMPARE(form_->Image1->State(), TImage::TState::psDecoded);
    QCOMPARE(Threads(), threadsAtStart_);
}

void TBehaviourTest::nextExerciseEachTime() {
    // Every click of "Далее" draws the next exercise, lays the row out again and blanks answer and verdict.
    for (int round = 0; round < 6; ++round) {
        TWindowDriver::Type(*form_, {"1", ","});
        TWindowDriver::Click(*form_, form_->SpeedButton1);
        QCOMPARE(form_->L_ver->Caption(), QStringLiteral("ошибка"));

        const std::uint64_t seed = 1000 + round;
        SeedRandom(seed);
        const TExercise expected = DrawExercise();
        SeedRandom(seed);
        TWindowDriver::Click(*form_, form_->Sbtn_dal);
        QCOMPARE(form_->Trainer().Exercise().Pr1Text, expected.Pr1Text);
        QCOMPARE(form_->Trainer().Exercise().Pr2Text, expected.Pr2Text);
        QCOMPARE(form_->L_otv->Caption(), QString());
        QCOMPARE(form_->L_ver->Caption(), QString());
        QVERIFY(form_->Trainer().AnswerText().empty());
        CheckRow();
    }
}

void TBehaviourTest::rowFollowsTheMeasuredWidths_data() {
    QTest::addColumn<QString>("firstFactor");
    QTest::newRow("short") << "0,1";
    QTest::newRow("long") << "19,99";
}

void TBehaviourTest::rowFollowsTheMeasuredWidths() {
    // The sign, the second factor and the answer stand right after the measured width of what precedes them.
    QFETCH(QString, firstFactor);
    const auto seed = SeedFor([&](const TExercise& ex) { return Text(ex.Pr1Text) == firstFactor; });
    QVERIFY(seed);
    SeedRandom(*seed);
    TWindowDriver::Click(*form_, form_->Sbtn_dal);
    QCOMPARE(form_->L_pr1->Caption(), firstFactor);
    CheckRow();

    // A typed answer grows from that left edge.
    const int answerLeft = form_->L_otv->x();
    TWindowDriver::Type(*form_, {"4", "2"});
    QCOMPARE(form_->L_otv->x(), answerLeft);
    QCOMPARE(form_->L_otv->Caption(), QStringLiteral("42"));
    // The long factor pushes everything after it to the right of where the short one leaves it.
    const int shortSignLeft =
        20 + TWindowDriver::MeasuredLine(form_->L_pr1->font(), QStringLiteral("0,1")).width();
    if (firstFactor == QLatin1String("19,99"))
        QVERIFY(form_->Lbl_z->x() > shortSignLeft + 20);
    else
        QCOMPARE(form_->Lbl_z->x(), shortSignLeft);
}

void TBehaviourTest::typingFollowsTheKeypadRules_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("answer");
    QTest::newRow("digits") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"} << "1234567890";
    QTest::newRow("leading zeros kept") << QStringList{"0", "0", "7"} << "007";
    QTest::newRow("comma first ignored") << QStringList{",", "5"} << "5";
    QTest::newRow("second comma ignored") << QStringList{"1", ",", ",", "2", ","} << "1,2";
    QTest::newRow("comma at the end") << QStringList{"3", ","} << "3,";
    QTest::newRow("backspace") << QStringList{"1", "2", "BSpase"} << "1";
    QTest::newRow("comma again after backspace") << QStringList{"1", ",", "BSpase", ",", "3"} << "1,3";
    QTest::newRow("backspace to empty and past") << QStringList{"9", "BSpase", "BSpase", "4"} << "4";
}

void TBehaviourTest::typingFollowsTheKeypadRules() {
    // The keys build the answer by the keypad's rules; the label shows exactly what the engine holds.
    QFETCH(QStringList, keys);
    QFETCH(QString, answer);
    QVERIFY(TWindowDriver::Type(*form_, keys));
    QCOMPARE(Text(form_->Trainer().AnswerText()), answer);
    QCOMPARE(form_->L_otv->Caption(), answer);
    QCOMPARE(form_->L_otv->size(), TWindowDriver::MeasuredLine(form_->L_otv->font(), answer));
    QCOMPARE(form_->L_ver->Caption(), QString());
}

void TBehaviourTest::backspaceOnEmptyKeepsTheVerdict() {
    // A key that changes nothing (backspace or comma on an empty answer) leaves the verdict line as it was.
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(form_->L_ver->Caption(), QStringLiteral("ошибка"));
    TWindowDriver::Type(*form_, {"BSpase", ","});
    QCOMPARE(form_->L_ver->Caption(), QStringLiteral("ошибка"));
    QCOMPARE(form_->L_otv->Caption(), QString());
}

void TBehaviourTest::verdicts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<uint>("colour");
    QTest::newRow("right") << "right"
                           << "верно" << uint(clGreen);
    QTest::newRow("trailing zero") << "trailing zero"
                                   << "ошибка" << uint(clRed);
    QTest::newRow("leading zero") << "leading zero"
                                  << "ошибка" << uint(clRed);
    QTest::newRow("empty") << "empty"
                           << "ошибка" << uint(clRed);
}

void TBehaviourTest::verdicts() {
    // "Проверка" shows "верно" in green for the product's own text and "ошибка" in red for anything else.
    QFETCH(QString, kind);
    QFETCH(QString, verdict);
    QFETCH(uint, colour);
    QStringList keys = ProductKeys();
    if (kind == QLatin1String("trailing zero"))
        keys << "0";
    else if (kind == QLatin1String("leading zero"))
        keys.prepend("0");
    else if (kind == QLatin1String("empty"))
        keys.clear();
    QVERIFY(TWindowDriver::Type(*form_, keys));
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(form_->L_ver->Caption(), verdict);
    QCOMPARE(form_->L_ver->FontColor(), TColor(colour));
    QCOMPARE(form_->L_otv->Caption(), keys.join(QString()));

    // The verdict is painted in its colour, in the middle of its line.
    const QImage image = TWindowDriver::Render(*form_);
    const QRect line = form_->L_ver->geometry().adjusted(1, 0, -1, 0);
    const QList<int> ink =
        InkColumns(image, line, [&](QRgb p) { return TWindowDriver::Near(p, colour, 0x30); });
    QVERIFY(!ink.isEmpty());
    QVERIFY(std::abs((ink.first() + ink.last()) / 2 - (128 + 264) / 2) <= 2);
}

void TBehaviourTest::afterAVerdict() {
    // After "верно" a digit blanks the line and extends the answer; backspace after a check blanks it too;
    // "Далее" blanks answer and verdict and keeps the verdict's colour.
    const QStringList right = ProductKeys();
    TWindowDriver::Type(*form_, right);
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(form_->L_ver->Caption(), QStringLiteral("верно"));
    TWindowDriver::Type(*form_, {"5"});
    QCOMPARE(form_->L_ver->Caption(), QString());
    QCOMPARE(form_->L_otv->Caption(), right.join(QString()) + "5");
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(form_->L_ver->Caption(), QStringLiteral("ошибка"));
    QCOMPARE(form_->L_ver->FontColor(), clRed);
    TWindowDriver::Type(*form_, {"BSpase"});
    QCOMPARE(form_->L_ver->Caption(), QString());
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(form_->L_ver->Caption(), QStringLiteral("верно"));
    QCOMPARE(form_->L_ver->FontColor(), clGreen);

    TWindowDriver::Click(*form_, form_->Sbtn_dal);
    QCOMPARE(form_->L_ver->Caption(), QString());
    QCOMPARE(form_->L_otv->Caption(), QString());
    QCOMPARE(form_->L_ver->FontColor(), clGreen);
    CheckRow();
}

void TBehaviourTest::longAnswerIsCutAtTheWindowEdge() {
    // An answer longer than the row runs to the window's right edge and is cut there; the engine keeps it
    // all.
    const QStringList keys(40, QStringLiteral("8"));
    TWindowDriver::Type(*form_, keys);
    QCOMPARE(form_->Trainer().AnswerText(), std::string(40, '8'));
    QCOMPARE(form_->L_otv->Caption(), QString(40, QLatin1Char('8')));
    QVERIFY(form_->L_otv->x() + form_->L_otv->width() > 393 + 200);

    const QImage image = TWindowDriver::Render(*form_);
    QCOMPARE(image.width(), 393);
    // Digits reach the white gap between the two outlines at the window's right edge.
    QVERIFY(!InkColumns(image, QRect(387, 125, 3, 42), IsDark).isEmpty());
    // The frame lies above the answer: its right edge stays unbroken grey across the digits.
    for (int y = 127; y <= 167; ++y)
        QCOMPARE(image.pixel(376, y) & 0xFFFFFF, clGray);
}

void TBehaviourTest::keyboardChangesNothing_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("digit 0") << int(Qt::Key_0) << 0;
    QTest::newRow("digit 5") << int(Qt::Key_5) << 0;
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier);
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0;
    QTest::newRow("period") << int(Qt::Key_Period) << 0;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0;
    QTest::newRow("return") << int(Qt::Key_Return) << 0;
    QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("space") << int(Qt::Key_Space) << 0;
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0;
    QTest::newRow("backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
    QTest::newRow("left") << int(Qt::Key_Left) << 0;
    QTest::newRow("right") << int(Qt::Key_Right) << 0;
    QTest::newRow("up") << int(Qt::Key_Up) << 0;
    QTest::newRow("down") << int(Qt::Key_Down) << 0;
    QTest::newRow("alt+7") << int(Qt::Key_7) << int(Qt::AltModifier);
    QTest::newRow("alt+b") << int(Qt::Key_B) << int(Qt::AltModifier);
}

void TBehaviourTest::keyboardChangesNothing() {
    // Keys other than Escape change neither the answer, nor the verdict, nor the window's look or focus.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TWindowDriver::Type(*form_, {"1", ","});
    const std::string exercise = form_->Trainer().Exercise().Pr1Text;
    QWidget* focus = QApplication::focusWidget();
    const QImage before = TWindowDriver::Render(*form_);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form_->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->Trainer().AnswerText(), std::string("1,"));
    QCOMPARE(form_->Trainer().VerdictText(), std::string());
    QCOMPARE(form_->Trainer().Exercise().Pr1Text, exercise);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(TWindowDriver::Render(*form_), before);
}

void TBehaviourTest::escapeCloses_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("at start") << "start";
    QTest::newRow("pointer over a key") << "over key";
    QTest::newRow("key held down") << "key held";
    QTest::newRow("after a verdict") << "verdict";
}

void TBehaviourTest::escapeCloses() {
    // Escape closes the window whatever the pointer is doing, and with it the program's last window.
    QFETCH(QString, situation);
    QWindow* window = form_->windowHandle();
    if (situation == QLatin1String("over key"))
        QTest::mouseMove(window, TWindowDriver::CentreOf(form_->SB5));
    if (situation == QLatin1String("key held"))
        QTest::mousePress(window, Qt::LeftButton, {}, TWindowDriver::CentreOf(form_->SB5));
    if (situation == QLatin1String("verdict"))
        TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(RunUntilClosed([&] { QTest::keyClick(window, Qt::Key_Escape); }), 0);
    QVERIFY(!form_->isVisible());
}

void TBehaviourTest::exitKeyCloses() {
    // "Выход" closes the window as Escape does, asking nothing.
    TWindowDriver::Type(*form_, {"3"});
    QCOMPARE(RunUntilClosed([&] { TWindowDriver::Click(*form_, form_->SpeedButton2); }), 0);
    QVERIFY(!form_->isVisible());
}

QTEST_MAIN(TBehaviourTest)
#include "tst_behaviour.moc"
