// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads: every label by its caption (the verdict line as a status bar), the keys
// and the window by spoken names where their captions read badly, all following the window as it changes.

#include "WindowDriver.h"

#include <QAccessible>
#include <QtTest>

namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

QAccessibleInterface* Accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

class TAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void labelsReadTheirCaptions_data();
    void labelsReadTheirCaptions();
    void spokenNamesLeaveCaptionsAlone_data();
    void spokenNamesLeaveCaptionsAlone();
    void readsTheAnswerAndTheVerdict();
    void findsWhatLiesUnderThePointer();

private:
    std::unique_ptr<TForm1> form_;
};

void TAccessibilityTest::init() {
    form_ = std::make_unique<TForm1>();
    QVERIFY(TWindowDriver::Show(*form_));
}

void TAccessibilityTest::cleanup() {
    form_.reset();
}

void TAccessibilityTest::labelsReadTheirCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("heading") << "Label1" << QAccessible::StaticText;
    QTest::newRow("keypad label") << "Label7" << QAccessible::StaticText;
    QTest::newRow("first factor") << "L_pr1" << QAccessible::StaticText;
    QTest::newRow("sign") << "Lbl_z" << QAccessible::StaticText;
    QTest::newRow("second factor") << "L_pr2" << QAccessible::StaticText;
    QTest::newRow("answer") << "L_otv" << QAccessible::StaticText;
    QTest::newRow("verdict") << "L_ver" << QAccessible::StatusBar;
}

void TAccessibilityTest::labelsReadTheirCaptions() {
    QFETCH(QString, name);
    QFETCH(QAccessible::Role, role);
    auto* label = form_->findChild<TLabel*>(name);
    QVERIFY(label);
    label->SetCaption(QStringLiteral("3,50 . 2,3 = "));
    QAccessibleInterface* accessible = Accessible(label);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("3,50 . 2,3 = "));
    QVERIFY(!accessible->state().focusable);
    QCOMPARE(accessible->rect(), QRect(label->mapToGlobal(QPoint(0, 0)), label->size()));
}

void TAccessibilityTest::spokenNamesLeaveCaptionsAlone_data() {
    // object name, spoken name, caption (the title, for the window)
    QTest::addColumn<QStringList>("row");
    QTest::newRow("window") << QStringList{"Form1", "Тавролин", "Form1"};
    QTest::newRow("comma") << QStringList{"SB_zpt", "запятая", ","};
    QTest::newRow("backspace") << QStringList{"SB_bs", "стереть", "BSpase"};
    QTest::newRow("digit") << QStringList{"SB7", "7", "7"};
    QTest::newRow("check") << QStringList{"SpeedButton1", "Проверка", "Проверка"};
    QTest::newRow("next") << QStringList{"Sbtn_dal", "Далее", "Далее"};
    QTest::newRow("exit") << QStringList{"SpeedButton2", "Выход", "Выход"};
}

void TAccessibilityTest::spokenNamesLeaveCaptionsAlone() {
    QFETCH(QStringList, row);
    const QString &name = row[0], &spoken = row[1], &caption = row[2];
    QWidget* widget = name == form_->objectName() ? form_.get() : form_->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(Accessible(widget)->text(QAccessible::Name), spoken);
    if (auto* key = qobject_cast<TSpeedButton*>(widget)) {
        QCOMPARE(Accessible(widget)->role(), QAccessible::Button);
        QCOMPARE(key->text(), caption);
    } else {
        QCOMPARE(widget->windowTitle(), caption);
    }
}

void TAccessibilityTest::readsTheAnswerAndTheVerdict() {
    QAccessibleInterface* answer = Accessible(form_->L_otv);
    QAccessibleInterface* verdict = Accessible(form_->L_ver);
    QCOMPARE(Accessible(form_->L_pr1)->text(QAccessible::Name), Text(form_->Trainer().Exercise().Pr1Text));
    QCOMPARE(Accessible(form_->L_pr2)->text(QAccessible::Name),
             Text(form_->Trainer().Exercise().Pr2Text) + QStringLiteral(" = "));
    QCOMPARE(answer->text(QAccessible::Name), QString());
    QCOMPARE(verdict->text(QAccessible::Name), QString());

    const QString right = TWindowDriver::RightAnswer(*form_);
    QVERIFY(TWindowDriver::Type(*form_, TWindowDriver::KeysOf(right)));
    QCOMPARE(answer->text(QAccessible::Name), right);
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(verdict->text(QAccessible::Name), QStringLiteral("верно"));

    QVERIFY(TWindowDriver::Type(*form_, {QStringLiteral("1")}));
    QCOMPARE(answer->text(QAccessible::Name), right + QStringLiteral("1"));
    QCOMPARE(verdict->text(QAccessible::Name), QString());
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(verdict->text(QAccessible::Name), QStringLiteral("ошибка"));
}

void TAccessibilityTest::findsWhatLiesUnderThePointer() {
    QAccessibleInterface* window = Accessible(form_.get());
    const auto at = [&](QPoint inWindow) {
        return window->childAt(form_->mapToGlobal(inWindow).x(), form_->mapToGlobal(inWindow).y());
    };
    // Every control with something to read, the factors and the answer inside the frame included.
    for (QWidget* control : form_->findChildren<QWidget*>()) {
        if (control == form_->Image1 || control == form_->Shape5)
            continue;
        QCOMPARE(at(control->geometry().center()), Accessible(control));
    }
    // Where there is only the picture, or the frame's line, the point belongs to the window itself.
    QCOMPARE(at(QPoint(300, 300)), nullptr);
    QCOMPARE(at(QPoint(form_->Shape5->geometry().right(), 150)), nullptr);
}

QTEST_MAIN(TAccessibilityTest)
#include "tst_accessibility.moc"
