// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where text or lines lie in a rendered or grabbed image: the columns that hold ink.

#include <QImage>
#include <QList>
#include <QRect>

// The columns within `area` that hold at least one pixel that `isInk` accepts, left to right.
inline QList<int> InkColumns(const QImage& image, const QRect& area, auto isInk) {
    QList<int> columns;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (isInk(image.pixel(x, y))) {
                columns << x;
                break;
            }
    return columns;
}
