// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text form in which the GDI shapes are committed and compared: one line per band of rows that share
// their runs of pixels, "y0-y1: x0-x1 x2-x3 ...", every bound inclusive; rows without pixels are left out.

#include <functional>
#include <sstream>
#include <string>

inline std::string PixelRuns(int width, int height, const std::function<bool(int x, int y)>& inside) {
    std::ostringstream out;
    std::string band;
    int bandTop = 0;
    auto endBand = [&](int y) {
        if (!band.empty())
            out << bandTop << '-' << y - 1 << ':' << band << '\n';
    };
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            if (!inside(x, y))
                continue;
            const int first = x;
            while (x + 1 < width && inside(x + 1, y))
                ++x;
            row += ' ' + std::to_string(first) + '-' + std::to_string(x);
        }
        if (y == 0 || row != band) {
            endBand(y);
            band = row;
            bandTop = y;
        }
    }
    endBand(height);
    return out.str();
}
