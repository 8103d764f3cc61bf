// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where things are on the program's window, in window pixels, as its layout
// places them; the window itself opens at WindowOrigin.

#include <QPoint>
#include <QRect>

#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr QPoint WindowOrigin{120, 40};
inline constexpr QSize WindowSize{393, 612};

struct TKey {
    std::string_view Caption;
    QRect Rect;
};

inline constexpr TKey Keys[] = {
    {"Далее", {264, 192, 113, 33}}, {"Проверка", {16, 192, 113, 33}}, {"Выход", {264, 512, 113, 33}},
    {"7", {16, 392, 66, 33}},       {"8", {88, 392, 66, 33}},         {"9", {160, 392, 66, 33}},
    {"4", {16, 432, 66, 33}},       {"5", {88, 432, 66, 33}},         {"6", {160, 432, 66, 33}},
    {"1", {16, 472, 66, 33}},       {"2", {88, 472, 66, 33}},         {"3", {160, 472, 66, 33}},
    {"0", {16, 512, 66, 33}},       {",", {88, 512, 66, 33}},         {"BSpase", {160, 512, 66, 33}},
};

inline const TKey& Key(std::string_view caption) {
    for (const TKey& k : Keys)
        if (k.Caption == caption)
            return k;
    throw std::logic_error("no key captioned " + std::string(caption));
}

// Inside the grey frame around the exercise row (the frame's own line excluded).
inline constexpr QRect ExerciseRow{17, 121, 359, 53};
// The right end of that row: no exercise is wide enough to reach it, so only
// a long answer draws there.
inline constexpr QRect RowFarRight{300, 121, 76, 53};
// The verdict line between "Проверка" and "Далее".
inline constexpr QRect VerdictLine{128, 188, 137, 37};
// The same without its first and last column, which the buttons' edges share.
inline constexpr QRect VerdictInside{129, 188, 135, 37};
// A spot on the bare picture, between the action row and the keypad.
inline constexpr QPoint BarePicture{200, 300};
// The heading band "Тавролин", the grey frame around the exercise row and the
// keypad's title "выбор ответа" (measured to its caption; this is its layout size).
inline constexpr QRect HeadingBand{6, 25, 378, 27};
inline constexpr QRect Frame{16, 120, 361, 55};
inline constexpr QRect KeypadTitle{18, 352, 151, 33};
// Where the exercise row's labels can draw: the frame's inside, and above it the
// multiplication sign's label, which stands 27 px higher than the factors.
inline constexpr QRect ExerciseLabels{17, 98, 359, 76};
