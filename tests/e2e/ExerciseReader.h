// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the exercise on display off the screen. The answer label draws in the
// factor labels' own font, so a text typed on the keypad looks, pixel for
// pixel, like the same text in a factor label; the reader types candidates one
// character at a time and keeps the one whose look matches.

#include <string>

class Session;

struct TShownExercise {
    std::string Pr1Text, Pr2Text;
};

// Needs an empty answer and leaves it empty.
TShownExercise ReadExercise(Session& s);

// The exact product of two factor texts in shortest decimal-comma form
// ("3,50", "2,3" -> "8,05"; "12,0", "2,5" -> "30"), worked out in whole numbers.
std::string ProductText(const std::string& pr1, const std::string& pr2);
