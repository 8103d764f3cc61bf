// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/win/TImage.h"

#include "ui/layout/FaultText.h"
#include "ui/picture/JpegPicture.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>

// Keeps a JPEG and shows it through a 24-bit DIB that is made when first painted. SetPicture drops
// the old DIB and resets the state, so the next Paint calls Decode, which ends as decoded or
// failed; either state stops further attempts until SetPicture is called again. The span refers to
// the caller's bytes without copying them, so they must stay alive until that decoding.
void TImage::SetPicture(std::span<const std::uint8_t> jpeg, int width, int height) {
    jpeg_ = jpeg;
    width_ = width;
    height_ = height;
    dib_.reset();
    state_ = TState::psNotDecoded;
    // The control takes the picture's own size.
    SetBounds(Left(), Top(), width, height);
}

void TImage::Decode() {
    try {
        const TBitmap24 picture = DecodeJpeg(jpeg_, width_, height_);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = picture.Width;
        info.bmiHeader.biHeight = -picture.Height; // top-down, as decoded
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        TBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        // Rounds the row up to a multiple of 4: a width of 5 gives 15 bytes, and (15 + 3) with its
        // two low bits cleared is 16.
        if (!dib)
            throw std::runtime_error(FaultText::NoMemoryForPicture);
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
        // Stored only once every row is written, so a throw above leaves dib_ empty and Paint
        // never copies a partial picture.
        dib_ = std::move(dib);
        state_ = TState::psDecoded;
    } catch (const std::exception& fault) {
        // Marked failed first, so later paints neither decode again nor report again.
        state_ = TState::psFailed;
        fault_ = std::string(FaultText::PictureNotShown) + fault.what();
    }
}

// Decoding comes before the clip test, so even a paint that misses the picture triggers it.
void TImage::Paint(HDC dc, const TPaintContext&) {
    if (state_ == TState::psNotDecoded)
        Decode();
    RECT exposed = {};
    GetClipBox(dc, &exposed);
    const RECT picture{Left(), Top(), Left() + width_, Top() + height_};
    RECT shown = {};
    if (!IntersectRect(&shown, &exposed, &picture))
        return;
    if (state_ != TState::psDecoded) {
        FillSolid(dc, shown, clWhite);
        return;
    }
    const TMemoryDc source(CreateCompatibleDC(dc));
    const TSelection selected(source.get(), dib_.get());
    // The source offset is relative to the control: with Left() at 10 and the exposed part
    // starting at 50, copying starts at the picture's column 40.
    BitBlt(dc, shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top, source.get(),
           shown.left - Left(), shown.top - Top(), SRCCOPY);
}
