// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame: a rounded rectangle through the outermost pixels of the control, in a solid pen, with a hollow
// brush, so that what lies beneath shows through.

#include "ui/win/TControl.h"

class TShape : public TControl {
public:
    void SetPenColor(TColor color) { penColor_ = color; }
    void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    // A quarter of the drawn rectangle's smaller side, rounded down.
    int CornerEllipse() const;

    // The place and the pen, the layout's 1 px at the DPI.
    void Scale(const TControlSpec& spec, const TDpi& dpi) override;

    void Paint(HDC dc, const TPaintContext& context) override;

private:
    TColor penColor_ = clGray;
    int penWidth_ = 1;
};
