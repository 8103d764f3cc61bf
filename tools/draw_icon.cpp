// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's icon: a white card with a blue edge on which a multiplication of decimal fractions is
// written in columns, 2,5 x 3 = 7,5, so that a pupil reads it as multiplying decimals at every size.
//   draw_icon ico FILE        MAINICON: one 32 x 32 image, standard 16-colour palette, 1-bit AND mask
//   draw_icon svg FILE        the scalable icon, plain SVG 1.1 with the digits as stroked paths
//   draw_icon png SIZE FILE   one PNG for the desktop's icon theme
// Each size is drawn for its own pixel grid: 16 and 22 px are pixel art that leaves out the product, 32 px
// is MAINICON itself, and the larger sizes paint the scalable drawing with strokes snapped to whole pixels.
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using TArt = std::span<const std::string_view>;

// '.' is transparent; the other letters name a colour of the standard palette.
// clang-format off
constexpr std::array<std::string_view, 32> Art32{
    "...BBBBBBBBBBBBBBBBBBBBBBBBBB...",
    ".BBWWWWWWWWWWWWWWWWWWWWWWWWWWBB.",
    ".BWWWWWWWWWWWWWWWWWWWWWWWWWWWWB.",
    "BWWWWWWWWWWWWWWKKKWWWWWKKKKKWWWB",
    "BWWWWWWWWWWWWWKWWWKWWWWKWWWWWWWB",
    "BWWWWWWWWWWWWWWWWWKWWWWKKKKWWWWB",
    "BWWWWWWWWWWWWWWWWKWWWWWWWWWKWWWB",
    "BWWWWWWWWWWWWWWWKWWWWWWWWWWKWWWB",
    "BWWWWWWWWWWWWWWKWWWWKKWKWWWKWWWB",
    "BWWWWWWWWWWWWWKKKKKWWKWWKKKWWWWB",
    "BWWWWWWWWWWWWWWWWWWWKWWWWWWWWWWB",
    "BWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWB",
    "BWWWRRWWWRRWWWWWWWWWWWWWKKKWWWWB",
    "BWWWRRRWRRRWWWWWWWWWWWWKWWWKWWWB",
    "BWWWWRRRRRWWWWWWWWWWWWWWWWWKWWWB",
    "BWWWWWRRRWWWWWWWWWWWWWWWWKKWWWWB",
    "BWWWWRRRRRWWWWWWWWWWWWWWWWWKWWWB",
    "BWWWRRRWRRRWWWWWWWWWWWWKWWWKWWWB",
    "BWWWRRWWWRRWWWWWWWWWWWWWKKKWWWWB",
    "BWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWB",
    "BWWWKKKKKKKKKKKKKKKKKKKKKKKKWWWB",
    "BWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWB",
    "BWWWWWWWWWWWWWKKKKKWWWWKKKKKWWWB",
    "BWWWWWWWWWWWWWWWWWKWWWWKWWWWWWWB",
    "BWWWWWWWWWWWWWWWWKWWWWWKKKKWWWWB",
    "BWWWWWWWWWWWWWWWKWWWWWWWWWWKWWWB",
    "BWWWWWWWWWWWWWWKWWWWWWWWWWWKWWWB",
    "BWWWWWWWWWWWWWWKWWWWKKWKWWWKWWWB",
    "BWWWWWWWWWWWWWWKWWWWWKWWKKKWWWWB",
    ".BWWWWWWWWWWWWWWWWWWKWWWWWWWWWB.",
    ".BBWWWWWWWWWWWWWWWWWWWWWWWWWWBB.",
    "...BBBBBBBBBBBBBBBBBBBBBBBBBB...",
};

