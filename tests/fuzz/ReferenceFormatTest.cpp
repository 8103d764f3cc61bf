// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzers' own yardsticks: the exact-arithmetic writer and the grammar
// reader. A fault here would let a fault of the engine through unseen.

#include "tests/fuzz/ReferenceFormat.h"
#include "tests/fuzz/DecimalGrammar.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

struct TTextCase {
    const char* Tag;
    double Value;
    const char* Text;
};

// Computed at run time on purpose: these are the floats that 8-byte
// multiplication gives, not the nearest floats to the exact products.
double Times(double a, double b) {
    return a * b;
}

const TTextCase DocumentedTexts[] = {
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"five", 5.0, "5"},
    {"ten", 10.0, "10"},
    {"ninety-nine", 99.0, "99"},
    {"half", 0.5, "0,5"},
    {"smallest product", 0.01, "0,01"},
    {"3,5 times 2,3 lies below 8.05", Times(3.5, 2.3), "8,05"},
    {"1,1 times 1,1 lies above 1.21", Times(1.1, 1.1), "1,21"},
    {"12,75 times 0,8 lies above 10.2", Times(12.75, 0.8), "10,2"},
    {"19,99 times 19,9 lies below 397.801", Times(19.99, 19.9), "397,801"},
    {"0,25 times 0,4", Times(0.25, 0.4), "0,1"},
    {"2,5 times 4,0", Times(2.5, 4.0), "10"},
    {"one third", 1.0 / 3.0, "0,333333333333333"},
    {"two thirds round up", 2.0 / 3.0, "0,666666666666667"},
    {"0.1 plus 0.2", 0.1 + 0.2, "0,3"},
    {"largest float below one carries through", 0x1.fffffffffffffp-1, "1"},
    {"0.0001 is plain", 0.0001, "0,0001"},
    {"0.00001 is exponent form", 0.00001, "1E-5"},
    {"0.000015", 0.000015, "1,5E-5"},
    {"fifteen nines in full", 999999999999999.0, "999999999999999"},
    {"10^15 is exponent form", 1e15, "1E15"},
    {"negative plain", -2.5, "-2,5"},
    {"negative exponent form", -0.0000001, "-1E-7"},
    {"12.345", 12.345, "12,345"},
    {"hundred pads with zeros", 100.0, "100"},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
    {"largest float", std::numeric_limits<double>::max(), "1,79769313486232E308"},
    {"infinity", std::numeric_limits<double>::infinity(), "INF"},
    {"negative infinity", -std::numeric_limits<double>::infinity(), "-INF"},
    {"not a number", std::numeric_limits<double>::quiet_NaN(), "NAN"},
    {"negative not a number", -std::numeric_limits<double>::quiet_NaN(), "NAN"},
};

TEST(ReferenceFormat, WritesTheDocumentedTexts) {
    // The fixed examples of the format, product texts among them.
    for (const auto& c : DocumentedTexts)
        EXPECT_EQ(ReferenceFormatDecimal(c.Value), c.Text) << c.Tag;
}

TEST(ReferenceFormat, RoundsUpWhenTheSixteenthDigitIsFive) {
    // An exact tie at the 16th digit rounds up, never to even.
    const TTextCase ties[] = {
        {"1 + 2^-15 = 1.000030517578125", 1.0 + 0x1p-15, "1,00003051757813"},
        {"1000000000000005", 1000000000000005.0, "1,00000000000001E15"},
        {"negative tie", -(1.0 + 0x1p-15), "-1,00003051757813"},
        {"tie in exponent form: 11 * 2^-20 = 0.00001049041748046875", 11 * 0x1p-20, "1,04904174804688E-5"},
    };
    for (const auto& c : ties)
        EXPECT_EQ(ReferenceFormatDecimal(c.Value), c.Text) << c.Tag;
}

TEST(ReferenceFormat, RoundsThroughA64BitSignificandFirst) {
    // Exact values just below ...499.5 at the 18th digit: the 64-bit step makes
    // them a tie, ties-to-even gives ...500, and d16 = 5 then rounds up, where
    // correct rounding of the exact value would round down.
    struct TCase {
        double Value;
        std::uint64_t Digits;
        int E;
        const char* Text;
    } cases[] = {
        {0x1.d50add34311b0p+0, 183219702266897500, 1, "1,83219702266898"},
        {0x1.0848154723917p+0, 103234990107336500, 1, "1,03234990107337"},
        {0x1.c7e2220d0885cp-20, 169829775421199500, -5, "1,698297754212E-6"},
        {0x1.79981c6d99048p-20, 140664794958616500, -5, "1,40664794958617E-6"},
        {0x1.928dbccfdd401p-1000, 146753393559520500, -300, "1,46753393559521E-301"},
        {0x1.034747bfb4ba3p-1000, 945215366256201500, -301, "9,45215366256202E-302"},
    };
    for (const auto& c : cases) {
        const TLeadingDigits lead = ReferenceLeadingDigits(c.Value);
        EXPECT_EQ(lead.Digits, c.Digits) << c.Text;
        EXPECT_EQ(lead.E, c.E) << c.Text;
        EXPECT_EQ(ReferenceFormatDecimal(c.Value), c.Text);
        EXPECT_EQ(ReferenceFormatDecimal(-c.Value), std::string("-") + c.Text);
    }
}

