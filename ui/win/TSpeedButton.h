// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button drawn by the form: the desktop's push-button face in its normal, hot or pressed state where
// visual styles are on, the classic raised or sunken face in the system's colours where they are off (the
// classic theme, high contrast). It never takes the focus. The form's key tracker tells it where the pointer
// and the left button are; it reports a click through OnClick.

#include "ui/win/Gdi.h"
#include "ui/win/TControl.h"

#include <functional>
#include <string>

// The push buttons' visual style for a window, or none where the program is shown without visual styles:
// then the keys draw the classic face.
TTheme OpenButtonTheme(HWND window);

class TSpeedButton : public TControl {
public:
    enum class TFace { fcNormal, fcHot, fcPressed };

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption) { caption_ = caption; }
    void SetFont(TFont font) { font_ = std::move(font); }
    HFONT Font() const { return font_.get(); }
    void SetFontColor(TColor color) { fontColor_ = color; }

    std::function<void()> OnClick;
    void Click() const {
        if (OnClick)
            OnClick();
    }

    // The mouse as the key tracker sees it: the pointer over this key, and the left button held after a press
    // on it.
    void SetHot(bool on) { hot_ = on; }
    void SetDown(bool on) { down_ = on; }
    bool Hot() const { return hot_; }
    bool Down() const { return down_; }
    // What the key shows; with visual styles off there is no hot face.
    TFace Face(bool themed) const;
    void Repaint() const { Invalidate(); }

    void Paint(HDC dc, const TPaintContext& context) override;

private:
    void PaintCaption(HDC dc, const RECT& content, int shift, COLORREF color) const;

    std::wstring caption_;
    TFont font_;
    TColor fontColor_ = clWindowText;
    bool hot_ = false, down_ = false;
};
