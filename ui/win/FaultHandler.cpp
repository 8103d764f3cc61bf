// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/FaultHandler.h"

#include "ui/win/Text.h"

#include <windows.h>

namespace {

TFaultHandler::TReporter& CurrentReporter() {
    static TFaultHandler::TReporter reporter;
    return reporter;
}

HWND& Owner() {
    static HWND owner = nullptr;
    return owner;
}

// The program sets no title of its own, so the box carries the executable's name, as the Qt window's does.
std::wstring ProgramName() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path, length);
    name.erase(0, name.find_last_of(L"\\/") + 1);
    if (const auto dot = name.rfind(L'.'); dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return name;
}

} // namespace

void TFaultHandler::Report(const char* message) noexcept {
    try {
        const std::wstring text = Widen(message);
        if (const auto& reporter = CurrentReporter())
            reporter(text);
        else
            MessageBoxW(Owner(), text.c_str(), ProgramName().c_str(), MB_OK | MB_ICONERROR);
    } catch (...) {
        // Reporting must not become a second fault; with the memory gone there is nothing better to do.
    }
}

void TFaultHandler::SetOwner(HWND window) noexcept {
    Owner() = window;
}

TFaultHandler::TReporter TFaultHandler::SetReporter(TReporter reporter) {
    return std::exchange(CurrentReporter(), std::move(reporter));
}
