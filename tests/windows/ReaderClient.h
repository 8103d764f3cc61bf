// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader's client in a process of its own needs, for the checks that play one: the program
// started and its window found, messages pumped while it waits (WinEvent hooks out of context and COM's calls
// come as messages), the child ids in the program's reading order, and the exercise read back from what is
// heard.

#include <windows.h>
// After windows.h, which it needs.
#include <oleacc.h>

#include "ui/win/Text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

inline VARIANT Child(LONG id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A BSTR the callee fills, freed here.
struct TOutBstr {
    TOutBstr() = default;
    ~TOutBstr() { SysFreeString(Value); }
    TOutBstr(const TOutBstr&) = delete;
    TOutBstr& operator=(const TOutBstr&) = delete;
    std::wstring Text() const { return Value ? std::wstring(Value, SysStringLen(Value)) : std::wstring(); }
    BSTR Value = nullptr;
};

// Dispatches messages (the hook's events, COM's calls) until done() holds or the time is up.
inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

// The child ids in reading order, as the program numbers them.
enum : LONG {
    idLabel1 = 1,
    idL_pr1,
    idLbl_z,
    idL_pr2,
    idL_otv,
    idSpeedButton1,
    idL_ver,
    idSbtn_dal,
    idLabel7,
    idSB7,
    idSB8,
    idSB9,
    idSB4,
    idSB5,
    idSB6,
    idSB1,
    idSB2,
    idSB3,
    idSB0,
    idSB_zpt,
    idSB_bs,
    idSpeedButton2,
    ChildCount = idSpeedButton2,
};

// The key that types a character of an answer.
inline LONG KeyFor(char c) {
    static constexpr LONG digits[] = {idSB0, idSB1, idSB2, idSB3, idSB4, idSB5, idSB6, idSB7, idSB8, idSB9};
    return c == ',' ? idSB_zpt : digits[c - '0'];
}

// "3 запятая 50" back to "3,50", and "73 запятая" to "73,", as a listener hears them.
inline std::string Written(std::string spoken) {
    const std::string comma = " запятая";
    if (const auto at = spoken.find(comma); at != std::string::npos)
        spoken.replace(at, comma.size() + (at + comma.size() < spoken.size() ? 1 : 0), ",");
    return spoken;
}

// The exact product of two decimal-comma texts in shortest form: "3,50" and "2,3" give "8,05".
inline std::string Product(const std::string& left, const std::string& right) {
    const auto parse = [](const std::string& text, int& scale) {
        const auto comma = text.find(',');
        scale = comma == std::string::npos ? 0 : static_cast<int>(text.size() - comma - 1);
        std::string digits = text;
        if (comma != std::string::npos)
            digits.erase(comma, 1);
        return std::stoull(digits);
    };
    int leftScale = 0, rightScale = 0;
    const unsigned long long value = parse(left, leftScale) * parse(right, rightScale);
    const int scale = leftScale + rightScale;
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) <= scale)
        digits.insert(0, static_cast<std::size_t>(scale + 1) - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - scale);
    std::string fraction = digits.substr(digits.size() - scale);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? text : text + "," + fraction;
}

// The program started from its path (a path from the Linux side names Wine's drive Z:, the root), and its
// visible window titled Form1 once it shows; the program is ended with the object if it still runs.
class TProgram {
public:
    explicit TProgram(std::wstring path) {
        if (path.starts_with(L"/")) {
            std::replace(path.begin(), path.end(), L'/', L'\\');
            path.insert(0, L"Z:");
        }
        std::wstring command = L"\"" + path + L"\"";
        STARTUPINFOW startup = {};
        startup.cb = sizeof(startup);
        if (!CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_)) {
            std::fprintf(stderr, "cannot start the program (%lu)\n", GetLastError());
            return;
        }
        // First frames take up to a few seconds with a cold wineserver: wait by polling, within a bound.
        PumpUntil(
            [&] {
                EnumWindows(FindForm, reinterpret_cast<LPARAM>(this));
                return window_ != nullptr;
            },
            30000);
        if (!window_)
            std::fprintf(stderr, "the program's window did not appear\n");
    }
    ~TProgram() {
        if (!process_.hProcess)
            return;
        if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    // Null if the program did not start or show its window.
    HWND Window() const { return window_; }
    DWORD Id() const { return process_.dwProcessId; }
    bool Ended(DWORD milliseconds) const {
        return process_.hProcess && WaitForSingleObject(process_.hProcess, milliseconds) == WAIT_OBJECT_0;
    }

private:
    static BOOL CALLBACK FindForm(HWND window, LPARAM self) {
        auto& program = *reinterpret_cast<TProgram*>(self);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t title[16] = {};
        GetWindowTextW(window, title, 16);
        if (process == program.process_.dwProcessId && IsWindowVisible(window) &&
            std::wstring(title) == L"Form1") {
            program.window_ = window;
            return FALSE;
        }
        return TRUE;
    }

    PROCESS_INFORMATION process_ = {};
    HWND window_ = nullptr;
};
