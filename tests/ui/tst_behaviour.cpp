// SPDX-License-Identifier: GPL-3.0-or-later
// What the offscreen window shows that a real X server cannot, or not quickly: the state before the window
// first shows, the one thread, each control wired to its own handler, and the exercise row laid out by the
// labels' measured widths. The window's behaviour itself is the end-to-end scenarios' (tests/e2e).

#include "FormFixture.h"

#include "tests/lib/Places.h"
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

// Where the layout puts a control's top-left corner.
QPoint PlaceOf(std::string_view name) {
    const Places::TControl& control = Places::Control(name);
    return {control.Place.Left, control.Place.Top};
}

constexpr QPoint WindowOrigin{Places::WindowLeft, Places::WindowTop};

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

} // namespace

class TBehaviourTest : public TFormFixture {
    Q_OBJECT
private slots:
    void initTestCase() { threadsAtStart_ = Threads(); }

    void startState();
    void startsNoThread();
    void eachKeyRunsItsHandler_data();
    void eachKeyRunsItsHandler();
    void closingControls_data();
    void closingControls();
    void rowFollowsTheMeasuredWidths_data();
    void rowFollowsTheMeasuredWidths();

private:
    void CheckRow();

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
    QCOMPARE(form_->L_pr1->pos(), PlaceOf("L_pr1"));
    const int signLeft =
        PlaceOf("L_pr1").x() + TWindowDriver::MeasuredLine(factorFont, Text(exercise.Pr1Text)).width();
    QCOMPARE(form_->Lbl_z->pos(), QPoint(signLeft, PlaceOf("Lbl_z").y()));
    const int secondLeft =
        signLeft + TWindowDriver::MeasuredLine(form_->Lbl_z->font(), QStringLiteral(" . ")).width();
    QCOMPARE(form_->L_pr2->pos(), QPoint(secondLeft, PlaceOf("L_pr2").y()));
    const int answerLeft =
        secondLeft +
        TWindowDriver::MeasuredLine(factorFont, Text(exercise.Pr2Text) + QStringLiteral(" = ")).width();
    QCOMPARE(form_->L_otv->pos(), QPoint(answerLeft, PlaceOf("L_otv").y()));
}

void TBehaviourTest::startState() {
    // Created and not yet shown, the window already sits at (120, 40), rounded, with an exercise and blank
    // lines.
    TForm1 fresh;
    QVERIFY(!fresh.isVisible());
    QCOMPARE(fresh.pos(), WindowOrigin);
    QCOMPARE(fresh.size(), QSize(Places::WindowWidth, Places::WindowHeight));
    QCOMPARE(fresh.mask(), RoundRectRegion(0, 0, Places::WindowWidth, Places::WindowHeight,
                                           Places::CornerEllipse, Places::CornerEllipse));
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
    QCOMPARE(fresh.pos(), WindowOrigin);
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

void TBehaviourTest::eachKeyRunsItsHandler_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("verdict");
    for (char digit = '0'; digit <= '9'; ++digit) {
        const QString name = QStringLiteral("SB") + QChar(digit);
        QTest::newRow(qPrintable(name)) << name << QStringList{"Проверка"} << QString(QChar(digit)) << "";
    }
    // A second comma is refused, so the comma's handler shows a verdict that stays.
    QTest::newRow("SB_zpt") << "SB_zpt" << QStringList{"1", ",", "Проверка"} << "1,"
                            << "ошибка";
    QTest::newRow("SB_bs") << "SB_bs" << QStringList{"1", ",", "Проверка"} << "1"
                           << "";
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QStringList{"1"} << "1"
                                  << "ошибка";
    QTest::newRow("Sbtn_dal") << "Sbtn_dal" << QStringList{"1", "Проверка"} << ""
                              << "";
}

void TBehaviourTest::eachKeyRunsItsHandler() {
    // Each key runs its own engine operation, then the answer and verdict labels show the engine's state.
    QFETCH(QString, key);
    QFETCH(QStringList, before);
    QFETCH(QString, answer);
    QFETCH(QString, verdict);
    QVERIFY(TWindowDriver::Type(*form_, before));
    constexpr std::uint64_t seed = 1234;
    SeedRandom(seed);
    const TExercise next = DrawExercise();
    const std::string shown = form_->Trainer().Exercise().Pr1Text + form_->Trainer().Exercise().Pr2Text;
    SeedRandom(seed);

    auto* control = form_->findChild<TSpeedButton*>(key);
    QVERIFY(control);
    TWindowDriver::Click(*form_, control);
    QCOMPARE(Text(form_->Trainer().AnswerText()), answer);
    QCOMPARE(Text(form_->Trainer().VerdictText()), verdict);
    QCOMPARE(form_->L_otv->Caption(), answer);
    QCOMPARE(form_->L_ver->Caption(), verdict);
    QCOMPARE(form_->L_ver->FontColor(), form_->Trainer().VerdictColour());
    if (key == QLatin1String("Sbtn_dal")) {
        QCOMPARE(form_->Trainer().Exercise().Pr1Text, next.Pr1Text);
        QCOMPARE(form_->Trainer().Exercise().Pr2Text, next.Pr2Text);
        CheckRow();
    } else {
        QCOMPARE(form_->Trainer().Exercise().Pr1Text + form_->Trainer().Exercise().Pr2Text, shown);
    }
}

void TBehaviourTest::closingControls_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("SpeedButton2") << "SpeedButton2";
    QTest::newRow("FormKeyPress (Escape)") << "Escape";
}

void TBehaviourTest::closingControls() {
    // "Выход" and Escape close the window, and with it the program's last window, asking nothing.
    QFETCH(QString, control);
    TWindowDriver::Type(*form_, {"3"});
    const auto close = [&] {
        if (control == QLatin1String("Escape"))
            QTest::keyClick(form_->windowHandle(), Qt::Key_Escape);
        else
            TWindowDriver::Click(*form_, form_->SpeedButton2);
    };
    QCOMPARE(RunUntilClosed(close), 0);
    QVERIFY(!form_->isVisible());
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
        PlaceOf("L_pr1").x() +
        TWindowDriver::MeasuredLine(form_->L_pr1->font(), QStringLiteral("0,1")).width();
    if (firstFactor == QLatin1String("19,99"))
        QVERIFY(form_->Lbl_z->x() > shortSignLeft + 20);
    else
        QCOMPARE(form_->Lbl_z->x(), shortSignLeft);
}

QTEST_MAIN(TBehaviourTest)
#include "tst_behaviour.moc"
