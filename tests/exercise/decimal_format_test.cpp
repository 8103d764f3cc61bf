// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/decimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The float with the bits of a 64-bit word: std::bit_cast where the library has it, as Emscripten's has
// not.
double FromBits(std::uint64_t bits) {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<double>(bits);
#else
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
#endif
}

struct TFormatCase {
    const char* tag;
    double value;
    const char* text;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

const TFormatCase kFormatCases[] = {
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"five", 5, "5"},
    {"ten", 10, "10"},
    {"ninety-nine", 99, "99"},
    {"hundred padded with zeros", 100, "100"},
    {"whole part and fraction", 12.345, "12,345"},
    {"half", 0.5, "0,5"},
    {"smallest product", 0.01, "0,01"},
    {"3,5 x 2,3 just below 8.05", 3.5 * 2.3, "8,05"},
    {"1,1 x 1,1 just above 1.21", 1.1 * 1.1, "1,21"},
    {"12,75 x 0,8 just above 10.2", 12.75 * 0.8, "10,2"},
    {"19,99 x 19,9 just below 397.801", 19.99 * 19.9, "397,801"},
    {"2,5 x 4,0 whole", 2.5 * 4.0, "10"},
    {"0,25 x 0,4 product below 1", 0.25 * 0.4, "0,1"},
    {"one third", 1.0 / 3.0, "0,333333333333333"},
    {"two thirds rounds up", 2.0 / 3.0, "0,666666666666667"},
    {"0.1 + 0.2", 0.1 + 0.2, "0,3"},
    {"largest below 1 carries through 15 digits", 1.0 - 0x1p-53, "1"},
    {"1E-4 still plain", 0.0001, "0,0001"},
    {"1E-5 exponent form", 0.00001, "1E-5"},
    {"1,5E-5", 0.000015, "1,5E-5"},
    {"fifteen nines in full", 999999999999999.0, "999999999999999"},
    {"1E15 exponent form", 1e15, "1E15"},
    {"whole part padded with zeros", 123000000000000.0, "123000000000000"},
    {"fifteen digits with comma", 12345678901234.5, "12345678901234,5"},
    {"1E-3 lowest plain exponent", 0.00123, "0,00123"},
    {"negative", -2.5, "-2,5"},
    {"negative exponent form", -0.0000001, "-1E-7"},
    {"16 nines carry into a new power of ten", 9999999999999998.0, "1E16"},
    {"carry out of d1 below 1E-3", std::nextafter(0.001, 0.0), "0,001"},
    // Its |x| * 10^(18-E) lies 0.27 below 10^18: 10^18 - 1/4 with a 64-bit significand, so n is 10^18.
    {"18 digits round up to 10^18", std::nextafter(1e153, 0.0), "1E153"},
    {"large", 1e300, "1E300"},
    {"largest float", std::numeric_limits<double>::max(), "1,79769313486232E308"},
    {"smallest normal", std::numeric_limits<double>::min(), "2,2250738585072E-308"},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
    {"negative largest", -std::numeric_limits<double>::max(), "-1,79769313486232E308"},
    {"2^64", 0x1p64, "1,84467440737096E19"},
    {"1E22 exact power", 1e22, "1E22"},
    {"1E23 nearest float", 1e23, "1E23"},
    {"infinity", kInf, "INF"},
    {"negative infinity", -kInf, "-INF"},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    {"negative not a number", -std::numeric_limits<double>::quiet_NaN(), "NAN"},
};

// Texts of chosen values: products, layouts by exponent, rounding and carries, extremes.
TEST(FormatDecimal, WritesTheTableOfValues) {
    for (const auto& c : kFormatCases)
        EXPECT_EQ(FormatDecimal(c.value), c.text) << c.tag;
}

// Where the 18 leading digits decide against correct rounding of the exact value.
const TFormatCase kEighteenDigitCases[] = {
    // Exactly ...123.125: ties to even would give ...12.
    {"exact tie at d16 rounds up", 1234567890123.125, "1234567890123,13"},
    // Exact values ...8549954 and ...24499814: the 18 digits end in 500.
    {"just below a tie, 18 digits say 500", 1146.538232928855, "1146,53823292886"},
    {"just below a tie, two digits whole", 23.78205242099245, "23,7820524209925"},
    // V lies within 2^-5 of n + 1/2: the 64-bit significand makes it a tie,
    // which goes to the even 18th digit, 500 rather than 499 (or the reverse).
    {"64-bit significand, below 1", 0.8156880627280515, "0,815688062728052"},
    {"64-bit significand, hundreds", 858.6772253833675, "858,677225383368"},
    {"64-bit significand, billions", 2268108196.463655, "2268108196,46366"},
    {"64-bit significand, tens of millions", 62494408.33037325, "62494408,3303733"},
    {"64-bit significand, exponent form", 2.067748861379095e-05, "2,0677488613791E-5"},
    {"64-bit significand, tiny", 1.114981819816375e-129, "1,11498181981638E-129"},
    {"64-bit significand, huge", 8.241708393101515e+246, "8,24170839310152E246"},
};

