// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TShape.h"

#include "ui/win/Gdi.h"

#include <algorithm>

void TShape::Scale(const TControlSpec& spec, const TDpi& dpi) {
    TControl::Scale(spec, dpi);
    SetPenWidth(dpi.Scale(1));
    Invalidate();
}

int TShape::CornerEllipse() const {
    // The drawn rectangle is penWidth - 1 narrower and lower than the control.
    return std::max(0, std::min(Width(), Height()) - (penWidth_ - 1)) / 4;
}

void TShape::Paint(HDC dc, const TPaintContext&) {
    const TPen pen(CreatePen(PS_SOLID, penWidth_, ToColorRef(penColor_)));
    const TSelection penSelected(dc, pen.get());
    const TSelection brushSelected(dc, GetStockObject(HOLLOW_BRUSH));
    // It starts penWidth div 2 in from the top-left corner; RoundRect leaves out its right and bottom edges,
    // so for a 1-px pen the line runs along the control's outermost pixels.
    const int left = Left() + penWidth_ / 2, top = Top() + penWidth_ / 2;
    const int ellipse = CornerEllipse();
    RoundRect(dc, left, top, left + Width() - (penWidth_ - 1), top + Height() - (penWidth_ - 1), ellipse,
              ellipse);
}
