// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/ReferenceDigits.h"

#include <cmath>
#include <limits>
#include <string>

static_assert(std::numeric_limits<long double>::digits == 64, "the reference needs x87's 64-bit significand");

namespace {

// 5^27 < 2^64 < 5^28: 10^27 is the last power of ten that long double holds exactly.
constexpr int kExactPowers = 27;

// |x| * 10^p, rounded once to a 64-bit significand, ties to even (the
// processor's default rounding), for |p| <= 27.
long double Scaled(double x, int p) {
    long double power = 1;
    for (int i = 0; i < std::abs(p); ++i)
        power *= 10; // exact all the way
    const long double magnitude = std::fabs(static_cast<long double>(x));
    return p >= 0 ? magnitude * power : magnitude / power;
}

bool InRange(int E) {
    return std::abs(18 - E) <= kExactPowers;
}

} // namespace

std::optional<TLeadingDigits> ReferenceLeadingDigits(double x) {
    if (!std::isfinite(x) || x == 0)
        return std::nullopt;
    // E is the exponent that puts the scaled value in [10^17, 10^18).
    int E = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
    while (InRange(E) && Scaled(x, 18 - E) >= 1e18L)
        ++E;
    while (InRange(E) && Scaled(x, 18 - E) < 1e17L)
        --E;
    if (!InRange(E))
        return std::nullopt;
    auto digits = static_cast<std::uint64_t>(std::llrint(Scaled(x, 18 - E))); // ties to even
    if (digits == 1'000'000'000'000'000'000ULL) {
        digits /= 10;
        ++E;
    }
    return TLeadingDigits{digits, E};
}

std::optional<TFormattedNumber> ReferenceNumber(double x) {
    const auto lead = ReferenceLeadingDigits(x);
    if (!lead)
        return std::nullopt;
    TFormattedNumber n{TNumberKind::nkFinite, std::signbit(x), "", lead->E};
    const bool up = lead->Digits / 100 % 10 >= 5;
    n.Digits = std::to_string(lead->Digits / 1000 + (up ? 1 : 0));
    if (n.Digits.size() > 15) { // 999...9 carried into 10^15
        n.Digits = "1";
        ++n.E;
    }
    n.Digits.erase(n.Digits.find_last_not_of('0') + 1);
    return n;
}
