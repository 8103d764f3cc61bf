// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A slow, independent writer of the 15-digit decimal-comma format, built on
// exact whole-number arithmetic. The fuzzers hold the engine's fast writer to
// it on every input, so it shares no code with the engine.

#include <cstdint>
#include <string>

// The 18 leading digits of a finite, non-zero x and its decimal exponent E:
// |x| * 10^(18-E), rounded first to a 64-bit binary significand and then to
// a whole number, both ties-to-even.
struct TLeadingDigits {
    std::uint64_t Digits = 0; // 10^17 <= Digits < 10^18
    int E = 0;                // 10^(E-1) <= |x| < 10^E
};
TLeadingDigits ReferenceLeadingDigits(double x);

std::string ReferenceFormatDecimal(double x);
