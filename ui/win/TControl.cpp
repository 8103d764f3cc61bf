// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TControl.h"

void TControl::Scale(const TControlSpec& spec, const TDpi& dpi) {
    SetBounds(dpi.Scale(spec.Place));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const RECT bounds{left, top, left + width, top + height};
    if (EqualRect(&bounds, &rect_))
        return;
    Invalidate();
    rect_ = bounds;
    Invalidate();
}

void TControl::Invalidate() const {
    if (owner_ && !IsRectEmpty(&rect_))
        InvalidateRect(owner_, &rect_, FALSE);
}
