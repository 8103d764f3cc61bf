#pragma once
// Number texts with a decimal comma, written and read the same way whatever
// the process locale says.

#include <string>
#include <string_view>

inline constexpr char DecimalComma = ',';

// The general format with 15 significant digits: the exact decimal product
// for every product the generator can draw.
std::string FormatDecimal(double x);

// Digits, DecimalComma, digits -> the nearest 8-byte float.
double ParseDecimal(std::string_view text);
