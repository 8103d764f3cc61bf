// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/TApplication.h"

#include "ui/qt/FaultHandler.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Docks and task switchers find the desktop entry, and so the name and icon, by this: Wayland sends it as
    // the window's app_id, X11 as the window's desktop file properties.
    setDesktopFileName(QStringLiteral("org.tavrolin.Tavrolin"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    TFaultHandler::Run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
