// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An independent reckoning of FormatDecimal's digits, for the fuzzers to hold
// the engine to. It shares no method with the engine: x87's `long double` has
// exactly the 64-bit significand of the leading-digits step, so |x| times or
// divided by an exactly representable power of ten, 10^0 to 10^27, is that
// step's first rounding done by the processor. That covers every float with
// 10^-10 <= |x| < 10^45 (E from -9 to 45); outside it there is no answer.

#include "tests/fuzz/DecimalGrammar.h"

#include <cstdint>
#include <optional>

// The 18 leading digits of x and its decimal exponent E: |x| * 10^(18-E)
// rounded first to a 64-bit significand and then to a whole number, both ties
// to even.
struct TLeadingDigits {
    std::uint64_t Digits = 0; // 10^17 <= Digits < 10^18
    int E = 0;                // 10^(E-1) <= |x| < 10^E
};
std::optional<TLeadingDigits> ReferenceLeadingDigits(double x);

// The number that FormatDecimal's text must read back as: 15 digits rounded
// by the 16th alone, trailing zeros dropped.
std::optional<TFormattedNumber> ReferenceNumber(double x);
