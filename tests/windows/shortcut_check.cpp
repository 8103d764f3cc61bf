// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what a shortcut (.lnk) holds as the shell itself reads it: its target, arguments, working folder and
// icon, one "name=value" line each in UTF-8, for the installer's round trip to compare.
//   windows_shortcut_check <shortcut.lnk>

#include "Win32Handles.h"

#include <windows.h>

#include <shlobj.h>
#include <wrl/client.h>

#include <cstdio>
#include <string>

namespace {

void Print(const char* name, const wchar_t* value) {
    std::string text(WideCharToMultiByte(CP_UTF8, 0, value, -1, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, value, -1, text.data(), int(text.size()), nullptr, nullptr);
    std::printf("%s=%s\n", name, text.c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: windows_shortcut_check <shortcut.lnk>\n", stderr);
        return 2;
    }
    const TComApartment apartment;
    Microsoft::WRL::ComPtr<IShellLinkW> link;
    Microsoft::WRL::ComPtr<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))) ||
        FAILED(link.As(&file)) || FAILED(file->Load(argv[1], STGM_READ))) {
        std::fputs("the shell cannot read the shortcut\n", stderr);
        return 1;
    }
    wchar_t target[MAX_PATH], arguments[MAX_PATH], workdir[MAX_PATH], icon[MAX_PATH];
    int iconIndex = 0;
    if (FAILED(link->GetPath(target, MAX_PATH, nullptr, 0)) ||
        FAILED(link->GetArguments(arguments, MAX_PATH)) ||
        FAILED(link->GetWorkingDirectory(workdir, MAX_PATH)) ||
        FAILED(link->GetIconLocation(icon, MAX_PATH, &iconIndex))) {
        std::fputs("the shortcut lacks a field\n", stderr);
        return 1;
    }
    Print("target", target);
    Print("arguments", arguments);
    Print("workdir", workdir);
    Print("icon", (std::wstring(icon) + L',' + std::to_wstring(iconIndex)).c_str());
    return 0;
}
