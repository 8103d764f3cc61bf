// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeJpeg on any bytes: no crash, no exit, no leak; it either throws
// TPictureError with a message or returns a whole 393 x 612 bitmap from data
// that really is a complete JPEG of that size.

#include "tests/fuzz/FuzzCheck.h"
#include "ui/picture/JpegPicture.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace {

constexpr int Width = 393, Height = 612;

struct TFrameSize {
    int Width, Height;
    std::size_t ScanStart; // just after the first SOS marker
};

// Walks the markers the way a decoder does (skipping stray bytes between
// them) to the first frame header, and on to the first scan.
std::optional<TFrameSize> FirstFrame(std::span<const std::uint8_t> d) {
    std::optional<TFrameSize> frame;
    std::size_t pos = 2;
    while (pos < d.size()) {
        while (pos < d.size() && d[pos] != 0xFF)
            ++pos;
        while (pos < d.size() && d[pos] == 0xFF)
            ++pos;
        if (pos >= d.size())
            return std::nullopt;
        const std::uint8_t marker = d[pos++];
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue; // stuffed byte, restart or TEM: no length follows
        if (marker == 0xD9)
            return std::nullopt;
        if (marker == 0xDA) {
            if (frame)
                frame->ScanStart = pos;
            return frame;
        }
        if (pos + 2 > d.size())
            return std::nullopt;
        const std::size_t length = (std::size_t{d[pos]} << 8) | d[pos + 1];
        const bool sof =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof && !frame) {
            if (pos + 7 > d.size())
                return std::nullopt;
            frame = TFrameSize{(d[pos + 5] << 8) | d[pos + 6], (d[pos + 3] << 8) | d[pos + 4], 0};
        }
        pos += length;
    }
    return std::nullopt;
}

bool HasEndMarkerAfter(std::span<const std::uint8_t> d, std::size_t from) {
    for (std::size_t i = from; i + 1 < d.size(); ++i)
        if (d[i] == 0xFF && d[i + 1] == 0xD9)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    TBitmap24 bitmap;
    try {
        bitmap = DecodeJpeg(bytes, Width, Height);
    } catch (const TPictureError& e) {
        FuzzCheck(std::string(e.what()).size() > 0, "TPictureError without a message");
        return 0;
    }
    // Anything else thrown escapes, terminates, and so counts as a finding.
    FuzzCheck(bitmap.Width == Width && bitmap.Height == Height &&
                  bitmap.Rgb.size() == std::size_t{Width} * Height * 3,
              "decoded bitmap is not a whole 393 x 612 x 3 bytes");
    FuzzCheck(size >= 2 && data[0] == 0xFF && data[1] == 0xD8, "decoded data that does not start with SOI");
    const auto frame = FirstFrame(bytes);
    FuzzCheck(frame.has_value(), "decoded data without a frame header before its first scan");
    if (frame->Width != Width || frame->Height != Height)
        FuzzFail("decoded a frame declared " + std::to_string(frame->Width) + " x " +
                 std::to_string(frame->Height));
    FuzzCheck(HasEndMarkerAfter(bytes, frame->ScanStart), "decoded data that ends before its EOI marker");
    return 0;
}