// The 16th digit alone rounds, after the exact value was rounded to a 64-bit
// significand and then to 18 digits; never correct rounding of the exact value.
TEST(FormatDecimal, RoundsByTheEighteenLeadingDigits) {
    for (const auto& c : kEighteenDigitCases)
        EXPECT_EQ(FormatDecimal(c.value), c.text) << c.tag;
}

// Every whole number 0..99 (the drawn numbers) is written as its plain digits.
TEST(FormatDecimal, WholeNumbersArePlainDigits) {
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(FormatDecimal(i), std::to_string(i));
    EXPECT_EQ(FormatDecimal(-7), "-7");
}

// glibc's "%.14e" (15 digits) rewritten into FormatDecimal's layout; glibc
// rounds the exact value correctly, independently of this code.
std::string ReferenceText(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));
    std::string digits{buf[0]};
    digits += std::string(buf + 2, buf + 16);
    int E = std::atoi(buf + 17) + 1;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int k = static_cast<int>(digits.size());
    std::string out = x < 0 ? "-" : "";
    if (E >= 1 && E <= 15) {
        out += digits.substr(0, std::min(k, E));
        if (k < E)
            out += std::string(E - k, '0');
        else if (k > E)
            out += "," + digits.substr(E);
    } else if (E >= -3 && E <= 0) {
        out += "0," + std::string(-E, '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1)
            out += "," + digits.substr(1);
        out += "E" + std::to_string(E - 1);
    }
    return out;
}

// Whether the 16th to 18th digits of |x| lie so near 500 that rounding by d16
// alone may differ from correct rounding of the exact value.
bool NearSixteenthDigitTie(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.24e", std::fabs(x)); // d1 in buf[0], dj in buf[j] from j = 2
    const double tail = std::atof(std::string(buf + 16, buf + 19).c_str()) +
                        std::atof(("0." + std::string(buf + 19, buf + 26)).c_str());
    return tail > 498.5 && tail < 501.5;
}

// Away from a tie at the 16th digit FormatDecimal agrees with correct rounding to 15
// digits: checked against glibc over floats of every magnitude and over products.
TEST(FormatDecimal, AgreesWithCorrectRoundingAwayFromTies) {
    std::mt19937_64 random(7);
    int compared = 0;
    for (int i = 0; i < 200000; ++i) {
        double x;
        if (i % 2 == 0) {
            x = FromBits(random());
            if (!std::isfinite(x) || x == 0)
                continue;
        } else {
            x = (1 + random() % 1999) / 100.0 * ((1 + random() % 199) / 10.0);
        }
        if (NearSixteenthDigitTie(x))
            continue;
        ++compared;
        ASSERT_EQ(FormatDecimal(x), ReferenceText(x)) << std::hexfloat << x;
    }
    EXPECT_GT(compared, 190000);
}

// Floats on both sides of each power of ten and of two, where the decimal
// exponent changes, agree with correct rounding too.
TEST(FormatDecimal, AgreesWithCorrectRoundingAtExponentBoundaries) {
    std::vector<double> values;
    for (int j = -320; j <= 308; ++j) {
        const double p = std::strtod(("1e" + std::to_string(j)).c_str(), nullptr);
        values.insert(values.end(), {std::nextafter(p, 0.0), p, std::nextafter(p, kInf)});
    }
    for (int k = -1074; k <= 1023; ++k) {
        const double p = std::ldexp(1.0, k);
        values.insert(values.end(), {std::nextafter(p, 0.0), p, std::nextafter(p, kInf)});
    }
    for (double x : values) {
        if (x == 0 || std::isinf(x) || NearSixteenthDigitTie(x))
            continue;
        EXPECT_EQ(FormatDecimal(x), ReferenceText(x)) << std::hexfloat << x;
        EXPECT_EQ(FormatDecimal(-x), ReferenceText(-x)) << std::hexfloat << x;
    }
}

} // namespace
