// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TSpeedButton.h"

#include "ui/win/TextMetrics.h"

#include <vssym32.h>

TTheme OpenButtonTheme(HWND window) {
    // A theme may open while the program is not themed (Windows 7's classic theme, high contrast): it is
    // the style's only where IsAppThemed says the program is drawn with it.
    return TTheme(IsAppThemed() ? OpenThemeData(window, L"BUTTON") : nullptr);
}

TSpeedButton::TFace TSpeedButton::Face(bool themed) const {
    if (down_)
        return TFace::fcPressed;
    return themed && hot_ ? TFace::fcHot : TFace::fcNormal;
}

void TSpeedButton::Paint(HDC dc, const TPaintContext& context) {
    const RECT rect = BoundsRect();
    const TFace face = Face(context.ButtonTheme != nullptr);
    if (HTHEME theme = context.ButtonTheme) {
        // The window's white goes under the face first, so rounded faces show white at their corners.
        FillSolid(dc, rect, Layout::FormColor);
        const int state = face == TFace::fcPressed ? PBS_PRESSED
                          : face == TFace::fcHot   ? PBS_HOT
                                                   : PBS_NORMAL;
        DrawThemeBackground(theme, dc, BP_PUSHBUTTON, state, &rect, nullptr);
        RECT content = rect;
        GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, state, &rect, &content);
        // The caption stays in place while the face is pressed.
        PaintCaption(dc, content, 0, ToColorRef(fontColor_));
        return;
    }
    // The system's own classic push button, filled with the button face's colour: in high contrast it takes
    // the scheme's colours, and so does a caption in the window text's colour, as the button's text.
    RECT content = rect;
    DrawFrameControl(dc, &content, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (face == TFace::fcPressed ? DFCS_PUSHED : 0));
    const COLORREF text = fontColor_ == clWindowText ? GetSysColor(COLOR_BTNTEXT) : ToColorRef(fontColor_);
    // The classic face sinks with its caption: one pixel right and one down.
    PaintCaption(dc, content, face == TFace::fcPressed ? 1 : 0, text);
}

void TSpeedButton::PaintCaption(HDC dc, const RECT& content, int shift, COLORREF color) const {
    const SIZE text = MeasureCaption(font_.get(), caption_);
    const int left = content.left + (content.right - content.left - text.cx + 1) / 2 + shift;
    const int top = content.top + (content.bottom - content.top - text.cy + 1) / 2 + shift;
    const TSelection selected(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT at{left, top, left + text.cx, top + text.cy};
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &at,
              DT_LEFT | DT_TOP | DT_NOPREFIX | DT_EXPANDTABS | DT_NOCLIP);
}
