// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

namespace {

struct TParseCase {
    const char* text;
    double value;
};

const TParseCase kParseCases[] = {
    {"0,1", 0.1},
    {"0,10", 0.1},
    {"3,0", 3},
    {"3,50", 3.5},
    {"7,0", 7},
    {"19,99", 19.99},
    {"19,9", 19.9},
    {"0,7", 0.7},
    {"0,70", 0.7},
    {"000,5", 0.5},
    {"0,000", 0},
    {"12345678901234567890,5", 12345678901234567890.5},
    // 2^53 + 1 is a tie between two floats: to even; a tail breaks the tie upwards.
    {"9007199254740993,0", 9007199254740992.0},
    {"9007199254740993,00000000000000000000001", 9007199254740994.0},
    {"0,1000000000000000055511151231257827021181583404541015625", 0.1},
};

// Digits, comma, digits of any length give the nearest float, ties to even.
TEST(ParseDecimal, ReadsDigitsCommaDigitsToTheNearestFloat) {
    for (const auto& c : kParseCases)
        EXPECT_EQ(ParseDecimal(c.text), c.value) << c.text;

    // Near the smallest subnormal, 4.94e-324: 5e-324 and 3e-324 round to it,
    // 2e-324 (below half of it) to zero.
    const std::string tiny = "0," + std::string(323, '0');
    const double denormMin = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(ParseDecimal(tiny + "5"), denormMin);
    EXPECT_EQ(ParseDecimal(tiny + "3"), denormMin);
    EXPECT_EQ(ParseDecimal(tiny + "2"), 0.0);
    EXPECT_EQ(ParseDecimal("0," + std::string(307, '0') + "22250738585072014"),
              std::numeric_limits<double>::min());
    // The largest float, and a text just past the rounding boundary above it.
    EXPECT_EQ(ParseDecimal("179769313486231570" + std::string(291, '0') + ",0"),
              std::numeric_limits<double>::max());
    EXPECT_EQ(ParseDecimal("179769313486231581" + std::string(291, '0') + ",0"),
              std::numeric_limits<double>::infinity());
}

// Random texts of up to 25 + 30 digits read the same as strtod reads the same
// digits with a point, in the C locale: a correctly rounding reader that
// works by another method than ParseDecimal's.
TEST(ParseDecimal, AgreesWithStrtodOnRandomTexts) {
    std::mt19937_64 random(11);
    const auto digits = [&](std::size_t n) {
        std::string d;
        for (std::size_t i = 0; i < n; ++i)
            d += static_cast<char>('0' + random() % 10);
        return d;
    };
    for (int i = 0; i < 100000; ++i) {
        const std::string whole = digits(1 + random() % 25), fraction = digits(1 + random() % 30);
        const std::string pointed = whole + "." + fraction;
        ASSERT_EQ(ParseDecimal(whole + "," + fraction), std::strtod(pointed.c_str(), nullptr)) << pointed;
    }
}

// Every text that is not digits, comma, digits gives NaN.
TEST(ParseDecimal, OtherTextsGiveNaN) {
    const char* const texts[] = {
        "",     ",",   "5",     "12",    ",5",  "5,",  "1,2,3", "1,,2", "-1,5", "+1,5",  " 1,5",  "1,5 ",
        "1 ,5", "1.5", "1,5E3", "1e3,5", "a,5", "1,b", "INF",   "NAN",  "١,٥",  "1,5\n", "0x1,8",
    };
    for (const char* t : texts)
        EXPECT_TRUE(std::isnan(ParseDecimal(t))) << '"' << t << '"';
    EXPECT_TRUE(std::isnan(ParseDecimal(std::string_view("1\0,5", 4))));
    EXPECT_TRUE(std::isnan(ParseDecimal(std::string_view("1,5\0", 4))));
}

// Beyond the float range: too large gives infinity, too small gives zero.
TEST(ParseDecimal, OutOfRangeGivesInfinityOrZero) {
    const std::string huge = "1" + std::string(400, '0') + ",0";
    EXPECT_EQ(ParseDecimal(huge), std::numeric_limits<double>::infinity());
    const std::string tiny = "0," + std::string(400, '0') + "1";
    EXPECT_EQ(ParseDecimal(tiny), 0.0);
    EXPECT_FALSE(std::signbit(ParseDecimal(tiny)));
}

// A million digits are read without trouble, on either side of the comma.
TEST(ParseDecimal, ReadsAMillionDigits) {
    const std::string thirds = "0," + std::string(1000000, '3');
    EXPECT_EQ(ParseDecimal(thirds), 1.0 / 3.0);
    const std::string zeros = std::string(1000000, '0') + "2,5" + std::string(1000000, '0');
    EXPECT_EQ(ParseDecimal(zeros), 2.5);
    EXPECT_EQ(ParseDecimal(std::string(1000000, '9') + ",9"), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(ParseDecimal(std::string(1000000, '1'))));
}

// Only the characters of the view are read: no terminator is needed, and what
// follows the view does not count.
TEST(ParseDecimal, ReadsOnlyTheGivenText) {
    const char text[] = "12,5678";
    EXPECT_EQ(ParseDecimal(std::string_view(text, 4)), 12.5);
    EXPECT_TRUE(std::isnan(ParseDecimal(std::string_view(text, 3))));

    // An exact-size heap block without terminator, so a sanitizer sees any over-read.
    for (const char* t : {"1,5", "19,99", "1,", "123456789012345678901234567890,1"}) {
        const std::size_t n = std::strlen(t);
        auto block = std::make_unique<char[]>(n);
        std::memcpy(block.get(), t, n);
        const double v = ParseDecimal(std::string_view(block.get(), n));
        EXPECT_EQ(std::isnan(v), t[n - 1] == ',') << t;
    }
}

} // namespace
