// Writes MAINICON: one 32 x 32 image in the standard 16-colour palette (4 bits per pixel) with a 1-bit AND
// mask. It shows a multiplication written in columns, 2,5 x 3 = 7,5, on a white card, so that a pupil reads
// it as multiplying decimal fractions.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int Side = 32;

// '.' is transparent; the other letters name a colour of the standard palette.
constexpr std::array<std::string_view, Side> Art{
    "...BBBBBBBBBBBBBBBBBBBBBBBBBB...", ".BBWWWWWWWWWWWWWWWWWWWWWWWWWWBB.",
    ".BWWWWWWWWWWWWWWWWWWWWWWWWWWWWB.", "BWWWWWWWWWWWWWWKKKWWWWWKKKKKWWWB",
    "BWWWWWWWWWWWWWKWWWKWWWWKWWWWWWWB", "BWWWWWWWWWWWWWWWWWKWWWWKKKKWWWWB",
    "BWWWWWWWWWWWWWWWWKWWWWWWWWWKWWWB", "BWWWWWWWWWWWWWWWKWWWWWWWWWWKWWWB",
    "BWWWWWWWWWWWWWWKWWWWKKWKWWWKWWWB", "BWWWWWWWWWWWWWKKKKKWWKWWKKKWWWWB",
    "BWWWWWWWWWWWWWWWWWWWKWWWWWWWWWWB", "BWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWB",
    "BWWWRRWWWRRWWWWWWWWWWWWWKKKWWWWB", "BWWWRRRWRRRWWWWWWWWWWWWKWWWKWWWB",
    "BWWWWRRRRRWWWWWWWWWWWWWWWWWKWWWB", "BWWWWWRRRWWWWWWWWWWWWWWWWKKWWWWB",
    "BWWWWRRRRRWWWWWWWWWWWWWWWWWKWWWB", "BWWWRRRWRRRWWWWWWWWWWWWKWWWKWWWB",
    "BWWWRRWWWRRWWWWWWWWWWWWWKKKWWWWB", "BWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWB",
    "BWWWKKKKKKKKKKKKKKKKKKKKKKKKWWWB", "BWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWB",
    "BWWWWWWWWWWWWWKKKKKWWWWKKKKKWWWB", "BWWWWWWWWWWWWWWWWWKWWWWKWWWWWWWB",
    "BWWWWWWWWWWWWWWWWKWWWWWKKKKWWWWB", "BWWWWWWWWWWWWWWWKWWWWWWWWWWKWWWB",
    "BWWWWWWWWWWWWWWKWWWWWWWWWWWKWWWB", "BWWWWWWWWWWWWWWKWWWWKKWKWWWKWWWB",
    "BWWWWWWWWWWWWWWKWWWWWKWWKKKWWWWB", ".BWWWWWWWWWWWWWWWWWWKWWWWWWWWWB.",
    ".BBWWWWWWWWWWWWWWWWWWWWWWWWWWBB.", "...BBBBBBBBBBBBBBBBBBBBBBBBBB...",
};

// The standard 16-colour palette in its usual order, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> Palette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

int PaletteIndex(char letter) {
    switch (letter) {
    case 'K':
        return 0; // black
    case 'R':
        return 9; // red
    case 'B':
        return 12; // blue
    case 'W':
        return 15; // white
    default:
        return 0; // transparent: black under a set mask bit leaves the screen as it is
    }
}

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, unsigned value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::vector<std::uint8_t> IconFile() {
    constexpr unsigned colourStride = Side / 2, maskStride = Side / 8; // both already a multiple of 4 bytes
    constexpr unsigned headerSize = 40, imageSize = headerSize + 16 * 4 + (colourStride + maskStride) * Side;
    constexpr unsigned imageOffset = 6 + 16;

    std::vector<std::uint8_t> out;
    Put16(out, 0); // icon directory: reserved, type 1 (icon), one image
    Put16(out, 1);
    Put16(out, 1);
    out.push_back(Side); // directory entry: width, height, colour count, reserved
    out.push_back(Side);
    out.push_back(16);
    out.push_back(0);
    Put16(out, 1); // planes
    Put16(out, 4); // bits per pixel
    Put32(out, imageSize);
    Put32(out, imageOffset);

    Put32(out, headerSize); // BITMAPINFOHEADER; the height counts the colour bitmap and the mask
    Put32(out, Side);
    Put32(out, 2 * Side);
    Put16(out, 1);
    Put16(out, 4);
    Put32(out, 0); // BI_RGB
    Put32(out, (colourStride + maskStride) * Side);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 16);
    Put32(out, 0);
    for (std::uint32_t colour : Palette) { // B, G, R, reserved
        out.push_back(static_cast<std::uint8_t>(colour));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        out.push_back(0);
    }
    for (int y = Side - 1; y >= 0; --y) // rows bottom-up, two pixels a byte, the left one in the high nibble
        for (int x = 0; x < Side; x += 2)
            out.push_back(
                static_cast<std::uint8_t>(PaletteIndex(Art[y][x]) << 4 | PaletteIndex(Art[y][x + 1])));
    for (int y = Side - 1; y >= 0; --y) // mask rows bottom-up, a set bit is transparent
        for (int x = 0; x < Side; x += 8) {
            unsigned bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = bits << 1 | (Art[y][x + i] == '.' ? 1u : 0u);
            out.push_back(static_cast<std::uint8_t>(bits));
        }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
        return 2;
    }
    const std::vector<std::uint8_t> bytes = IconFile();
    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
