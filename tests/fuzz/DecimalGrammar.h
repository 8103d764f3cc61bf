// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a number text back by the grammar of the 15-digit decimal-comma
// format: the plain form, the exponent form, "0", "INF", "-INF" and "NAN".
// The fuzzers use it to hold every text of the engine to that grammar.

#include <optional>
#include <string>
#include <string_view>

enum class TNumberKind { nkZero, nkFinite, nkInfinite, nkNotANumber };

struct TFormattedNumber {
    TNumberKind Kind = TNumberKind::nkZero;
    bool Negative = false;
    std::string Digits; // d1...dk for a finite value: 1 to 15 digits, d1 and dk not "0"
    int E = 0;          // the value is 0.d1...dk * 10^E
    bool operator==(const TFormattedNumber&) const = default;
};

// Empty when the text breaks the grammar in any way, including a form that
// does not belong to its E (1E14 instead of 100000000000000).
std::optional<TFormattedNumber> ReadFormatted(std::string_view text);

// The same value in the C locale's notation ("-0.25E3"), for std::from_chars.
std::string ToPointNotation(const TFormattedNumber& number);
