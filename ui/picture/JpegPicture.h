// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// A decoded picture: rows top-down, 3 bytes a pixel (R, G, B), no padding.
struct TBitmap24 {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgb;
};

// What is wrong with a picture, in Russian (UTF-8) as the window's fault box shows it; where libjpeg found
// the fault, its own English words on it follow.
class TPictureError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// Decodes at full size into 24-bit colour with libjpeg's default decompression settings. Throws TPictureError
// with a clear message for damaged or truncated data, or a picture whose size is not expectedWidth x
// expectedHeight (checked from the header, before any pixel buffer is allocated). Never exits the process,
// leaks nothing.
TBitmap24 DecodeJpeg(std::span<const std::uint8_t> bytes, int expectedWidth, int expectedHeight);
