// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeIcon: the committed MAINICON, the layout of a 4-bpp icon bitmap, and malformed files.
#include "assets/embedded.h"
#include "ui/picture/IconFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

namespace {

using TBytes = std::vector<std::uint8_t>;

// Entries are 0xRRGGBB with the top byte clear, so a decoded ARGB pixel has to lose its alpha
// before it is looked up here.
constexpr std::array<std::uint32_t, 16> StandardPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

TEST(MainIcon, Is32By32InTheStandardPaletteWithAMask) {
    // MAINICON decodes to 32 x 32; every pixel is either masked out or opaque in one of the 16 standard
    // colours.
    const TIconImage icon = DecodeIcon(MainIconFile());
    ASSERT_EQ(icon.Width, 32);
    ASSERT_EQ(icon.Height, 32);
    ASSERT_EQ(icon.Argb.size(), 32u * 32u);
    std::set<std::uint32_t> colours;
    for (std::uint32_t pixel : icon.Argb) {
        // A masked pixel is zero in all four bytes, while opaque black is 0xFF000000, so skipping
        // zero does not skip the palette's black.
        if (pixel == 0)
            continue;
        ASSERT_EQ(pixel >> 24, 0xFFu) << std::hex << pixel;
        ASSERT_NE(std::find(StandardPalette.begin(), StandardPalette.end(), pixel & 0xFFFFFF),
                  StandardPalette.end())
            << std::hex << pixel;
        colours.insert(pixel);
    }
    EXPECT_GE(colours.size(), 3u) << "a picture, not a blank square";

    // A rounded card: the four corner pixels are masked out, its middle is opaque.
    const auto at = [&](int x, int y) { return icon.Argb[static_cast<std::size_t>(y * 32 + x)]; };
    for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{0, 0}, {31, 0}, {0, 31}, {31, 31}}})
        EXPECT_EQ(at(x, y), 0u) << x << ", " << y;
    // This square leaves a 3-px border on each side untested, where the rounded edge may be
    // masked. A non-zero alpha is enough here, as the loop above has already shown that each
    // non-zero pixel has alpha 0xFF.
    for (int y = 3; y < 29; ++y)
        for (int x = 3; x < 29; ++x)
            ASSERT_NE(at(x, y) >> 24, 0u) << x << ", " << y;
}

// A small .ico of one 4-bpp image, built field by field, so that a case can spoil one field.
struct TIconSpec {
    std::uint8_t Type = 1, Count = 1;
    // BuildIcon reads Indices and Masked at y * Width + x without a bounds check, so a case that
    // enlarges either dimension must also enlarge both vectors.
    int Width = 3, Height = 2;
    std::uint16_t BitCount = 4;
    std::uint32_t HeaderSize = 40, Compression = 0, PaletteSize = 4;
    // Added to the true offset and size of the image, so zero keeps the file valid and a case can
    // miss by a single byte in either direction.
    std::int64_t OffsetShift = 0, SizeShift = 0;
    std::vector<std::uint8_t> Indices{1, 2, 3, 0, 1, 2}; // top-down
    std::vector<bool> Masked{false, false, true, false, true, false};
};

// Appends the low bytes of the value, least significant first: 0x0102 in 2 bytes becomes 02 01.
// Higher bytes are dropped.
void Put(TBytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The bitmap is built before the directory because the directory entry states its size. The spec's
// header size, bit count and compression only change what the fields claim: the header written is
// 40 bytes long and the pixels stay 4-bpp.
TBytes BuildIcon(const TIconSpec& spec) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels take 12 bits, (12 + 31) / 32 * 4 = 4
    // bytes.
    const std::size_t colourStride = (static_cast<std::size_t>(spec.Width) * 4 + 31) / 32 * 4;
    const std::size_t maskStride = (static_cast<std::size_t>(spec.Width) + 31) / 32 * 4;
    TBytes image;
    Put(image, spec.HeaderSize, 4);
    Put(image, static_cast<std::uint32_t>(spec.Width), 4);
    // An icon's bitmap header counts the colour rows and the mask rows together, so 2 becomes 4;
    // the directory entry below holds the plain height.
    Put(image, static_cast<std::uint32_t>(spec.Height * 2), 4);
    Put(image, 1, 2);
    Put(image, spec.BitCount, 2);
    Put(image, spec.Compression, 4);
    Put(image, 0, 4); // image size, pixels per metre across and down
    Put(image, 0, 4);
    Put(image, 0, 4);
    Put(image, spec.PaletteSize, 4);
    Put(image, 0, 4);
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(spec.PaletteSize, 16); ++i) // palette: (i, 2i, 3i)
        Put(image, (i * 3) << 16 | (i * 2) << 8 | i, 4);                              // as B, G, R, 0
    const auto pixel = [&](int x, int y) { return static_cast<std::size_t>(y * spec.Width + x); };
    for (int y = spec.Height - 1; y >= 0; --y) {
        TBytes row(colourStride, 0);
        // Two pixels share a byte, hence the OR. Indices 1, 2, 3 of the top row give 0x12, 0x30
        // and two bytes of padding.
        for (int x = 0; x < spec.Width; ++x)
            row[static_cast<std::size_t>(x / 2)] |=
                static_cast<std::uint8_t>(spec.Indices[pixel(x, y)] << (x % 2 ? 0 : 4));
        image.insert(image.end(), row.begin(), row.end());
    }
    for (int y = spec.Height - 1; y >= 0; --y) {
        TBytes row(maskStride, 0);
        // The leftmost pixel is the highest bit: the top row, with only x = 2 masked, starts with
        // 0x20.
        for (int x = 0; x < spec.Width; ++x)
            if (spec.Masked[pixel(x, y)])
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        image.insert(image.end(), row.begin(), row.end());
    }

    TBytes file;
    Put(file, 0, 2);
    Put(file, spec.Type, 2);
    Put(file, spec.Count, 2);
    Put(file, static_cast<std::uint32_t>(spec.Width), 1);
    Put(file, static_cast<std::uint32_t>(spec.Height), 1);
    Put(file, 16, 1);
    Put(file, 0, 1);
    Put(file, 1, 2);
    Put(file, spec.BitCount, 2);
    // The sum is signed so that a negative shift subtracts. By default the image has 40 + 16 + 8 +
    // 8 = 72 bytes and ends exactly at the end of the 94-byte file, so a shift of 1 already passes
    // it.
    Put(file, static_cast<std::uint32_t>(static_cast<std::int64_t>(image.size()) + spec.SizeShift), 4);
    // The image follows the 6-byte file header and one 16-byte entry; a shift of -10 gives 12,
    // which is inside that entry.
    Put(file, static_cast<std::uint32_t>(22 + spec.OffsetShift), 4);
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

