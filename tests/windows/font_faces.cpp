// SPDX-License-Identifier: GPL-3.0-or-later
// The face each control's font got, read back from GDI as drawn (GetTextFaceW), and the font file behind it
// (its outline metrics' face name, "Liberation Sans Bold" for a bold Liberation Sans), against the faces
// expected on this computer:
//   font_faces "<layout family>=<face>:<file's face>"...
// one argument per layout family. Every font is also in the Cyrillic character set. It creates the form, so
// it needs a display; each run prints the table of what it found.

#include "ui/layout/Layout.h"
#include "ui/win/Unit1.h"

#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

struct TFace {
    std::string Face, File;
    int Charset = -1;
};

TFace FaceOf(HFONT font) {
    TFace found;
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ before = SelectObject(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    if (GetTextFaceW(dc, LF_FACESIZE, face) > 0)
        found.Face = Narrow(face);
    if (const UINT size = GetOutlineTextMetricsW(dc, 0, nullptr); size > 0) {
        std::vector<char> bytes(size);
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICW*>(bytes.data());
        if (GetOutlineTextMetricsW(dc, size, metrics))
            // The font file's own name for its face, where GetTextFaceW gives the name that was asked for
            // (Wine's replacements answer to the replaced family's name).
            found.File = Narrow(reinterpret_cast<const wchar_t*>(
                bytes.data() + reinterpret_cast<std::uintptr_t>(metrics->otmpFaceName)));
    }
    found.Charset = GetTextCharset(dc);
    SelectObject(dc, before);
    DeleteDC(dc);
    return found;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    std::map<std::string, TFace> expected;
    for (int i = 1; i < argc; ++i) {
        const std::string row = Narrow(argv[i]);
        const auto equals = row.find('='), colon = row.find(':', equals);
        if (equals == std::string::npos || colon == std::string::npos) {
            std::fprintf(stderr, "usage: font_faces \"<layout family>=<face>:<file's face>\"...\n");
            return 2;
        }
        expected[row.substr(0, equals)] = {row.substr(equals + 1, colon - equals - 1), row.substr(colon + 1)};
    }

    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!TForm1::RegisterWindowClass(instance)) {
        std::fprintf(stderr, "FAILED: the form's class is not registered\n");
        return 1;
    }
    const TForm1 form(instance);
    if (!form.Handle()) {
        std::fprintf(stderr, "FAILED: no form\n");
        return 1;
    }
    int failures = 0;
    for (const TControlSpec* spec : Layout::Controls) {
        HFONT font = nullptr;
        if (const auto* label = dynamic_cast<const TLabel*>(form.Control(*spec)))
            font = label->Font();
        else if (const auto* key = dynamic_cast<const TSpeedButton*>(form.Control(*spec)))
            font = key->Font();
        if (!font)
            continue;
        const TFace got = FaceOf(font);
        std::printf("%-13s %-17s %-17s %s\n", spec->Name, spec->Font.Family, got.Face.c_str(),
                    got.File.c_str());
        const auto wanted = expected.find(spec->Font.Family);
        if (wanted == expected.end()) {
            std::printf("FAILED: no face expected for %s\n", spec->Font.Family);
            ++failures;
        } else if (got.Face != wanted->second.Face || !got.File.starts_with(wanted->second.File)) {
            std::printf("FAILED: %s should be in %s (%s)\n", spec->Name, wanted->second.Face.c_str(),
                        wanted->second.File.c_str());
            ++failures;
        }
        // Asked for by its kind too, so that a mapper that finds none of the faces takes one of that kind.
        LOGFONTW asked = {};
        const BYTE kind = std::string(spec->Font.Family) == "Times New Roman" ? FF_ROMAN : FF_SWISS;
        if (!GetObjectW(font, sizeof asked, &asked) || (asked.lfPitchAndFamily & 0xF0) != kind ||
            asked.lfCharSet != RUSSIAN_CHARSET) {
            std::printf("FAILED: %s's font is not asked for as %s in the Cyrillic character set\n",
                        spec->Name, kind == FF_ROMAN ? "FF_ROMAN" : "FF_SWISS");
            ++failures;
        }
        if (got.Charset != RUSSIAN_CHARSET) {
            std::printf("FAILED: %s is in character set %d, not Cyrillic\n", spec->Name, got.Charset);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
