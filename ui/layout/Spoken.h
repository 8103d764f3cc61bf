// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader is given of the window, written once for the Qt and the Win32 window alike: the name
// of each control as it should be heard, which controls only decorate and are not offered at all, the order
// in which a reader meets the controls, and which labels announce themselves when they change. What the
// window shows is not touched: these are the names behind the captions.

#include "ui/layout/Layout.h"

#include <array>
#include <string>
#include <string_view>

namespace Spoken {

// The multiplication sign and the equals sign of the exercise row, as words.
inline constexpr const char* Sign = "умножить на";
inline constexpr const char* Equals = "равно";

// A number text as it is heard: each comma as the comma key's own name between spaces, so that no speech
// engine's rules can swallow it. "3,10" gives "3 запятая 10", "73," gives "73 запятая", "" gives "".
std::string Number(std::string_view text);

// The name a reader hears for a control that now shows caption (UTF-8): the factors and the answer as
// numbers, the second factor with "равно" for its " = ", the sign as "умножить на", the comma and backspace
// keys by what they do; every other control by its caption.
std::string Name(const TControlSpec& control, std::string_view caption);

// A new exercise as it is announced when it appears: "3,50" and "2,3" give "3 запятая 50 умножить на 2
// запятая 3"; before the first exercise, with both texts empty, "".
std::string Exercise(std::string_view pr1Text, std::string_view pr2Text);

// The exercise row as it reads before an answer is typed, as one sentence: its labels' names in reading
// order, the second factor with "равно" for its " = ". "3,50" and "2,3" give "3 запятая 50 умножить на 2
// запятая 3 равно"; before the first exercise, with both texts empty, "".
std::string ExerciseRow(std::string_view pr1Text, std::string_view pr2Text);

// The background picture and the exercise frame: nothing to read, and not offered to readers at all, so that
// a reader's mouse review finds the control under the pointer.
bool IsDecoration(const TControlSpec& control);

// The answer and the verdict: a reader is told each new non-empty text the moment it appears, without the
// pupil moving there. While empty they are not offered, so that an empty line is not read.
bool IsAnnounced(const TControlSpec& control);

// The exercise row (first factor, sign, second factor, answer), read as one line: each of its controls is
// given to readers at its own left and width but at the first factor's top and height, since the sign's
// taller label stands higher than the digits beside it.
bool IsOnExerciseRow(const TControlSpec& control);

// Every control but the decorations, in the order a reader meets them: from top to bottom and, within a row,
// from left to right, whatever the stacking order.
extern const std::array<const TControlSpec*, Layout::Controls.size() - 2> ReadingOrder;

// The layout's control of that name, or nullptr.
const TControlSpec* Find(std::string_view name);

} // namespace Spoken
