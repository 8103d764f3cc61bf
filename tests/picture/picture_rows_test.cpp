// TPicture, the form the window keeps its picture in, gives for every row and part of a row the very pixels
// DecodeJpeg gives: for the committed picture, and for pictures made here that push the conversion to its
// limits (noise that clamps, every edge) or take the 24-bit path (other samplings, grey).
#include "assets/embedded.h"
#include "ui/picture/JpegPicture.h"

#include <cstdint>
#include <cstdio> // jpeglib.h uses FILE and size_t without declaring them
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>

#include <gtest/gtest.h>

namespace {

constexpr int Width = 393, Height = 612;
using TBytes = std::vector<std::uint8_t>;

struct TKind {
    const char* Name;
    int Components;   // 3 for colour, 1 for grey
    int LumaSampling; // luma's factor both ways; chroma's is 1
    bool Progressive;
    int Quality;
    bool Planar; // whether TPicture keeps it as planes
};

// A picture of the window's size: random noise, whose sharp changes make the conversion clamp at both ends.
TBytes Encode(const TKind& kind) {
    std::mt19937 random(12345);
    std::vector<std::uint8_t> pixels(std::size_t{Width} * Height * static_cast<std::size_t>(kind.Components));
    for (std::uint8_t& p : pixels)
        p = random() % 3 == 0 ? static_cast<std::uint8_t>(random()) : (random() % 2 ? 0 : 255);

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = Width;
    info.image_height = Height;
    info.input_components = kind.Components;
    info.in_color_space = kind.Components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kind.Quality, TRUE);
    info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = kind.LumaSampling;
    if (kind.Progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = std::size_t{Width} * static_cast<std::size_t>(kind.Components);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = pixels.data() + stride * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    TBytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Rows and parts of rows: whole rows cross the converter's chunks; the parts start and end on even and odd
// pixels, at both edges.
void ExpectSamePixels(const TBytes& bytes, bool planar) {
    const TBitmap24 reference = DecodeJpeg(bytes, Width, Height);
    const TPicture picture = DecodeJpegPicture(bytes, Width, Height);
    ASSERT_EQ(picture.Width(), Width);
    ASSERT_EQ(picture.Height(), Height);
    EXPECT_EQ(picture.IsPlanar(), planar);

    struct TSpan {
        int Left, Count;
    };
    const TSpan spans[] = {{0, Width}, {0, 1}, {1, 1}, {Width - 1, 1}, {Width - 2, 2}, {5, 300}, {255, 2}};
    std::vector<std::uint32_t> row(Width);
    int differences = 0;
    for (int y = 0; y < Height; ++y)
        for (const TSpan& span : spans) {
            picture.ConvertRow(y, span.Left, span.Count, row.data());
            for (int i = 0; i < span.Count; ++i) {
                const std::uint8_t* p =
                    reference.Rgb.data() + (std::size_t(y) * Width + std::size_t(span.Left + i)) * 3;
                const std::uint32_t expected = 0xFF000000u | std::uint32_t{p[0]} << 16 | p[1] << 8 | p[2];
                if (row[std::size_t(i)] != expected && ++differences <= 5)
                    ADD_FAILURE() << "pixel (" << span.Left + i << ", " << y << ") is " << std::hex
                                  << row[std::size_t(i)] << ", DecodeJpeg gives " << expected;
            }
        }
    EXPECT_EQ(differences, 0);
}

TEST(PictureRows, TheCommittedPictureIsKeptAsPlanesWithDecodeJpegsPixels) {
    const auto bytes = BackgroundPicture();
    ExpectSamePixels(TBytes(bytes.begin(), bytes.end()), true);
}

class GeneratedPicture : public testing::TestWithParam<TKind> {};

TEST_P(GeneratedPicture, HasDecodeJpegsPixels) {
    ExpectSamePixels(Encode(GetParam()), GetParam().Planar);
}

const TKind Kinds[] = {
    {"noise_420_low_quality", 3, 2, false, 30, true},
    {"noise_420_high_quality", 3, 2, false, 98, true},
    {"noise_420_progressive", 3, 2, true, 75, true},
    {"noise_444", 3, 1, false, 75, false},
    {"grey", 1, 1, false, 75, false},
};

INSTANTIATE_TEST_SUITE_P(PictureRows, GeneratedPicture, testing::ValuesIn(Kinds),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
