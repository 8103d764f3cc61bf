// SPDX-License-Identifier: GPL-3.0-or-later
// Where each key draws its caption: at (content - text + 1) div 2 across and down within the face's content
// area, the text measured as the labels measure theirs, on the themed face and on the classic one. Each key
// is painted alone into a bitmap, and its caption's ink must be the ink of the same text that GDI draws at
// that place on white.

#include "Check.h"
#include "Win32Handles.h"
#include "ui/layout/Layout.h"
#include "ui/win/Fonts.h"
#include "ui/win/TSpeedButton.h"
#include "ui/win/Text.h"

#include <windows.h>
// After windows.h, which they need.
#include <uxtheme.h>
#include <vssym32.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

// The smallest rectangle around the caption's ink: the text is black, every face much lighter.
struct TInk {
    int Left = INT_MAX, Top = INT_MAX, Right = -1, Bottom = -1;
    bool operator==(const TInk&) const = default;
    std::string Text() const {
        return std::to_string(Left) + ".." + std::to_string(Right) + " x " + std::to_string(Top) + ".." +
               std::to_string(Bottom);
    }
};

// A white bitmap the size of a key, whose DC speaks the form's client coordinates.
class TCanvas {
public:
    explicit TCanvas(const RECT& key) : key_(key), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = Width();
        info.bmiHeader.biHeight = -Height(); // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        pixels_ = static_cast<const DWORD*>(bits);
        selected_ = SelectObject(dc_.get(), bitmap_.get());
        SetViewportOrgEx(dc_.get(), -key.left, -key.top, nullptr);
        FillSolid(dc_.get(), key, clWhite);
    }
    ~TCanvas() { SelectObject(dc_.get(), selected_); }
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    HDC Dc() const { return dc_.get(); }
    TInk Ink() {
        GdiFlush();
        TInk ink;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                const DWORD p = pixels_[y * Width() + x];
                const int gray = (((p >> 16) & 0xFF) * 11 + ((p >> 8) & 0xFF) * 16 + (p & 0xFF) * 5) / 32;
                if (gray >= 0x28)
                    continue;
                ink.Left = std::min(ink.Left, static_cast<int>(key_.left) + x);
                ink.Right = std::max(ink.Right, static_cast<int>(key_.left) + x);
                ink.Top = std::min(ink.Top, static_cast<int>(key_.top) + y);
                ink.Bottom = std::max(ink.Bottom, static_cast<int>(key_.top) + y);
            }
        return ink;
    }

private:
    int Width() const { return key_.right - key_.left; }
    int Height() const { return key_.bottom - key_.top; }

    RECT key_;
    TGdiObject bitmap_;
    const DWORD* pixels_ = nullptr;
    TMemoryDc dc_;
    HGDIOBJ selected_ = nullptr;
};

// The ink of the caption drawn by GDI at (content - text + 1) div 2 within the content area.
TInk ExpectedInk(const RECT& key, const RECT& content, HFONT font, const std::wstring& caption) {
    TCanvas canvas(key);
    const TSelection selected(canvas.Dc(), font);
    RECT text{0, 0, 0, 0};
    DrawTextW(canvas.Dc(), caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT | DT_TOP);
    const int left = content.left + (content.right - content.left - text.right + 1) / 2;
    const int top = content.top + (content.bottom - content.top - text.bottom + 1) / 2;
    RECT at{left, top, left + text.right, top + text.bottom};
    SetBkMode(canvas.Dc(), TRANSPARENT);
    SetTextColor(canvas.Dc(), RGB(0, 0, 0));
    DrawTextW(canvas.Dc(), caption.c_str(), static_cast<int>(caption.size()), &at,
              DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
    return canvas.Ink();
}

} // namespace

int main() {
    // Visual styles, where Wine's prefix has them on; the classic face always.
    const TTheme theme(OpenThemeData(nullptr, L"BUTTON"));
    std::printf("faces: classic%s\n", theme ? ", themed" : " (no theme opens)");
    for (const TControlSpec* spec : Layout::Controls) {
        if (spec->Kind != TKind::SpeedButton)
            continue;
        const RECT rect{spec->Place.Left, spec->Place.Top, spec->Place.Left + spec->Place.Width,
                        spec->Place.Top + spec->Place.Height};
        for (const bool themed : {false, true}) {
            if (themed && !theme)
                continue;
            const HTHEME face = themed ? theme.get() : nullptr;
            TSpeedButton key;
            // At 96 dpi: its place and font as the layout gives them.
            key.Scale(*spec, TDpi());
            key.SetCaption(Widen(spec->Caption));
            TCanvas painted(rect);
            key.Paint(painted.Dc(), TPaintContext{face});

            RECT content = rect;
            if (themed)
                GetThemeBackgroundContentRect(face, painted.Dc(), BP_PUSHBUTTON, PBS_NORMAL, &rect, &content);
            else
                InflateRect(&content, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
            const TFont font = CreateLayoutFont(spec->Font, TDpi());
            const TInk expected = ExpectedInk(rect, content, font.get(), Widen(spec->Caption));
            const TInk ink = painted.Ink();
            Check(expected.Right >= 0 && ink == expected,
                  std::string(spec->Name) + (themed ? " (themed)" : " (classic)") +
                      ": the caption's ink is " + ink.Text() + ", not " + expected.Text());
        }
    }
    if (failures)
        std::fprintf(stderr, "%d check(s) failed\n", failures);
    return failures ? 1 : 0;
}
