// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object. Every handler already runs inside TFaultHandler::Run; this catches whatever would
// still escape an event (a fault inside Qt's own dispatch), so that nothing unwinds out of the event loop.

#include <QApplication>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
