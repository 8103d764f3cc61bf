// SPDX-License-Identifier: GPL-3.0-or-later
// The default fault handler: a fault in a handler becomes one message, and the window goes on working.

#include "WindowDriver.h"

#include "ui/qt/FaultHandler.h"
#include "ui/qt/TApplication.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <new>
#include <stdexcept>

namespace {

// A window whose backspace handler fails the way the platform might.
class TFailingForm : public TForm1 {
public:
    enum class TFault { Runtime, OutOfMemory, NotAnException };
    TFault Fault = TFault::Runtime;

    void SB_bsClick() override {
        switch (Fault) {
        case TFault::Runtime:
            throw std::runtime_error("the keypad has failed");
        case TFault::OutOfMemory:
            throw std::bad_alloc();
        case TFault::NotAnException:
            throw 42;
        }
    }
};

// An object whose own event handling throws, outside any handler wrapper.
class TThrowingObject : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw std::runtime_error("thrown from an event");
        return QObject::event(event);
    }
};

} // namespace

Q_DECLARE_METATYPE(TFailingForm::TFault)

class TFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void faultBecomesOneMessage_data();
    void faultBecomesOneMessage();
    void defaultReporterShowsAMessageBox();
    void notifyCatchesWhatEscapesAnEvent();

private:
    QStringList messages_;
};

void TFaultsTest::init() {
    messages_.clear();
    TFaultHandler::SetReporter([this](const QString& message) { messages_ << message; });
}

void TFaultsTest::cleanup() {
    TFaultHandler::SetReporter({});
}

void TFaultsTest::faultBecomesOneMessage_data() {
    QTest::addColumn<TFailingForm::TFault>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("runtime error") << TFailingForm::TFault::Runtime << "the keypad has failed";
    QTest::newRow("out of memory") << TFailingForm::TFault::OutOfMemory << "Не хватает памяти";
    QTest::newRow("not an exception") << TFailingForm::TFault::NotAnException << "Неизвестная ошибка";
}

void TFaultsTest::faultBecomesOneMessage() {
    // A handler that throws gives one message with the fault's text; the other keys keep working afterwards.
    QFETCH(TFailingForm::TFault, fault);
    QFETCH(QString, message);
    TFailingForm form;
    form.Fault = fault;
    QVERIFY(TWindowDriver::Show(form));
    TWindowDriver::Type(form, {"1"});
    TWindowDriver::Click(form, form.SB_bs);
    QCOMPARE(messages_, QStringList{message});
    QVERIFY(form.isVisible());
    TWindowDriver::Type(form, {"2"});
    QCOMPARE(form.L_otv->Caption(), QStringLiteral("12"));
    TWindowDriver::Click(form, form.SB_bs);
    QCOMPARE(messages_.size(), 2);
    QVERIFY(!form.SB_bs->isDown());
}

void TFaultsTest::defaultReporterShowsAMessageBox() {
    // Without a reporter of the test's own, the fault's message appears in a critical message box, and once
    // the pupil closes it the window answers clicks again.
    TFaultHandler::SetReporter({});
    TFailingForm form;
    QVERIFY(TWindowDriver::Show(form));
    QString shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownText = box->text();
            shownIcon = box->icon();
            box->accept();
        }
    });
    closer.start(20);
    TWindowDriver::Click(form, form.SB_bs);
    closer.stop();
    QCOMPARE(shownText, QStringLiteral("the keypad has failed"));
    QCOMPARE(shownIcon, QMessageBox::Critical);
    TWindowDriver::Type(form, {"5"});
    QCOMPARE(form.L_otv->Caption(), QStringLiteral("5"));
}

void TFaultsTest::notifyCatchesWhatEscapesAnEvent() {
    // A fault thrown from an event outside every handler is still caught before it leaves the event loop.
    TThrowingObject object;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    QCOMPARE(messages_, QStringList{QStringLiteral("thrown from an event")});
}

int main(int argc, char** argv) {
    TApplication application(argc, argv);
    TFaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_faults.moc"
