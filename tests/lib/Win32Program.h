// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Windows program under test, seen from another process of the same Wine prefix as a user and a task
// manager see it: started, its top-level window found, clicked and typed at through the system's input
// queue (SendInput), and its GDI objects, windows and memory read from outside.
//
// GDI objects: Wine's GetGuiResources is a stub (it returns 0 and ERROR_CALL_NOT_IMPLEMENTED, for this
// process and any other), so the objects are counted in the process's GDI handle table, which Wine keeps
// as Windows does (PEB::GdiSharedHandleTable, one GDI_HANDLE_ENTRY per handle), read with
// ReadProcessMemory. Stock objects are left out. USER objects: Wine has no count of them for a process,
// and its table is private to win32u, so the windows the process owns (top-level, their children, and any
// message box) stand for them. Memory: the working set, which Wine takes from the process's resident size.

#include <windows.h>

#include <psapi.h>
#include <winternl.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class TWin32Program {
public:
    // Starts the program, given by its Windows path or by its Unix one (a build folder's, as CTest passes
    // it), which Wine's default drive Z: maps; throws if it cannot.
    explicit TWin32Program(std::wstring path) {
        if (path.starts_with(L'/'))
            path = L"Z:" + path;
        std::wstring commandLine = L'"' + path + L'"';
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process_))
            throw std::runtime_error("cannot start the program");
    }
    ~TWin32Program() {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    TWin32Program(const TWin32Program&) = delete;
    TWin32Program& operator=(const TWin32Program&) = delete;

    HANDLE Process() const { return process_.hProcess; }

    // The process's visible top-level window, once it has one and has painted it; throws after timeout.
    HWND WaitForWindow(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (HWND window = VisibleWindow()) {
                window_ = window;
                MSG message;
                PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE); // this thread's queue, for the attachment
                if (!AttachThreadInput(GetCurrentThreadId(), GetWindowThreadProcessId(window, nullptr), TRUE))
                    throw std::runtime_error("cannot share the program's input state");
                WaitForPaint();
                return window;
            }
            if (WaitForSingleObject(process_.hProcess, 10) != WAIT_TIMEOUT)
                throw std::runtime_error("the program ended before showing its window");
        }
        throw std::runtime_error("the program showed no window in time");
    }

    RECT WindowRect() const {
        RECT rect{};
        GetWindowRect(window_, &rect);
        return rect;
    }

    // A left click at a point of the window, in window pixels, as the mouse makes it; returns once the
    // program has handled it and painted what it changed.
    //
    // Wine's WaitForInputIdle returns at once after the first idle moment, so the program's progress is
    // read from its own input state, which this thread shares (AttachThreadInput): the left button reads
    // pressed once the program has taken the button-down message from its queue, and released once it
    // has taken the button-up. A message sent to the window is handled when the program next reads its
    // queue, before any input or paint, so each wait sends one and looks again when it returns, rather
    // than polling Wine's server in a loop. The repaint comes once the queue is empty: when BeginPaint has
    // emptied the window's update region, a last sent message returns when the paint is done.
    void Click(POINT inWindow) {
        const RECT rect = WindowRect();
        const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
        INPUT press[2]{};
        press[0].type = press[1].type = INPUT_MOUSE;
        // Absolute coordinates are in 1/65536 of the screen; the rounding lands on the pixel itself.
        press[0].mi.dx = ((rect.left + inWindow.x) * 65536 + width - 1) / width;
        press[0].mi.dy = ((rect.top + inWindow.y) * 65536 + height - 1) / height;
        press[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        press[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        SendInput(2, press, sizeof(INPUT));
        WaitUntil([] { return (GetKeyState(VK_LBUTTON) & 0x8000) != 0; }, "take the button press");
        INPUT release{};
        release.type = INPUT_MOUSE;
        release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(1, &release, sizeof(INPUT));
        WaitUntil([] { return (GetKeyState(VK_LBUTTON) & 0x8000) == 0; }, "take the button release");
        WaitForPaint();
    }

    // Until the program has handled what it was sent and painted all that it invalidated.
    void WaitForPaint() {
        Handled();
        WaitUntil([this] { return !GetUpdateRect(window_, nullptr, FALSE); }, "paint");
        Handled();
    }

    // A key press and release, to the window that has the keyboard focus.
    void TapKey(WORD virtualKey) {
        std::array<INPUT, 2> inputs{};
        for (INPUT& input : inputs) {
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = virtualKey;
        }
        inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(inputs.size(), inputs.data(), sizeof(INPUT));
    }

    // Its exit code, once it has ended; throws after timeout.
    DWORD WaitForExit(std::chrono::milliseconds timeout) {
        if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0)
            throw std::runtime_error("the program did not end in time");
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

    // The GDI objects the process holds, stock objects left out; -1 where the table cannot be read.
    int GdiObjects() const {
        PROCESS_BASIC_INFORMATION basic{};
        if (NtQueryInformationProcess(process_.hProcess, ProcessBasicInformation, &basic, sizeof basic,
                                      nullptr))
            return -1;
        constexpr std::size_t GdiSharedHandleTable = 0xF8; // its offset in the 64-bit PEB
        std::uint64_t table = 0;
        if (!ReadProcessMemory(process_.hProcess,
                               static_cast<char*>(static_cast<void*>(basic.PebBaseAddress)) +
                                   GdiSharedHandleTable,
                               &table, sizeof table, nullptr) ||
            table == 0)
            return -1;
        std::vector<TGdiHandleEntry> entries(GdiMaxHandleCount);
        if (!ReadProcessMemory(process_.hProcess, reinterpret_cast<void*>(table), entries.data(),
                               entries.size() * sizeof(TGdiHandleEntry), nullptr))
            return -1;
        int count = 0;
        for (const TGdiHandleEntry& entry : entries)
            count += entry.Type != 0 && !(entry.Unique & StockFlag);
        return count;
    }

    // The windows the process owns: its top-level windows and all their children.
    int Windows() const {
        TWindowCount count{process_.dwProcessId, 0};
        EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
        return count.Windows;
    }

    PROCESS_MEMORY_COUNTERS_EX Memory() const {
        PROCESS_MEMORY_COUNTERS_EX counters{};
        counters.cb = sizeof counters;
        GetProcessMemoryInfo(process_.hProcess, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                             sizeof counters);
        return counters;
    }

private:
    // GDI_HANDLE_ENTRY of Wine's and Windows' ntgdi.h.
    struct TGdiHandleEntry {
        std::uint64_t Object;
        std::uint32_t Owner;
        std::uint16_t Unique; // its low byte: the object's extended type, and the stock flag in bit 7
        std::uint8_t Type;    // 0 for a free entry
        std::uint8_t Flags;
        std::uint64_t UserPointer;
    };
    static_assert(sizeof(TGdiHandleEntry) == 24);
    static constexpr std::size_t GdiMaxHandleCount = 0x10000;
    static constexpr std::uint16_t StockFlag = 0x80;

    struct TWindowCount {
        DWORD ProcessId;
        int Windows;
    };
    static BOOL CALLBACK CountWindow(HWND window, LPARAM parameter) {
        auto* count = reinterpret_cast<TWindowCount*>(parameter);
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (processId == count->ProcessId) {
            ++count->Windows;
            EnumChildWindows(window, CountChild, parameter);
        }
        return TRUE;
    }
    static BOOL CALLBACK CountChild(HWND, LPARAM parameter) {
        ++reinterpret_cast<TWindowCount*>(parameter)->Windows;
        return TRUE;
    }

    template <typename TCondition> void WaitUntil(TCondition condition, const char* what) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error(std::string("the program does not ") + what);
            Handled();
        }
    }

    // Returns once the program's thread has read its queue after all it had taken before.
    void Handled() {
        DWORD_PTR result;
        // A window that has gone (the click closed it) has nothing more to handle.
        if (!SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 10'000, &result) && IsWindow(window_))
            throw std::runtime_error("the program does not answer");
    }

    HWND VisibleWindow() const {
        TSearch search{process_.dwProcessId, nullptr};
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
        return search.Found;
    }
    struct TSearch {
        DWORD ProcessId;
        HWND Found;
    };
    static BOOL CALLBACK FindVisible(HWND window, LPARAM parameter) {
        auto* search = reinterpret_cast<TSearch*>(parameter);
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        if (processId != search->ProcessId || !IsWindowVisible(window))
            return TRUE;
        search->Found = window;
        return FALSE;
    }

    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};