// Digits and E of glibc's exactly rounded "%.Ne" text of |x|.
TFormattedNumber PrintfDigits(double x, int precision) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision, std::fabs(x));
    const std::string s = buf;
    const std::size_t e = s.find('e');
    TFormattedNumber n{TNumberKind::nkFinite, std::signbit(x), s.substr(0, 1) + s.substr(2, e - 2),
                       std::stoi(s.substr(e + 1)) + 1};
    n.Digits.erase(n.Digits.find_last_not_of('0') + 1);
    return n;
}

TEST(ReferenceFormat, AgreesWithExactPrintfAwayFromTheRoundingBoundary) {
    // On random bit patterns the 18 digits are glibc's exact ones give or take
    // the 64-bit step, and the 15-digit text is glibc's correct rounding
    // wherever the 16th to 18th digits are not 499 or 500.
    std::mt19937_64 gen(20261220);
    int compared = 0;
    for (int i = 0; i < 100000; ++i) {
        const double x = std::bit_cast<double>(gen());
        if (!std::isfinite(x) || x == 0)
            continue;
        const TLeadingDigits lead = ReferenceLeadingDigits(x);
        const TFormattedNumber exact18 = PrintfDigits(x, 17);
        std::string padded = exact18.Digits;
        padded.resize(18, '0');
        const std::uint64_t exact = std::stoull(padded);
        ASSERT_EQ(lead.E, exact18.E) << std::hexfloat << x;
        ASSERT_LE(lead.Digits > exact ? lead.Digits - exact : exact - lead.Digits, 1u) << std::hexfloat << x;

        const std::uint64_t tail = exact % 1000;
        if (tail == 499 || tail == 500)
            continue;
        ++compared;
        const auto read = ReadFormatted(ReferenceFormatDecimal(x));
        ASSERT_TRUE(read.has_value()) << ReferenceFormatDecimal(x);
        ASSERT_EQ(*read, PrintfDigits(x, 14)) << std::hexfloat << x << " " << ReferenceFormatDecimal(x);
    }
    EXPECT_GT(compared, 90000);
}

struct TGrammarCase {
    const char* Text;
    TFormattedNumber Number;
};

TEST(DecimalGrammar, ReadsEveryFormOfTheFormat) {
    // Each form of the format, read back into its digits and E.
    using enum TNumberKind;
    const TGrammarCase good[] = {
        {"0", {nkZero, false, "", 0}},
        {"NAN", {nkNotANumber, false, "", 0}},
        {"INF", {nkInfinite, false, "", 0}},
        {"-INF", {nkInfinite, true, "", 0}},
        {"5", {nkFinite, false, "5", 1}},
        {"100", {nkFinite, false, "1", 3}},
        {"12,345", {nkFinite, false, "12345", 2}},
        {"-2,5", {nkFinite, true, "25", 1}},
        {"0,5", {nkFinite, false, "5", 0}},
        {"0,0001", {nkFinite, false, "1", -3}},
        {"0,000123456789012345", {nkFinite, false, "123456789012345", -3}},
        {"999999999999999", {nkFinite, false, "999999999999999", 15}},
        {"99999999999999,9", {nkFinite, false, "999999999999999", 14}},
        {"1E15", {nkFinite, false, "1", 16}},
        {"1E-5", {nkFinite, false, "1", -4}},
        {"-1,5E-5", {nkFinite, true, "15", -4}},
        {"4,94065645841247E-324", {nkFinite, false, "494065645841247", -323}},
        {"1,79769313486232E308", {nkFinite, false, "179769313486232", 309}},
    };
    for (const auto& c : good) {
        const auto read = ReadFormatted(c.Text);
        ASSERT_TRUE(read.has_value()) << c.Text;
        EXPECT_EQ(*read, c.Number) << c.Text;
    }
}

TEST(DecimalGrammar, RejectsTextsOutsideTheGrammar) {
    // Near misses of every rule: a fault of the writer shows up as one of these.
    const char* bad[] = {
        "",
        "-",
        "-0",
        "00",
        "05",
        "0,",
        "5,",
        ",5",
        "5,50",
        "0,0",
        "1.5",
        "+1",
        " 1",
        "1 ",
        "1,2,3",
        "1000000000000000",
        "0,1234567890123456",
        "0,00001",
        "1E14",
        "1E-4",
        "1E0",
        "10E15",
        "0E20",
        "1,0E20",
        "1,E20",
        "1E+20",
        "1E020",
        "1E",
        "E5",
        "1,2345678901234567E20",
        "1e20",
        "-NAN",
        "inf",
        "NaN",
        "INF0",
        "1E1000",
        "1,5-",
    };
    for (const char* text : bad)
        EXPECT_FALSE(ReadFormatted(text).has_value()) << '"' << text << '"';
}

TEST(DecimalGrammar, WritesPointNotationForFromChars) {
    // The C-locale spelling that reading back relies on.
    EXPECT_EQ(ToPointNotation(*ReadFormatted("-1,5E-5")), "-0.15e-4");
    EXPECT_EQ(ToPointNotation(*ReadFormatted("397,801")), "0.397801e3");
    EXPECT_EQ(ToPointNotation(*ReadFormatted("-INF")), "-inf");
}

} // namespace
