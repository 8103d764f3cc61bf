// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/FaultHandler.h"

#include <QApplication>
#include <QMessageBox>

namespace {
TFaultHandler::TReporter& CurrentReporter() {
    static TFaultHandler::TReporter reporter;
    return reporter;
}
} // namespace

void TFaultHandler::Report(const QString& message) noexcept {
    try {
        if (const auto& reporter = CurrentReporter())
            reporter(message);
        else
            ShowMessageBox(message);
    } catch (...) {
        // Reporting must not become a second fault; with the memory gone there is nothing better to do.
    }
}

TFaultHandler::TReporter TFaultHandler::SetReporter(TReporter reporter) {
    return std::exchange(CurrentReporter(), std::move(reporter));
}

void TFaultHandler::ShowMessageBox(const QString& message) {
    // The program sets no title of its own, so the box carries the executable's name.
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(), message);
}
