// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TLabel.h"

#include "ui/win/Fonts.h"
#include "ui/win/TextMetrics.h"

#include <utility>

void TLabel::SetCaption(const std::wstring& caption) {
    if (caption == caption_)
        return;
    std::wstring before = std::exchange(caption_, caption);
    Changed();
    if (OnCaptionChange)
        OnCaptionChange(before);
}

void TLabel::SetFont(TFont font) {
    font_ = std::move(font);
    Changed();
}

void TLabel::Scale(const TControlSpec& spec, const TDpi& dpi) {
    TControl::Scale(spec, dpi);
    SetFont(CreateLayoutFont(spec.Font, dpi));
}

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    Changed();
}

void TLabel::SetTransparent(bool on) {
    transparent_ = on;
    Changed();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Changed();
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    Changed();
}

void TLabel::SetFontColor(TColor color) {
    if (color == fontColor_)
        return;
    fontColor_ = color;
    Changed();
}

void TLabel::Changed() {
    Invalidate();
    Measure(); // repaints the new rectangle where the size changes
}

void TLabel::Measure() {
    if (!autoSize_ || !font_)
        return;
    const SIZE size = MeasureCaption(font_.get(), caption_);
    SetBounds(Left(), Top(), size.cx, size.cy); // keeps the left edge
}

void TLabel::Paint(HDC dc, const TPaintContext&) {
    RECT rect = BoundsRect();
    if (!transparent_)
        FillSolid(dc, rect, color_);
    if (caption_.empty())
        return;
    const TSelection selected(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(fontColor_));
    // No caption holds an ampersand, so drawing it as it stands changes nothing and keeps the Qt window's
    // reading. DrawTextW clips to the rectangle; a centred line wider than it loses equal parts at both ends.
    const UINT align = alignment_ == TAlignment::taCenter ? DT_CENTER : DT_LEFT;
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &rect,
              align | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS);
}