TEST(IconFile, ReadsRowsBottomUpTheHighNibbleFirstAndTheMask) {
    // A 3 x 2 image (odd width, padded rows) comes out top-down, left to right, masked pixels fully
    // transparent.
    const TIconImage icon = DecodeIcon(BuildIcon({}));
    ASSERT_EQ(icon.Width, 3);
    ASSERT_EQ(icon.Height, 2);
    // Index 2 gives (2, 4, 6) as blue, green, red, hence 0xFF060402. The third and fifth pixels
    // have indices 3 and 1 but are masked, so their colour is dropped too; the fourth is index 0,
    // opaque black.
    const std::vector<std::uint32_t> expected{0xFF030201, 0xFF060402, 0x00000000,
                                              0xFF000000, 0x00000000, 0xFF060402};
    EXPECT_EQ(icon.Argb, expected);
}

struct TMalformed {
    const char* Name;
    std::function<TBytes()> Make;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TMalformed& value, std::ostream* out) {
    *out << value.Name;
}

// Starts from the valid default spec, so the one change is what makes the decoder throw. The test
// of the default spec above guards that premise.
TBytes Spoiled(const std::function<void(TIconSpec&)>& change) {
    TIconSpec spec;
    change(spec);
    return BuildIcon(spec);
}

// The pixel beyond the palette is at index 4, that is (1, 1), which is masked by default: the
// decoder has to refuse a bad index even where the pixel would be transparent.
const TMalformed Malformed[] = {
    {"empty", [] { return TBytes{}; }},
    {"a cursor, not an icon", [] { return Spoiled([](TIconSpec& s) { s.Type = 2; }); }},
    {"no image", [] { return Spoiled([](TIconSpec& s) { s.Count = 0; }); }},
    {"image beyond the end", [] { return Spoiled([](TIconSpec& s) { s.OffsetShift = 1000; }); }},
    {"image inside the directory", [] { return Spoiled([](TIconSpec& s) { s.OffsetShift = -10; }); }},
    {"image size past the end", [] { return Spoiled([](TIconSpec& s) { s.SizeShift = 1; }); }},
    {"image size too small for the bitmap", [] { return Spoiled([](TIconSpec& s) { s.SizeShift = -1; }); }},
    {"bitmap header too short", [] { return Spoiled([](TIconSpec& s) { s.HeaderSize = 12; }); }},
    {"bitmap header longer than the image",
     [] { return Spoiled([](TIconSpec& s) { s.HeaderSize = 100000; }); }},
    {"8 bits per pixel", [] { return Spoiled([](TIconSpec& s) { s.BitCount = 8; }); }},
    {"run-length compressed", [] { return Spoiled([](TIconSpec& s) { s.Compression = 2; }); }},
    {"17 palette entries", [] { return Spoiled([](TIconSpec& s) { s.PaletteSize = 17; }); }},
    {"a pixel beyond the palette", [] { return Spoiled([](TIconSpec& s) { s.Indices[4] = 9; }); }},
    {"zero width",
     [] {
         return Spoiled([](TIconSpec& s) {
             // With no columns both strides are 0 and the rows add nothing, so the image is just
             // its header and palette.
             s.Width = 0;
             s.Indices.clear();
             s.Masked.clear();
         });
     }},
    {"a PNG image",
     [] {
         // The signature replaces the first 8 bytes of the image, the header size and width, while
         // the directory entry stays valid.
         TBytes bytes = BuildIcon({});
         const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
         std::copy(std::begin(png), std::end(png), bytes.begin() + 22);
         return bytes;
     }},
};

class MalformedIcon : public testing::TestWithParam<TMalformed> {};

TEST_P(MalformedIcon, Throws) {
    // Anything but a well-formed 4-bpp icon image is refused with TPictureError, never read out of bounds.
    EXPECT_THROW(DecodeIcon(GetParam().Make()), TPictureError);
}

INSTANTIATE_TEST_SUITE_P(Icon, MalformedIcon, testing::ValuesIn(Malformed), [](const auto& info) {
    std::string name = info.param.Name;
    // GoogleTest accepts only letters, digits and underscores here, and names must be unique, so
    // two cases may not differ in punctuation alone.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

TEST(IconFile, EveryTruncationOfMainIconThrows) {
    // Whatever byte the file stops at, the bounds checks catch it.
    const auto whole = MainIconFile();
    // Size 0 is included and the full size is not, since the whole file decodes. Losing just the
    // last byte must also throw, so this needs an icon whose image data runs to the end of the
    // file.
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_THROW(DecodeIcon(whole.first(size)), TPictureError) << "size " << size;
}

} // namespace
