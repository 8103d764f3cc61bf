// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/picture/JpegPicture.h"

#include <cstdint>
#include <span>
#include <vector>

// A decoded icon image: 0xAARRGGBB, rows top-down; masked pixels are 0x00000000.
struct TIconImage {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Argb;
};

// Decodes the first image of an .ico file that holds an uncompressed 4-bits-per-pixel bitmap with its 1-bit
// AND mask (our MAINICON is one 32 x 32 such image). Throws TPictureError on anything malformed or of another
// kind.
TIconImage DecodeIcon(std::span<const std::uint8_t> icoBytes);