// 2,5 over x3 in the same 5 x 7 digits, with a smaller sign; no room for the rule and the product.
constexpr std::array<std::string_view, 22> Art22{
    "..BBBBBBBBBBBBBBBBBB..",
    ".BWWWWWWWWWWWWWWWWWWB.",
    "BWWWWWWWWWWWWWWWWWWWWB",
    "BWWWWKKKWWWWWKKKKKWWWB",
    "BWWWKWWWKWWWWKWWWWWWWB",
    "BWWWWWWWKWWWWKKKKWWWWB",
    "BWWWWWWKWWWWWWWWWKWWWB",
    "BWWWWWKWWWWWWWWWWKWWWB",
    "BWWWWKWWWWKKWKWWWKWWWB",
    "BWWWKKKKKWWKWWKKKWWWWB",
    "BWWWWWWWWWKWWWWWWWWWWB",
    "BWWWWWWWWWWWWWWWWWWWWB",
    "BWWWWWWWWWWWWWKKKWWWWB",
    "BWWWRWWWRWWWWKWWWKWWWB",
    "BWWWRRWRRWWWWWWWWKWWWB",
    "BWWWWRRRWWWWWWWKKWWWWB",
    "BWWWRRWRRWWWWWWWWKWWWB",
    "BWWWRWWWRWWWWKWWWKWWWB",
    "BWWWWWWWWWWWWWKKKWWWWB",
    "BWWWWWWWWWWWWWWWWWWWWB",
    ".BWWWWWWWWWWWWWWWWWWB.",
    "..BBBBBBBBBBBBBBBBBB..",
};

// 2,5 over x3 in 3 x 5 digits.
constexpr std::array<std::string_view, 16> Art16{
    ".BBBBBBBBBBBBBB.",
    "BWWWWWWWWWWWWWWB",
    "BWWKKKWWWKKKWWWB",
    "BWWWWKWWWKWWWWWB",
    "BWWKKKWWWKKKWWWB",
    "BWWKWWWWWWWKWWWB",
    "BWWKKKWKWKKKWWWB",
    "BWWWWWKWWWWWWWWB",
    "BWWWWWWWWKKKWWWB",
    "BWWRWRWWWWWKWWWB",
    "BWWWRWWWWWKKWWWB",
    "BWWRWRWWWWWKWWWB",
    "BWWWWWWWWKKKWWWB",
    "BWWWWWWWWWWWWWWB",
    "BWWWWWWWWWWWWWWB",
    ".BBBBBBBBBBBBBB.",
};
// clang-format on

// The standard 16-colour palette in its usual order, as 0xRRGGBB.
constexpr std::array<std::uint32_t, 16> Palette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
constexpr int Black = 0, Red = 9, Blue = 12, White = 15;

int PaletteIndex(char letter) {
    switch (letter) {
    case 'K':
        return Black;
    case 'R':
        return Red;
    case 'B':
        return Blue;
    case 'W':
        return White;
    default:
        return Black; // transparent: black under a set mask bit leaves the screen as it is
    }
}

// The scalable drawing, in the 32-unit grid of MAINICON: a line through pixel centres there.
struct TStroke {
    int Colour;
    double Width;
    std::vector<std::array<double, 2>> Points;
};

// A digit's centre line in its 5 x 7 cell, whose top-left pixel centre is (0, 0).
std::vector<std::array<double, 2>> Digit(char digit) {
    switch (digit) {
    case '2':
        return {{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}};
    case '3':
        return {{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {2, 3},
                {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}};
    case '5':
        return {{4, 0}, {0, 0}, {0, 2}, {3, 2}, {4, 3}, {4, 5}, {3, 6}, {1, 6}, {0, 5}};
    default: // '7'
        return {{0, 0}, {4, 0}, {4, 1}, {1, 4}, {1, 6}};
    }
}

std::vector<TStroke> Drawing() {
    std::vector<TStroke> strokes;
    const auto text = [&](double left, double top, std::string_view digits) {
        for (char c : digits) {
            if (c == ',') { // a short tail below the line, in the column between the digits
                strokes.push_back(
                    {Black, 1.4, {{left + 1, top + 5.2}, {left + 1, top + 6}, {left, top + 7}}});
                left += 3;
                continue;
            }
            TStroke digit{Black, 1, Digit(c)};
            for (auto& point : digit.Points)
                point = {point[0] + left, point[1] + top};
            strokes.push_back(std::move(digit));
            left += 6;
        }
    };
    text(14.5, 3.5, "2,5");
    strokes.push_back({Red, 1.6, {{4.5, 12.5}, {10.5, 18.5}}});
    strokes.push_back({Red, 1.6, {{10.5, 12.5}, {4.5, 18.5}}});
    text(23.5, 12.5, "3");
    strokes.push_back({Black, 1, {{4, 20.5}, {28, 20.5}}});
    text(14.5, 22.5, "7,5");
    return strokes;
}

// The card: its edge runs through the outermost pixels, with rounded corners.
constexpr double CardEdge = 0.5, CardSide = 31, CardRadius = 3.5;

std::string Hex(int colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(Palette[colour]));
    return text;
}

