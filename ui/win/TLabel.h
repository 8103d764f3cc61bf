// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A text label that measures itself the way the layout was made for: a self-sizing label is exactly as wide
// as the advance of its longest line and (ascent + descent) x lines high, keeps its left edge, and has its
// new size as soon as the caption setter returns. Transparent labels draw only their glyphs; opaque ones fill
// their rectangle first.

#include "ui/win/Gdi.h"
#include "ui/win/TControl.h"

#include <functional>
#include <string>

class TLabel : public TControl {
public:
    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    // Told after each change of the caption, with the caption it replaced; not for a caption set again.
    std::function<void(const std::wstring& before)> OnCaptionChange;

    // The label's own font; measured again at once where the label sizes itself.
    void SetFont(TFont font);
    HFONT Font() const { return font_.get(); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TColor Color() const { return color_; } // the fill of an opaque label
    void SetColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

    // The place and the font.
    void Scale(const TControlSpec& spec, const TDpi& dpi) override;

    void Paint(HDC dc, const TPaintContext& context) override;

private:
    void Measure();
    void Changed();

    std::wstring caption_;
    TFont font_;
    bool autoSize_ = false;
    bool transparent_ = true;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TColor color_ = clWhite;
    TColor fontColor_ = clWindowText;
};
