// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owners for the GDI and theme handles the window creates, and a guard that puts back what a device context
// held before SelectObject: each handle is freed on every path, so the handle counts stay flat.

#include "ui/layout/Layout.h"

#include <windows.h>
// After windows.h, which it needs.
#include <uxtheme.h>

#include <memory>
#include <type_traits>

struct TGdiObjectDelete {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <class THandle> using TGdiOwner = std::unique_ptr<std::remove_pointer_t<THandle>, TGdiObjectDelete>;
using TFont = TGdiOwner<HFONT>;
using TBrush = TGdiOwner<HBRUSH>;
using TPen = TGdiOwner<HPEN>;
using TRegion = TGdiOwner<HRGN>;
using TBitmap = TGdiOwner<HBITMAP>;

struct TDcDelete {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
// A memory DC. Whatever is selected into it must outlive it, or be put back first (TSelection).
using TMemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, TDcDelete>;

struct TThemeClose {
    void operator()(HTHEME theme) const { CloseThemeData(theme); }
};
using TTheme = std::unique_ptr<std::remove_pointer_t<HTHEME>, TThemeClose>;

// Selects an object into a DC and selects the previous one back when it goes out of scope.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~TSelection() { SelectObject(dc_, old_); }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Saves a DC's state (clip region, origin, colours) and restores it when it goes out of scope.
class TSavedDc {
public:
    explicit TSavedDc(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
    ~TSavedDc() { RestoreDC(dc_, saved_); }
    TSavedDc(const TSavedDc&) = delete;
    TSavedDc& operator=(const TSavedDc&) = delete;

private:
    HDC dc_;
    int saved_;
};

// The layout's 0xRRGGBB as GDI's 0x00BBGGRR.
inline COLORREF ToColorRef(TColor colour) {
    return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

inline void FillSolid(HDC dc, const RECT& rect, TColor colour) {
    const TBrush brush(CreateSolidBrush(ToColorRef(colour)));
    FillRect(dc, &rect, brush.get());
}

// BeginPaint and EndPaint on every path, so that the update region is validated even after a fault.
class TPaint {
public:
    explicit TPaint(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~TPaint() { EndPaint(window_, &paint_); }
    TPaint(const TPaint&) = delete;
    TPaint& operator=(const TPaint&) = delete;
    HDC Dc() const { return dc_; }
    const RECT& Area() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_ = {};
    HDC dc_;
};
