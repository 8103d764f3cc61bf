// Turns the program's .ico into the PNG files of the hicolor icon theme.
// Larger sizes are whole multiples of the 32 x 32 original, scaled nearest-neighbour so the
// 16-colour pixel art stays sharp instead of being smeared by filtering.
#include "ui/picture/IconFile.h"

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the whole file in binary mode, so no byte is translated on the way; a path that cannot be
// opened throws, which main turns into exit status 1.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Argb holds the rows one after another without padding: in a 32-wide icon, pixel (3, 2) is
// element 2 * 32 + 3 = 67. Copying through scanLine leaves the stride of the image to Qt.
QImage ToQImage(const TIconImage& icon) {
    QImage image(icon.Width, icon.Height, QImage::Format_ARGB32);
    for (int y = 0; y < icon.Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < icon.Width; ++x)
            row[x] = icon.Argb[static_cast<std::size_t>(y) * icon.Width + x];
    }
    return image;
}

} // namespace

int main(int argc, char** argv) {
    // The program name, ICO, OUTDIR, NAME and at least one SIZE make five.
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s ICO OUTDIR NAME SIZE...\n"
                     "writes OUTDIR/SIZExSIZE/apps/NAME.png for each SIZE\n",
                     argv[0]);
        return 2;
    }
    try {
        const std::vector<std::uint8_t> bytes = ReadFile(argv[1]);
        const QImage original = ToQImage(DecodeIcon(bytes));
        const std::filesystem::path outDir = argv[2];
        const std::string name = argv[3];
        for (int i = 4; i < argc; ++i) {
            // A SIZE that is not a number makes stoi throw, which ends the run; PNGs already
            // written for earlier sizes stay.
            const int size = std::stoi(argv[i]);
            const std::string sizeDir = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path dir = outDir / sizeDir / "apps";
            // QImage::save does not create directories; ones that already exist are no error.
            std::filesystem::create_directories(dir);
            // Each size is scaled from the original, not from the previous result: 64 turns every
            // pixel of a 32 x 32 icon into a 2 x 2 block.
            const QImage scaled = original.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            const std::filesystem::path file = dir / (name + ".png");
            if (!scaled.save(QString::fromStdString(file.string()), "PNG"))
                throw std::runtime_error("cannot write " + file.string());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
