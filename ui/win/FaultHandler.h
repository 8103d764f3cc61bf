// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's default fault handler: the one place where an exception that escapes an event handler ends
// up. It shows the fault's message in a message box and lets the message loop go on. No exception may unwind
// through a window procedure, so every handler runs inside Run().

#include "ui/layout/FaultText.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <new>
#include <string>
#include <utility>

class TFaultHandler {
public:
    using TReporter = std::function<void(const std::wstring& message)>;

    template <typename F> static void Run(F&& handler) noexcept {
        try {
            std::forward<F>(handler)();
        } catch (const std::bad_alloc&) {
            Report(FaultText::OutOfMemory);
        } catch (const std::exception& fault) {
            Report(fault.what());
        } catch (...) {
            Report(FaultText::Unknown);
        }
    }

    // Shows one fault (UTF-8); never throws.
    static void Report(const char* message) noexcept;

    // The window the message box belongs to: while it is open, that window takes no input, as with any
    // modal box of the program.
    static void SetOwner(HWND window) noexcept;

    // Replaces the message box by another reporter (an empty one restores the box); returns the previous one.
    static TReporter SetReporter(TReporter reporter);
};
