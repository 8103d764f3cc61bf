#pragma once
// Number texts with a decimal comma, written and read the same way whatever
// the process locale says.

#include <string>
#include <string_view>

inline constexpr char DecimalComma = ',';

// The general format with 15 significant digits: the exact decimal product
// for every product the generator can draw.
std::string FormatDecimal(double x);

// Digits, DecimalComma, digits (one or more of each, any length) -> the
// nearest 8-byte float, ties to even; a value beyond the largest float gives
// infinity, one below the smallest gives 0.
// Any other text gives a quiet NaN: empty, no comma, two commas, a comma first
// or last, signs, spaces, letters, an exponent. Reads only the given text.
double ParseDecimal(std::string_view text);
