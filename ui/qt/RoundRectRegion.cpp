// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt/RoundRectRegion.h"

#include <QRect>

#include <algorithm>
#include <cmath>

QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0)
        return {};
    ellipseWidth = std::min(ellipseWidth, width);
    ellipseHeight = std::min(ellipseHeight, height);
    if (ellipseWidth < 2 || ellipseHeight < 2)
        return QRegion(left, top, width, height);

    const double a = ellipseWidth / 2.0, b = ellipseHeight / 2.0;
    // Pixels cut from each end of row y of the top band (the bottom band mirrors it).
    auto inset = [&](int y) {
        const double dy = b - (y + 0.5);
        if (dy <= 0)
            return 0;
        const double dx = a * std::sqrt(std::max(0.0, 1.0 - (dy / b) * (dy / b)));
        // First pixel whose centre x + 0.5 lies at or right of the arc at a - dx.
        return static_cast<int>(std::ceil(a - dx - 0.5 - 1e-9));
    };

    QRegion region(left, top + ellipseHeight / 2, width, height - 2 * (ellipseHeight / 2));
    for (int y = 0; y < (ellipseHeight + 1) / 2; ++y) {
        const int cut = inset(y);
        if (width - 2 * cut <= 0)
            continue;
        region += QRect(left + cut, top + y, width - 2 * cut, 1);
        region += QRect(left + cut, bottom - 1 - y, width - 2 * cut, 1);
    }
    return region;
}
