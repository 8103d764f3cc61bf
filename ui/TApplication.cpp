/*
 * Routes Qt's event delivery through TFaultHandler::Run.
 */
#include "ui/TApplication.h"

#include "ui/FaultHandler.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

// The result stays false if Run returns without the delivery having completed.
bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    TFaultHandler::Run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
