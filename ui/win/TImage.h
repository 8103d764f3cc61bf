// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background picture, drawn from the control's top-left corner at the picture's own size in layout
// units: 1:1 at 96 dpi, scaled to the window's DPI above it. The JPEG is decoded at the first paint into a
// 24-bit DIB, scaled once with a smooth filter where the DPI asks for another size, and held until the size
// changes; every paint copies only the exposed part. A picture that cannot be decoded leaves white and is
// reported once.

#include "ui/win/Gdi.h"
#include "ui/win/TControl.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

class TImage : public TControl {
public:
    // The JPEG and its own size; shown at that size until SetShownSize.
    void SetPicture(std::span<const std::uint8_t> jpeg, int width, int height);
    // The size in pixels at which the picture is shown (its own size at the window's DPI); the control takes
    // it, and the next paint decodes and scales the picture again.
    void SetShownSize(int width, int height);

    // The place, and the picture's own size at the DPI as the size it is shown at.
    void Scale(const TControlSpec& spec, const TDpi& dpi) override;

    void Paint(HDC dc, const TPaintContext& context) override;

    // The message of a failed decoding, once; empty otherwise. The form reports it after the paint.
    std::string TakeFault() { return std::exchange(fault_, {}); }

private:
    enum class TState { psNotDecoded, psDecoded, psFailed };
    void Decode();

    std::span<const std::uint8_t> jpeg_;
    int width_ = 0, height_ = 0;           // the picture's own
    int shownWidth_ = 0, shownHeight_ = 0; // on screen
    TState state_ = TState::psNotDecoded;
    TBitmap dib_; // at the shown size
    std::string fault_;
};