std::string Svg() {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"128\" height=\"128\" "
           "viewBox=\"0 0 32 32\">\n"
        << "  <rect x=\"" << CardEdge << "\" y=\"" << CardEdge << "\" width=\"" << CardSide << "\" height=\""
        << CardSide << "\" rx=\"" << CardRadius << "\" fill=\"" << Hex(White) << "\" stroke=\"" << Hex(Blue)
        << "\" stroke-width=\"1\"/>\n"
        << "  <g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const TStroke& stroke : Drawing()) {
        out << "    <polyline stroke=\"" << Hex(stroke.Colour) << "\" stroke-width=\"" << stroke.Width
            << "\" points=\"";
        for (std::size_t i = 0; i < stroke.Points.size(); ++i)
            out << (i ? " " : "") << stroke.Points[i][0] << ',' << stroke.Points[i][1];
        out << "\"/>\n";
    }
    out << "  </g>\n</svg>\n";
    return out.str();
}

QColor Colour(int index) {
    return QColor::fromRgb(Palette[index]);
}

QImage PixelArt(TArt art) {
    const int side = static_cast<int>(art.size());
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, art[y][x] == '.' ? 0u : 0xFF000000u | Palette[PaletteIndex(art[y][x])]);
    return image;
}

// The scalable drawing at `side` pixels. A stroke is widened to whole pixels and its centre line moved onto
// the pixel grid that width needs, so that the upright strokes stay sharp.
QImage Painted(int side) {
    const double scale = side / 32.0;
    const auto snap = [&](double v, double width) {
        const double offset = static_cast<int>(width) % 2 ? 0.5 : 0;
        return std::floor(v * scale - offset + 0.5) + offset;
    };
    const auto pixels = [&](double width) { return std::max(1.0, std::round(width * scale)); };

    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double edge = pixels(1);
    painter.setPen(QPen(Colour(Blue), edge));
    painter.setBrush(Colour(White));
    const double inset = edge / 2;
    painter.drawRoundedRect(QRectF(inset, inset, side - edge, side - edge), CardRadius * scale,
                            CardRadius * scale);
    for (const TStroke& stroke : Drawing()) {
        const double width = pixels(stroke.Width);
        painter.setPen(QPen(Colour(stroke.Colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        QPainterPath path;
        for (std::size_t i = 0; i < stroke.Points.size(); ++i) {
            const QPointF point(snap(stroke.Points[i][0], width), snap(stroke.Points[i][1], width));
            i ? path.lineTo(point) : path.moveTo(point);
        }
        painter.drawPath(path);
    }
    return image;
}

QImage Png(int side) {
    switch (side) {
    case 16:
        return PixelArt(Art16);
    case 22:
        return PixelArt(Art22);
    case 32:
        return PixelArt(Art32);
    default:
        return Painted(side);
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
    constexpr unsigned Side = 32;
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
        for (unsigned x = 0; x < Side; x += 2)
            out.push_back(
                static_cast<std::uint8_t>(PaletteIndex(Art32[y][x]) << 4 | PaletteIndex(Art32[y][x + 1])));
    for (int y = Side - 1; y >= 0; --y) // mask rows bottom-up, a set bit is transparent
        for (unsigned x = 0; x < Side; x += 8) {
            unsigned bits = 0;
            for (unsigned i = 0; i < 8; ++i)
                bits = bits << 1 | (Art32[y][x + i] == '.' ? 1u : 0u);
            out.push_back(static_cast<std::uint8_t>(bits));
        }
    return out;
}

bool WriteFile(const char* path, std::string_view bytes) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::perror(path);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view kind = argc > 1 ? argv[1] : "";
    if (kind == "ico" && argc == 3) {
        const std::vector<std::uint8_t> bytes = IconFile();
        return WriteFile(argv[2], {reinterpret_cast<const char*>(bytes.data()), bytes.size()}) ? 0 : 1;
    }
    if (kind == "svg" && argc == 3)
        return WriteFile(argv[2], Svg()) ? 0 : 1;
    if (kind == "png" && argc == 4) {
        const int side = std::atoi(argv[2]);
        if (side < 16 || side > 1024) {
            std::fprintf(stderr, "%s: no icon of %s pixels\n", argv[0], argv[2]);
            return 2;
        }
        if (!Png(side).save(argv[3], "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
            return 1;
        }
        return 0;
    }
    std::fprintf(stderr, "usage: %s ico FILE | svg FILE | png SIZE FILE\n", argv[0]);
    return 2;
}
