// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window's background picture, a white card with a double blue rounded border, and writes it as the
// baseline JFIF that the program embeds: 393 x 612, YCbCr with 2 x 2 chroma subsampling, standard Huffman
// tables, quality 65, no restart markers.
#include <algorithm>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int Width = 393, Height = 612;
constexpr int Blue[3] = {0x5A, 0x8E, 0xD4};
constexpr double Stroke = 3, OuterRadius = 16.5;

// A rounded rectangle in continuous coordinates, pixel (x, y) covering [x, x + 1) x [y, y + 1).
struct TRoundRect {
    double Left, Top, Right, Bottom, Radius;

    bool Contains(double x, double y) const {
        if (x < Left || x > Right || y < Top || y > Bottom)
            return false;
        const double dx = x - std::clamp(x, Left + Radius, Right - Radius);
        const double dy = y - std::clamp(y, Top + Radius, Bottom - Radius);
        return dx * dx + dy * dy <= Radius * Radius;
    }
    TRoundRect Inset(double by) const { return {Left + by, Top + by, Right - by, Bottom - by, Radius - by}; }
};

// The front outline bounds columns 0-386 and rows 0-607, the back one columns 4-392 and rows 0-611; both
// share the top edge. Inner edges are concentric with the outer ones, so the inner radius is 16.5 - 3 = 13.5.
constexpr TRoundRect Front{0, 0, 387, 608, OuterRadius};
constexpr TRoundRect Back{4, 0, 393, 612, OuterRadius};

bool OnStroke(const TRoundRect& outline, double x, double y) {
    return outline.Contains(x, y) && !outline.Inset(Stroke).Contains(x, y);
}

// Share of the pixel that the two outlines cover, from a 16 x 16 grid of samples, so that the arcs are
// smooth; straight edges fall on pixel boundaries and stay crisp.
double Coverage(int x, int y) {
    constexpr int Samples = 16;
    int inside = 0;
    for (int j = 0; j < Samples; ++j)
        for (int i = 0; i < Samples; ++i) {
            const double sx = x + (i + 0.5) / Samples, sy = y + (j + 0.5) / Samples;
            if (OnStroke(Front, sx, sy) || OnStroke(Back, sx, sy))
                ++inside;
        }
    return static_cast<double>(inside) / (Samples * Samples);
}

std::vector<JSAMPLE> Draw() {
    std::vector<JSAMPLE> rgb(static_cast<std::size_t>(Width) * Height * 3);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const double c = Coverage(x, y);
            for (int k = 0; k < 3; ++k)
                rgb[(static_cast<std::size_t>(y) * Width + x) * 3 + k] =
                    static_cast<JSAMPLE>(255 - c * (255 - Blue[k]) + 0.5);
        }
    return rgb;
}

void WriteJpeg(const std::vector<JSAMPLE>& rgb, std::FILE* file) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors); // a tool: libjpeg's default of printing and exiting is what we want
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = Width;
    info.image_height = Height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are baseline JFIF in YCbCr, luma 2 x 2 against chroma 1 x 1, standard Huffman tables and
    // no restart markers; only the quality is ours.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 65, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<JSAMPLE*>(rgb.data()) + static_cast<std::size_t>(info.next_scanline) * Width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    const std::vector<JSAMPLE> rgb = Draw();
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    WriteJpeg(rgb, file);
    if (std::fclose(file) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
