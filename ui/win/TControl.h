// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every windowless control shares: a rectangle in the form's client area, the form's window to
// repaint, and a way to paint itself. None is a window and none takes the focus; the form paints them in
// the layout's order and hit-tests them in the reverse order.

#include "ui/layout/Layout.h"
#include "ui/win/Dpi.h"

#include <windows.h>
// After windows.h, which it needs.
#include <uxtheme.h>

// What a control needs from the form while it paints.
struct TPaintContext {
    HTHEME ButtonTheme = nullptr; // null where visual styles are off
};

class TControl {
public:
    virtual ~TControl() = default;

    // The form's window, repainted wherever the control changes.
    void SetOwner(HWND owner) { owner_ = owner; }
    // Takes the place, and whatever else of its entry in the layout depends on the DPI, in the window's
    // pixels at that DPI; when the control is made and again whenever the window's DPI changes.
    virtual void Scale(const TControlSpec& spec, const TDpi& dpi);

    int Left() const { return rect_.left; }
    int Top() const { return rect_.top; }
    int Width() const { return rect_.right - rect_.left; }
    int Height() const { return rect_.bottom - rect_.top; }
    const RECT& BoundsRect() const { return rect_; }
    void SetLeft(int left) { SetBounds(left, rect_.top, Width(), Height()); }
    bool Contains(POINT point) const { return PtInRect(&rect_, point) != FALSE; }

    // Paints into a DC in the form's client coordinates, already clipped to this control's rectangle.
    virtual void Paint(HDC dc, const TPaintContext& context) = 0;

protected:
    // Moves or resizes; repaints the old and the new rectangle.
    void SetBounds(int left, int top, int width, int height);
    void SetBounds(const RECT& bounds) {
        SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    }
    void Invalidate() const;

private:
    HWND owner_ = nullptr;
    RECT rect_ = {};
};
