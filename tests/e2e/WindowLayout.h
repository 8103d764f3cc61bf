// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The places of tests/lib/Places.h as Qt's points and rectangles, in window pixels; the window itself opens
// at WindowOrigin.

#include "tests/lib/Places.h"

#include <QPoint>
#include <QRect>

#include <cmath>

#include <string_view>
#include <vector>

constexpr QRect ToQRect(const Places::TRect& r) {
    return {r.Left, r.Top, r.Width, r.Height};
}

inline constexpr QPoint WindowOrigin{Places::WindowLeft, Places::WindowTop};
inline constexpr QSize WindowSize{Places::WindowWidth, Places::WindowHeight};

struct TKey {
    std::string_view Caption;
    QRect Rect;
};

// The fifteen keys, in the layout's order.
inline const std::vector<TKey>& Keys() {
    static const std::vector<TKey> keys = [] {
        std::vector<TKey> k;
        for (const Places::TControl& c : Places::Controls)
            if (Places::IsKey(c))
                k.push_back({c.Caption, ToQRect(c.Place)});
        return k;
    }();
    return keys;
}

inline TKey Key(std::string_view caption) {
    return {caption, ToQRect(Places::Key(caption).Place)};
}

inline QRect PlaceOf(std::string_view name) {
    return ToQRect(Places::Control(name).Place);
}

inline constexpr QRect ExerciseRow = ToQRect(Places::ExerciseRow);
inline constexpr QRect RowFarRight = ToQRect(Places::RowFarRight);
inline constexpr QRect VerdictLine = ToQRect(Places::VerdictLine);
inline constexpr QRect VerdictInside = ToQRect(Places::VerdictInside);
inline constexpr QPoint BarePicture{Places::BareX, Places::BareY};
inline constexpr QRect ExerciseLabels = ToQRect(Places::ExerciseLabels);
// The heading band "Тавролин", the grey frame around the exercise row and the keypad's title "выбор ответа"
// (measured to its caption; this is its layout size).
inline const QRect HeadingBand = PlaceOf("Label1");
inline const QRect Frame = PlaceOf("Shape5");
inline const QRect KeypadTitle = PlaceOf("Label7");

// The layout at a DPI, as both programs scale it: every coordinate times dpi / 96, rounded to the nearest
// pixel, halves up, and a rectangle by its edges, not its size, as Qt lays a widget onto device pixels.
struct TScaled {
    int Dpi;
    int operator()(int units) const { return static_cast<int>(std::floor(units * Dpi / 96.0 + 0.5)); }
    QRect operator()(const QRect& r) const {
        return QRect(QPoint((*this)(r.left()), (*this)(r.top())),
                     QPoint((*this)(r.left() + r.width()) - 1, (*this)(r.top() + r.height()) - 1));
    }
    QSize operator()(QSize size) const { return {(*this)(size.width()), (*this)(size.height())}; }
    // The pixel that holds the centre of a layout pixel.
    QPoint Centre(QPoint p) const {
        return {static_cast<int>(std::floor((p.x() + 0.5) * Dpi / 96.0)),
                static_cast<int>(std::floor((p.y() + 0.5) * Dpi / 96.0))};
    }
};
