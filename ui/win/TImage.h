// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background picture, drawn 1:1 from the control's top-left corner at the picture's own size. The JPEG is
// decoded once, at the first paint, into a 24-bit DIB held for the window's life; every paint copies only the
// exposed part. A picture that cannot be decoded leaves white and is reported once.

#include "ui/win/Gdi.h"
#include "ui/win/TControl.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

class TImage : public TControl {
public:
    void SetPicture(std::span<const std::uint8_t> jpeg, int width, int height);

    void Paint(HDC dc, const TPaintContext& context) override;

    // The message of a failed decoding, once; empty otherwise. The form reports it after the paint.
    std::string TakeFault() { return std::exchange(fault_, {}); }

private:
    enum class TState { psNotDecoded, psDecoded, psFailed };
    void Decode();

    std::span<const std::uint8_t> jpeg_;
    int width_ = 0, height_ = 0;
    TState state_ = TState::psNotDecoded;
    TBitmap dib_;
    std::string fault_;
};
