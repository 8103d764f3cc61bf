// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TImage.h"

#include "ui/layout/FaultText.h"
#include "ui/picture/JpegPicture.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

void TImage::SetPicture(std::span<const std::uint8_t> jpeg, int width, int height) {
    jpeg_ = jpeg;
    width_ = width;
    height_ = height;
    dib_.reset();
    state_ = TState::psNotDecoded;
    SetShownSize(width, height);
}

void TImage::Scale(const TControlSpec& spec, const TDpi& dpi) {
    TControl::Scale(spec, dpi);
    SetShownSize(dpi.Scale(width_), dpi.Scale(height_));
}

void TImage::SetShownSize(int width, int height) {
    if (width == shownWidth_ && height == shownHeight_)
        return;
    shownWidth_ = width;
    shownHeight_ = height;
    // Decoded again rather than kept at both sizes: a change of DPI is rare, the memory is held for good.
    dib_.reset();
    if (state_ == TState::psDecoded)
        state_ = TState::psNotDecoded;
    SetBounds(Left(), Top(), width, height);
}

namespace {

// A top-down 24-bit DIB section of that size, and its bits.
TBitmap CreateDib(int width, int height, void*& bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    TBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib)
        throw std::runtime_error(FaultText::NoMemoryForPicture);
    return dib;
}

// The picture at another size, through GDI's smooth filter (HALFTONE averages the source pixels that each
// target pixel covers; it needs its brush origin set after the mode).
TBitmap Scaled(HBITMAP picture, int width, int height, int toWidth, int toHeight) {
    void* bits = nullptr;
    TBitmap scaled = CreateDib(toWidth, toHeight, bits);
    const TMemoryDc from(CreateCompatibleDC(nullptr)), to(CreateCompatibleDC(nullptr));
    if (!from || !to)
        throw std::runtime_error(FaultText::NoMemoryForPicture);
    const TSelection source(from.get(), picture), target(to.get(), scaled.get());
    SetStretchBltMode(to.get(), HALFTONE);
    SetBrushOrgEx(to.get(), 0, 0, nullptr);
    if (!StretchBlt(to.get(), 0, 0, toWidth, toHeight, from.get(), 0, 0, width, height, SRCCOPY))
        throw std::runtime_error(FaultText::PictureNotScaled);
    GdiFlush();
    return scaled;
}

} // namespace

void TImage::Decode() {
    try {
        const TBitmap24 picture = DecodeJpeg(jpeg_, width_, height_);
        void* bits = nullptr;
        TBitmap dib = CreateDib(picture.Width, picture.Height, bits); // top-down, as decoded
        // DIB rows are blue, green, red and padded to 4 bytes.
        const std::size_t stride = (static_cast<std::size_t>(picture.Width) * 3 + 3) & ~std::size_t{3};
        for (int y = 0; y < picture.Height; ++y) {
            const std::uint8_t* from = picture.Rgb.data() + static_cast<std::size_t>(y) * picture.Width * 3;
            auto* to = static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(y) * stride;
            for (int x = 0; x < picture.Width; ++x, from += 3, to += 3) {
                to[0] = from[2];
                to[1] = from[1];
                to[2] = from[0];
            }
        }
        GdiFlush();
        if (shownWidth_ != picture.Width || shownHeight_ != picture.Height)
            dib = Scaled(dib.get(), picture.Width, picture.Height, shownWidth_, shownHeight_);
        dib_ = std::move(dib);
        state_ = TState::psDecoded;
    } catch (const std::exception& fault) {
        // Marked failed first, so later paints neither decode again nor report again.
        state_ = TState::psFailed;
        fault_ = std::string(FaultText::PictureNotShown) + fault.what();
    }
}

void TImage::Paint(HDC dc, const TPaintContext&) {
    if (state_ == TState::psNotDecoded)
        Decode();
    RECT exposed = {};
    GetClipBox(dc, &exposed);
    const RECT picture{Left(), Top(), Left() + shownWidth_, Top() + shownHeight_};
    RECT shown = {};
    if (!IntersectRect(&shown, &exposed, &picture))
        return;
    if (state_ != TState::psDecoded) {
        FillSolid(dc, shown, clWhite);
        return;
    }
    const TMemoryDc source(CreateCompatibleDC(dc));
    const TSelection selected(source.get(), dib_.get());
    BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, source.get(),
           shown.left - Left(), shown.top - Top(), SRCCOPY);
}
