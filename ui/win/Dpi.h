// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Layout units into the window's pixels: the one place where the layout meets the window's DPI. The layout is
// made for 96 dpi; at another DPI every coordinate and length is multiplied by dpi / 96 and rounded to the
// nearest pixel, halves up. A rectangle's edges are rounded, not its size, which is how Qt lays a widget onto
// device pixels at a fractional scale: the band of 378 px at x 6 spans 8 to 479 at 120 dpi (472 px), not 473.

#include "ui/layout/Layout.h"

#include <windows.h>

class TDpi {
public:
    static constexpr int Standard = 96; // the layout's own

    constexpr TDpi() = default;
    constexpr explicit TDpi(int dpi) : dpi_(dpi > 0 ? dpi : Standard) {}

    constexpr int Value() const { return dpi_; }
    constexpr bool operator==(const TDpi&) const = default;

    // A coordinate or a length of the layout in pixels.
    constexpr int Scale(int units) const {
        // floor(units * dpi / 96 + 1/2), in integers.
        const long long twice = 2LL * units * dpi_ + Standard;
        const long long whole = twice / (2 * Standard);
        return static_cast<int>(twice % (2 * Standard) < 0 ? whole - 1 : whole);
    }
    // A place of the layout as the pixels it covers.
    constexpr RECT Scale(const TPlace& place) const {
        return {Scale(place.Left), Scale(place.Top), Scale(place.Left + place.Width),
                Scale(place.Top + place.Height)};
    }

private:
    int dpi_ = Standard;
};
