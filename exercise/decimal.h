// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number texts with a decimal comma, written and read the same way whatever
// the process locale says.

#include <string>
#include <string_view>

inline constexpr char DecimalComma = ',';

// The general format with 15 significant digits, the same text on every
// compiler and processor: the exact |x| * 10^(18-E) (E the decimal exponent)
// is rounded to a 64-bit significand and then to an integer, both ties to
// even; those 18 digits are rounded to 15 by the 16th digit alone (5..9 up),
// and trailing zeros dropped. Plain layout for E from -3 to 15 ("0,0001",
// "12,345", "100"), otherwise "1,5E-5" / "1E15". Zero of either sign gives
// "0"; infinities "INF" and "-INF"; any NaN "NAN".
// For every product the generator can draw this is the exact decimal product
// in its shortest form.
std::string FormatDecimal(double x);

// Digits, DecimalComma, digits (one or more of each, any length) -> the
// nearest 8-byte float, ties to even; a value beyond the largest float gives
// infinity, one below the smallest gives 0.
// Any other text gives a quiet NaN: empty, no comma, two commas, a comma first
// or last, signs, spaces, letters, an exponent. Reads only the given text.
double ParseDecimal(std::string_view text);
