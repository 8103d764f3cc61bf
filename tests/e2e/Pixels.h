// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Counting what a grabbed piece of the screen shows.

#include "tests/lib/InkColumns.h"

#include <QImage>
#include <QRect>

#include <functional>

inline bool SameColour(QRgb a, QRgb b) {
    return (a | 0xFF000000) == (b | 0xFF000000);
}

inline int CountPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += SameColour(image.pixel(x, y), colour);
    return n;
}

// Text ink: the row's labels are black on the white picture; the frame's grey
// line is lighter than this.
inline bool Dark(QRgb p) {
    return qGray(p) < 100;
}

inline int InkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Dark(image.pixel(x, y));
    return n;
}

// Leftmost / rightmost column holding ink, -1 for none.
inline int InkLeftEdge(const QImage& image) {
    const QList<int> ink = InkColumns(image, image.rect(), Dark);
    return ink.isEmpty() ? -1 : ink.first();
}

inline int InkRightEdge(const QImage& image) {
    const QList<int> ink = InkColumns(image, image.rect(), Dark);
    return ink.isEmpty() ? -1 : ink.last();
}

// The smallest rectangle within `area` holding every pixel that `wanted` accepts; null for none.
inline QRect BoxOf(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& wanted) {
    QRect box;
    const QRect within = area & image.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (wanted(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}
