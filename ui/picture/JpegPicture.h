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

class TPictureError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// Decodes at full size into 24-bit colour with libjpeg's default decompression settings. Throws TPictureError
// with a clear message for damaged or truncated data, or a picture whose size is not expectedWidth x
// expectedHeight (checked from the header, before any pixel buffer is allocated). Never exits the process,
// leaks nothing.
TBitmap24 DecodeJpeg(std::span<const std::uint8_t> bytes, int expectedWidth, int expectedHeight);

// The planes of a 4:2:0 picture as jpeg_read_raw_data writes them: rows padded to whole blocks, the chroma
// planes half size both ways.
struct TPlanes420 {
    std::size_t LumaStride = 0, ChromaStride = 0;
    std::vector<std::uint8_t> Y, Cb, Cr;
};

// A decoded picture in the form it is kept in for painting. A 4:2:0 YCbCr JPEG (the usual kind, ours among
// them) is kept as libjpeg's planes before upsampling, half the memory of 24-bit colour, and each row is
// upsampled and converted when it is painted, by the arithmetic of libjpeg's default decompression, so the
// pixels are the very ones DecodeJpeg gives. Any other kind of JPEG is kept as its 24-bit bitmap.
class TPicture {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsPlanar() const { return !planes_.Y.empty(); }

    // Pixels left .. left + count - 1 of row y as 0xFFRRGGBB. The range must lie inside the picture.
    void ConvertRow(int y, int left, int count, std::uint32_t* out) const;

private:
    friend TPicture DecodeJpegPicture(std::span<const std::uint8_t>, int, int);
    void ConvertPlanarRow(int y, int left, int count, std::uint32_t* out) const;

    int width_ = 0, height_ = 0;
    TBitmap24 rgb_;
    TPlanes420 planes_;
};

// DecodeJpeg's checks and errors, with the result kept as a TPicture.
TPicture DecodeJpegPicture(std::span<const std::uint8_t> bytes, int expectedWidth, int expectedHeight);
