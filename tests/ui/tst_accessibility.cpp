// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads: every label by its caption as it is heard (the answer and the verdict as
// notifications), the keys and the window by spoken names where their captions read badly, the controls in
// reading order without the decorations, all following the window as it changes.

#include "FormFixture.h"

#include "ui/layout/Spoken.h"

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

class TAccessibilityTest : public TFormFixture {
    Q_OBJECT
private slots:

    void labelsReadWhatTheyShow_data();
    void labelsReadWhatTheyShow();
    void emptyAnnouncementsAreNotOffered();
    void windowReadsInReadingOrder();
    void spokenNamesLeaveCaptionsAlone_data();
    void spokenNamesLeaveCaptionsAlone();
    void readsTheAnswerAndTheVerdict();
    void findsWhatLiesUnderThePointer();
};

void TAccessibilityTest::labelsReadWhatTheyShow_data() {
    // object name, caption, what a reader is given
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::newRow("heading") << QStringList{"Label1", "Тавролин", "Тавролин"} << QAccessible::StaticText;
    QTest::newRow("keypad label") << QStringList{"Label7", "выбор ответа", "выбор ответа"}
                                  << QAccessible::StaticText;
    QTest::newRow("first factor") << QStringList{"L_pr1", "3,50", "3 запятая 50"} << QAccessible::StaticText;
    QTest::newRow("sign") << QStringList{"Lbl_z", " . ", "умножить на"} << QAccessible::StaticText;
    QTest::newRow("second factor") << QStringList{"L_pr2", "2,3 = ", "2 запятая 3 равно"}
                                   << QAccessible::StaticText;
    QTest::newRow("answer") << QStringList{"L_otv", "8,05", "8 запятая 05"} << QAccessible::Notification;
    QTest::newRow("verdict") << QStringList{"L_ver", "верно", "верно"} << QAccessible::Notification;
}

void TAccessibilityTest::labelsReadWhatTheyShow() {
    QFETCH(QStringList, row);
    QFETCH(QAccessible::Role, role);
    const QString &name = row[0], &caption = row[1], &spoken = row[2];
    auto* label = form_->findChild<TLabel*>(name);
    QVERIFY(label);
    label->SetCaption(caption);
    QAccessibleInterface* accessible = Accessible(label);
    QVERIFY(accessible);
    QCOMPARE(label->Caption(), caption);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), spoken);
    QVERIFY(!accessible->state().focusable);
    QVERIFY(!accessible->state().invisible);
    // The exercise row is given as one line, at the first factor's top and height.
    QRect box(label->mapToGlobal(QPoint(0, 0)), label->size());
    if (Spoken::IsOnExerciseRow(*Spoken::Find(name.toStdString()))) {
        box.setTop(form_->L_pr1->mapToGlobal(QPoint(0, 0)).y());
        box.setHeight(form_->L_pr1->height());
    }
    QCOMPARE(accessible->rect(), box);
}

void TAccessibilityTest::emptyAnnouncementsAreNotOffered() {
    // At start the answer and the verdict are blank; a reader would only hear their role.
    for (QWidget* label : {static_cast<QWidget*>(form_->L_otv), static_cast<QWidget*>(form_->L_ver)})
        QVERIFY(Accessible(label)->state().invisible);
    QVERIFY(!Accessible(form_->L_pr1)->state().invisible);
}

void TAccessibilityTest::windowReadsInReadingOrder() {
    QAccessibleInterface* window = Accessible(form_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QStringList order, expected;
    for (int i = 0; i < window->childCount(); ++i) {
        order << window->child(i)->object()->objectName();
        QCOMPARE(window->indexOfChild(window->child(i)), i);
        QCOMPARE(window->child(i)->parent(), window);
    }
    for (const TControlSpec* control : Spoken::ReadingOrder)
        expected << QString::fromLatin1(control->Name);
    QCOMPARE(order, expected);
    QVERIFY(!order.contains(QStringLiteral("Image1")));
    QVERIFY(!order.contains(QStringLiteral("Shape5")));
    QCOMPARE(window->indexOfChild(Accessible(form_->Image1)), -1);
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
    QCOMPARE(Accessible(form_->L_pr1)->text(QAccessible::Name),
             Text(Spoken::Number(form_->Trainer().Exercise().Pr1Text)));
    QCOMPARE(Accessible(form_->L_pr2)->text(QAccessible::Name),
             Text(Spoken::Number(form_->Trainer().Exercise().Pr2Text)) + QStringLiteral(" равно"));
    QCOMPARE(answer->text(QAccessible::Name), QString());
    QCOMPARE(verdict->text(QAccessible::Name), QString());

    const QString right = TWindowDriver::RightAnswer(*form_);
    QVERIFY(TWindowDriver::Type(*form_, TWindowDriver::KeysOf(right)));
    QCOMPARE(answer->text(QAccessible::Name), Text(Spoken::Number(right.toStdString())));
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(verdict->text(QAccessible::Name), QStringLiteral("верно"));

    QVERIFY(TWindowDriver::Type(*form_, {QStringLiteral("1")}));
    QCOMPARE(answer->text(QAccessible::Name),
             Text(Spoken::Number((right + QStringLiteral("1")).toStdString())));
    QCOMPARE(verdict->text(QAccessible::Name), QString());
    TWindowDriver::Click(*form_, form_->SpeedButton1);
    QCOMPARE(verdict->text(QAccessible::Name), QStringLiteral("ошибка"));
}

void TAccessibilityTest::findsWhatLiesUnderThePointer() {
    // The answer and the verdict are offered only once they read something.
    QVERIFY(TWindowDriver::Type(*form_, {QStringLiteral("1")}));
    TWindowDriver::Click(*form_, form_->SpeedButton1);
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
