// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the program's message boxes from outside, as a pupil sees them, run under Wine in the program's own
// prefix and display (so on the same desktop):
//   message_boxes wait   waits for a message box, prints its text (UTF-8) and closes it with its OK button
//   message_boxes count  prints how many message boxes are open
// A message box is a visible top-level dialog of the system's class "#32770"; its text is the longest text
// of its static controls (the other one holds the icon).

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A named CALLBACK, not a lambda: a lambda converts only to a function pointer of the default calling
// convention, which on 32-bit Windows is not EnumWindows's stdcall.
BOOL CALLBACK AddMessageBox(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    if (IsWindowVisible(window) && GetClassNameW(window, name, 16) && std::wstring(name) == L"#32770")
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

std::vector<HWND> MessageBoxes() {
    std::vector<HWND> boxes;
    EnumWindows(AddMessageBox, reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

std::wstring TextOf(HWND box) {
    std::wstring text;
    for (HWND child = FindWindowExW(box, nullptr, L"Static", nullptr); child;
         child = FindWindowExW(box, child, L"Static", nullptr)) {
        std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
        caption.resize(static_cast<std::size_t>(
            GetWindowTextW(child, caption.data(), static_cast<int>(caption.size()))));
        if (caption.size() > text.size())
            text = caption;
    }
    return text;
}

void PrintUtf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    std::printf("%s\n", bytes.c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring mode = argc == 2 ? argv[1] : L"";
    if (mode == L"count") {
        std::printf("%zu\n", MessageBoxes().size());
        return 0;
    }
    if (mode != L"wait") {
        std::fprintf(stderr, "usage: message_boxes wait|count\n");
        return 2;
    }
    for (int waited = 0; waited < 20'000; waited += 20) {
        if (const std::vector<HWND> boxes = MessageBoxes(); !boxes.empty()) {
            PrintUtf8(TextOf(boxes.front()));
            // As a click on OK: the button tells its dialog.
            SendMessageW(boxes.front(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(boxes.front(), IDOK)));
            return 0;
        }
        Sleep(20);
    }
    std::fprintf(stderr, "message_boxes: no message box opened in 20 s\n");
    return 1;
}
