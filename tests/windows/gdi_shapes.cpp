// SPDX-License-Identifier: GPL-3.0-or-later
// Writes out what GDI itself makes of the window's two rounded shapes, as pixel runs (PixelRuns.h), so that
// the Qt window can be compared with it: the window region of CreateRoundRectRgn and the frame that RoundRect
// draws with a 1-px solid pen and a hollow brush. With a file name it compares its output with that file
// instead.

#include "PixelRuns.h"
#include "Win32Handles.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr int ClientWidth = 393, ClientHeight = 612;

std::string RegionRuns() {
    const TGdiObject region(CreateRoundRectRgn(0, 0, ClientWidth, ClientHeight, 25, 25));
    return PixelRuns(ClientWidth, ClientHeight, [&](int x, int y) {
        return PtInRegion(static_cast<HRGN>(region.get()), x, y) != FALSE;
    });
}

// The pixels that the pen paints on white; every one of them must be the pen's own colour.
std::string FrameRuns(bool& onlyPenColour) {
    constexpr COLORREF gray = RGB(0x80, 0x80, 0x80); // the same as a COLORREF and as a 32-bit DIB pixel
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = ClientWidth;
    info.bmiHeader.biHeight = -ClientHeight; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const TGdiObject bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const TGdiObject pen(CreatePen(PS_SOLID, 1, gray));
    const TMemoryDc dc(CreateCompatibleDC(nullptr));
    SelectObject(dc.get(), bitmap.get());
    PatBlt(dc.get(), 0, 0, ClientWidth, ClientHeight, WHITENESS);
    SelectObject(dc.get(), pen.get());
    SelectObject(dc.get(), GetStockObject(NULL_BRUSH));
    RoundRect(dc.get(), 16, 120, 377, 175, 13, 13);
    GdiFlush();

    const auto* pixels = static_cast<const DWORD*>(bits);
    onlyPenColour = true;
    return PixelRuns(ClientWidth, ClientHeight, [&](int x, int y) {
        const DWORD pixel = pixels[y * ClientWidth + x] & 0xFFFFFF;
        onlyPenColour = onlyPenColour && (pixel == 0xFFFFFF || pixel == gray);
        return pixel != 0xFFFFFF;
    });
}

} // namespace

int main(int argc, char** argv) {
    bool onlyPenColour = false;
    const std::string output = "CreateRoundRectRgn(0, 0, 393, 612, 25, 25)\n" + RegionRuns() +
                               "RoundRect(16, 120, 377, 175, 13, 13)\n" + FrameRuns(onlyPenColour);
    if (!onlyPenColour) {
        std::cerr << "RoundRect painted pixels in a colour other than its pen's\n";
        return 1;
    }
    if (argc < 2) {
        _setmode(_fileno(stdout), _O_BINARY); // "\n" as written, so the fixture reads the same everywhere
        std::cout << output;
        return 0;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string committed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.is_open() || committed != output) {
        std::cerr << "GDI's shapes differ from " << argv[1] << "; GDI writes:\n" << output;
        return 1;
    }
    return 0;
}
