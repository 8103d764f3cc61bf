// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture/IconFile.h"

#include <cstddef>
#include <string>

namespace {

// Turns the first image of an icon file into ARGB pixels, checking the layout before relying on
// it. DecodeIcon reads through two TReader views, one over the whole file and one over the chosen
// image, so offsets in the second count from the bitmap header. Palette, colour rows and mask rows
// are located and size-checked first, then one pass combines them. A failed check goes through
// Fail, which throws, so no partial picture is returned.
[[noreturn]] void Fail(const std::string& what) {
    throw TPictureError("icon file is malformed: " + what);
}

// Little-endian reads that refuse to go past the end of the data.
class TReader {
public:
    explicit TReader(std::span<const std::uint8_t> bytes) : Bytes(bytes) {}

    std::uint32_t U16(std::size_t at) const { return Byte(at) | Byte(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::int32_t S32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    // The wider reads all come down to this one, so its bounds check covers them too.
    std::uint32_t Byte(std::size_t at) const {
        if (at >= Bytes.size())
            Fail("it ends early");
        return Bytes[at];
    }

private:
    std::span<const std::uint8_t> Bytes;
};

constexpr std::size_t DirectorySize = 6, EntrySize = 16, InfoHeaderSize = 40;
constexpr int MaxSide = 256;

} // namespace

TIconImage DecodeIcon(std::span<const std::uint8_t> icoBytes) {
    const TReader file(icoBytes);
    if (file.U16(0) != 0 || file.U16(2) != 1)
        Fail("no icon directory");
    if (file.U16(4) == 0)
        Fail("it holds no image");

    // The first directory entry: its bytes must lie wholly inside the file.
    const std::uint32_t imageSize = file.U32(DirectorySize + 8);
    const std::uint32_t imageOffset = file.U32(DirectorySize + 12);
    // The size is compared with the room left after the offset, because a 32-bit sum of the two
    // could wrap. The offset is tested first so that the subtraction cannot go below zero.
    if (imageOffset < DirectorySize + EntrySize || imageOffset > icoBytes.size() ||
        imageSize > icoBytes.size() - imageOffset)
        Fail("the image lies outside the file");
    const TReader image(icoBytes.subspan(imageOffset, imageSize));

    const std::uint32_t headerSize = image.U32(0);
    const std::int32_t width = image.S32(4);
    const std::int32_t doubledHeight = image.S32(8); // the colour bitmap and the mask, one above the other
    if (headerSize < InfoHeaderSize || headerSize > imageSize)
        Fail("no bitmap header");
    // A negative height, which marks a top-down bitmap, is refused here: the pixel loop relies on
    // bottom-up rows.
    if (width <= 0 || width > MaxSide || doubledHeight <= 0 || doubledHeight % 2 != 0 ||
        doubledHeight / 2 > MaxSide)
        Fail("the bitmap size is out of range");
    if (image.U16(12) != 1 || image.U16(14) != 4)
        Fail("the bitmap is not 4 bits per pixel");
    if (image.U32(16) != 0)
        Fail("the bitmap is compressed");
    // Zero stands for the full 16 colours that 4 bits can name.
    const std::uint32_t paletteSize = image.U32(32) == 0 ? 16 : image.U32(32);
    if (paletteSize > 16)
        Fail("the palette is larger than 16 colours");

    const int height = doubledHeight / 2;
    const std::size_t paletteAt = headerSize;
    // Rows are padded to whole 32-bit words: at width 33 the colours take 132 bits, so 20 bytes,
    // and the mask 33 bits, so 8 bytes.
    const std::size_t colourStride = (static_cast<std::size_t>(width) * 4 + 31) / 32 * 4;
    const std::size_t maskStride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t colourAt = paletteAt + paletteSize * 4;
    const std::size_t maskAt = colourAt + colourStride * static_cast<std::size_t>(height);
    if (maskAt + maskStride * static_cast<std::size_t>(height) > imageSize)
        Fail("the bitmap is larger than its image");

    std::uint32_t palette[16]{};
    for (std::uint32_t i = 0; i < paletteSize; ++i) // stored B, G, R, reserved
        palette[i] = 0xFF000000u | image.Byte(paletteAt + i * 4 + 2) << 16 |
                     image.Byte(paletteAt + i * 4 + 1) << 8 | image.Byte(paletteAt + i * 4);

    TIconImage result;
    result.Width = width;
    result.Height = height;
    result.Argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(height - 1 - y); // bitmaps are stored bottom-up
        for (int x = 0; x < width; ++x) {
            const auto column = static_cast<std::size_t>(x);
            const std::uint32_t pair = image.Byte(colourAt + row * colourStride + column / 2);
            // Two pixels share a byte, the left one in the high half: column 5 is the low half of
            // byte 2.
            const std::uint32_t index = column % 2 == 0 ? pair >> 4 : pair & 0x0F;
            if (index >= paletteSize)
                Fail("a pixel names a colour beyond the palette");
            // Mask bits run from the high end: column 10 is bit 5 of byte 1.
            const bool transparent =
                (image.Byte(maskAt + row * maskStride + column / 8) >> (7 - column % 8) & 1) != 0;
            result.Argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + column] =
                transparent ? 0u : palette[index];
        }
    }
    return result;
}
