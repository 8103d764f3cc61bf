// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's default fault handler: the one place where an exception that escapes an event handler ends
// up. It shows the fault's message in a message box and lets the event loop go on. Qt does not support
// exceptions unwinding through its event loop, so every handler runs inside Run() and nothing is thrown into
// Qt.

#include "ui/layout/FaultText.h"

#include <QString>

#include <exception>
#include <functional>
#include <new>
#include <utility>

class TFaultHandler {
public:
    using TReporter = std::function<void(const QString& message)>;

    template <typename F> static void Run(F&& handler) noexcept {
        try {
            std::forward<F>(handler)();
        } catch (const std::bad_alloc&) {
            Report(QString::fromUtf8(FaultText::OutOfMemory));
        } catch (const std::exception& fault) {
            Report(QString::fromUtf8(fault.what()));
        } catch (...) {
            Report(QString::fromUtf8(FaultText::Unknown));
        }
    }

    // Shows one fault; never throws.
    static void Report(const QString& message) noexcept;

    // Replaces the message box by another reporter (an empty one restores the box); returns the previous one.
    static TReporter SetReporter(TReporter reporter);

private:
    static void ShowMessageBox(const QString& message);
};
