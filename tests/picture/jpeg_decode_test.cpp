// SPDX-License-Identifier: GPL-3.0-or-later
// DecodeJpeg on damaged, truncated and wrong-sized data: a TPictureError with a clear message, never an exit.
#include "assets/embedded.h"
#include "ui/picture/JpegPicture.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

namespace {

constexpr int Width = 393, Height = 612;
using TBytes = std::vector<std::uint8_t>;

TBytes Picture() {
    const auto bytes = BackgroundPicture();
    return {bytes.begin(), bytes.end()};
}

// The offset of the first marker 0xFF <code> after the SOI, so that a case names the segment it damages.
std::size_t MarkerAt(const TBytes& bytes, std::uint8_t code) {
    for (std::size_t i = 2; i + 1 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == code)
            return i;
    ADD_FAILURE() << "no marker 0xFF" << std::hex << int{code};
    return 0;
}
constexpr std::uint8_t SOF0 = 0xC0, DHT = 0xC4, DQT = 0xDB, SOS = 0xDA, EOI = 0xD9;

TBytes Truncated(std::size_t size) {
    TBytes bytes = Picture();
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

TBytes Patched(std::uint8_t marker, std::size_t offset, std::initializer_list<std::uint8_t> with) {
    TBytes bytes = Picture();
    std::copy(with.begin(), with.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(MarkerAt(bytes, marker) + offset));
    return bytes;
}

// The entropy-coded data starts after the SOS segment; its length field follows the marker.
std::size_t ScanDataAt(const TBytes& bytes) {
    const std::size_t sos = MarkerAt(bytes, SOS);
    return sos + 2 + (std::size_t{bytes[sos + 2]} << 8 | bytes[sos + 3]);
}

struct TDamage {
    const char* Name;
    std::function<TBytes()> Make;
    const char* Message; // a part of the error's text
};

void PrintTo(const TDamage& value, std::ostream* out) {
    *out << value.Name;
}

const TDamage Damages[] = {
    {"empty", [] { return TBytes{}; }, "пуст"},
    {"text, not a JPEG", [] { return TBytes{'h', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd'}; },
     "Not a JPEG file"},
    {"the icon file",
     [] {
         const auto icon = MainIconFile();
         return TBytes{icon.begin(), icon.end()};
     },
     "Not a JPEG file"},
    {"a lone SOI", [] { return Truncated(2); }, "повреждён"},
    {"truncated inside the quantisation tables", [] { return Truncated(100); }, "повреждён"},
    {"truncated at the start of the scan",
     [] {
         const TBytes whole = Picture();
         return Truncated(ScanDataAt(whole));
     },
     "Premature end of JPEG file"},
    {"truncated half-way through the scan", [] { return Truncated(Picture().size() / 2); },
     "Premature end of JPEG file"},
    {"truncated just before EOI", [] { return Truncated(Picture().size() - 2); },
     "Premature end of JPEG file"},
    {"EOI cut in half", [] { return Truncated(Picture().size() - 1); }, "повреждён"},
    {"SOI overwritten",
     [] {
         TBytes bytes = Picture();
         bytes[1] = 0x00;
         return bytes;
     },
     "Not a JPEG file"},
    {"SOF0 turned into a lossless frame", [] { return Patched(SOF0, 1, {0xC3}); }, "повреждён"},
    {"SOF0 with no components", [] { return Patched(SOF0, 9, {0x00}); }, "повреждён"},
    {"SOF0 with 12-bit samples", [] { return Patched(SOF0, 4, {12}); }, "повреждён"},
    {"DHT with a bogus table class", [] { return Patched(DHT, 4, {0x55}); }, "повреждён"},
    {"DQT with a bogus table number", [] { return Patched(DQT, 4, {0x07}); }, "повреждён"},
    {"SOS naming five components", [] { return Patched(SOS, 4, {0x05}); }, "повреждён"},
    {"SOS segment length too short",
     [] {
         return Patched(SOS, 2, {0x00, 0x02});
     },
     "повреждён"},
    {"a premature EOI inside the scan",
     [] {
         TBytes bytes = Picture();
         const std::size_t at = ScanDataAt(bytes) + 1000;
         bytes[at] = 0xFF;
         bytes[at + 1] = EOI;
         return bytes;
     },
     "повреждён"},
    {"a stray restart marker inside the scan",
     [] {
         TBytes bytes = Picture();
         const std::size_t at = ScanDataAt(bytes) + 3000;
         bytes[at] = 0xFF;
         bytes[at + 1] = 0xD3;
         return bytes;
     },
     "повреждён"},
    {"the scan replaced by zero bytes",
     [] {
         TBytes bytes = Picture();
         std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(ScanDataAt(bytes)), bytes.end(), 0);
         return bytes;
     },
     "повреждён"},
};

class DamagedJpeg : public testing::TestWithParam<TDamage> {};

TEST_P(DamagedJpeg, ThrowsAPictureErrorWithAClearMessage) {
    // Every kind of damage ends in TPictureError naming the fault, not in an exit or a grey picture.
    const TBytes bytes = GetParam().Make();
    try {
        DecodeJpeg(bytes, Width, Height);
        ADD_FAILURE() << "decoded without an error";
    } catch (const TPictureError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("рисунок JPEG"), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().Message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Picture, DamagedJpeg, testing::ValuesIn(Damages), [](const auto& info) {
    std::string name = info.param.Name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

TEST(JpegDecode, EveryTruncationThrows) {
    // Whatever byte the data stops at, the decoder reports it instead of filling the rest with grey.
    const TBytes whole = Picture();
    for (std::size_t size = 0; size < whole.size(); size += 97)
        EXPECT_THROW(DecodeJpeg(Truncated(size), Width, Height), TPictureError) << "size " << size;
}

struct TSizeCase {
    const char* Name;
    int ExpectedWidth, ExpectedHeight;
};

void PrintTo(const TSizeCase& value, std::ostream* out) {
    *out << value.Name;
}

const TSizeCase WrongSizes[] = {
    {"one column fewer", Width - 1, Height}, {"one row more", Width, Height + 1},
    {"turned on its side", Height, Width},   {"zero width", 0, Height},
    {"negative height", Width, -612},
};

class WrongSize : public testing::TestWithParam<TSizeCase> {};

TEST_P(WrongSize, ThrowsBeforeDecoding) {
    // A picture whose header gives another size than the caller expects is refused.
    EXPECT_THROW(DecodeJpeg(Picture(), GetParam().ExpectedWidth, GetParam().ExpectedHeight), TPictureError);
}

INSTANTIATE_TEST_SUITE_P(Picture, WrongSize, testing::ValuesIn(WrongSizes), [](const auto& info) {
    std::string name = info.param.Name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(JpegDecode, AHugeHeaderIsRefusedFromTheHeader) {
    // A header claiming 65000 x 65000 pixels (12 GB of RGB) is refused by its size, before any buffer is
    // allocated.
    const TBytes bytes = Patched(SOF0, 5, {0xFD, 0xE8, 0xFD, 0xE8});
    try {
        DecodeJpeg(bytes, Width, Height);
        FAIL() << "decoded without an error";
    } catch (const TPictureError& error) {
        EXPECT_STREQ(error.what(), "рисунок JPEG размером 65000 × 65000 точек, а нужен 393 × 612");
    }
}

TEST(JpegDecode, DecodesAgainAfterFailures) {
    // A failed decode leaves nothing behind that spoils the next one (the sanitizer build also checks for
    // leaks).
    for (int i = 0; i < 3; ++i) {
        EXPECT_THROW(DecodeJpeg(Truncated(5000), Width, Height), TPictureError);
        const TBitmap24 bitmap = DecodeJpeg(Picture(), Width, Height);
        EXPECT_EQ(bitmap.Rgb.size(), std::size_t{Width} * Height * 3);
    }
}

} // namespace
