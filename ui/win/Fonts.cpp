// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/Fonts.h"

#include "ui/win/Text.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <initializer_list>
#include <map>

namespace {

bool IsSerif(const char* family) {
    return std::strcmp(family, "Times New Roman") == 0;
}

BOOL CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE; // one is enough
}

// Whether a face of this name is installed with Cyrillic glyphs (Wine's font replacements count).
bool HasCyrillicFace(HDC dc, const wchar_t* face) {
    LOGFONTW wanted = {};
    wanted.lfCharSet = RUSSIAN_CHARSET;
    // Every face asked for is shorter than LF_FACESIZE; the rest stays zero.
    std::wmemcpy(wanted.lfFaceName, face, std::min<std::size_t>(std::wcslen(face), LF_FACESIZE - 1));
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

std::wstring Choose(const char* family) {
    const std::wstring own = Widen(family);
    const TMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!dc)
        return own;
    if (HasCyrillicFace(dc.get(), own.c_str()))
        return own;
    // Windows 7 and later ship each of these with Cyrillic; Arial Unicode MS came only with Office.
    const std::initializer_list<const wchar_t*> sans = {L"Segoe UI", L"Arial", L"Tahoma"};
    const std::initializer_list<const wchar_t*> serif = {L"Cambria"};
    for (const wchar_t* face : IsSerif(family) ? serif : sans)
        if (own != face && HasCyrillicFace(dc.get(), face))
            return face;
    return own;
}

} // namespace

std::wstring ChosenFace(const char* family) {
    // Asked once per family: the window's fonts are made once, on the one thread.
    static std::map<std::string, std::wstring> chosen;
    auto [at, added] = chosen.try_emplace(family);
    if (added)
        at->second = Choose(family);
    return at->second;
}

TFont CreateLayoutFont(const TFontSpec& spec) {
    const BYTE kind = IsSerif(spec.Family) ? FF_ROMAN : FF_SWISS;
    return TFont(CreateFontW(-spec.PixelSize, 0, 0, 0, spec.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | kind, ChosenFace(spec.Family).c_str()));
}
