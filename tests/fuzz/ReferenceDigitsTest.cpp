// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzers' own yardsticks: the x87 reckoning of the digits and the
// grammar reader. A fault here would let a fault of the engine through unseen.

#include "tests/fuzz/DecimalGrammar.h"
#include "tests/fuzz/ReferenceDigits.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

TFormattedNumber Finite(bool negative, const char* digits, int e) {
    return {TNumberKind::nkFinite, negative, digits, e};
}

TEST(ReferenceDigits, RoundsUpWhenTheSixteenthDigitIsFive) {
    // An exact tie at the 16th digit rounds up, never to even.
    const struct {
        const char* Tag;
        double Value;
        TFormattedNumber Number;
    } ties[] = {
        {"1 + 2^-15 = 1.000030517578125", 1.0 + 0x1p-15, Finite(false, "100003051757813", 1)},
        {"1000000000000005", 1000000000000005.0, Finite(false, "100000000000001", 16)},
        {"negative tie", -(1.0 + 0x1p-15), Finite(true, "100003051757813", 1)},
        {"11 * 2^-20 = 0.00001049041748046875", 11 * 0x1p-20, Finite(false, "104904174804688", -4)},
        {"carry through fifteen nines: 1 - 2^-53", 1.0 - 0x1p-53, Finite(false, "1", 1)},
    };
    for (const auto& c : ties) {
        const auto n = ReferenceNumber(c.Value);
        ASSERT_TRUE(n.has_value()) << c.Tag;
        EXPECT_EQ(*n, c.Number) << c.Tag;
    }
}

TEST(ReferenceDigits, RoundsThroughA64BitSignificandFirst) {
    // Exact values just below ...499.5 at the 18th digit: the 64-bit step makes
    // them a tie, ties-to-even gives ...500, and d16 = 5 then rounds up, where
    // correct rounding of the exact value would round down.
    const struct {
        double Value;
        std::uint64_t Digits;
        int E;
        const char* Rounded;
    } cases[] = {
        {0x1.d50add34311b0p+0, 183219702266897500, 1, "183219702266898"},
        {0x1.0848154723917p+0, 103234990107336500, 1, "103234990107337"},
        {0x1.c7e2220d0885cp-20, 169829775421199500, -5, "1698297754212"},
        {0x1.79981c6d99048p-20, 140664794958616500, -5, "140664794958617"},
    };
    for (const auto& c : cases) {
        const auto lead = ReferenceLeadingDigits(c.Value);
        ASSERT_TRUE(lead.has_value()) << c.Rounded;
        EXPECT_EQ(lead->Digits, c.Digits) << c.Rounded;
        EXPECT_EQ(lead->E, c.E) << c.Rounded;
        EXPECT_EQ(ReferenceNumber(-c.Value), Finite(true, c.Rounded, c.E));
    }
}

TEST(ReferenceDigits, AnswersOnlyWithinItsRange) {
    // E from -9 to 45, where 10^(18-E) is an exact long double.
    for (const double inside : {1.5e-10, 0.5, 9.5e44, -3.0})
        EXPECT_TRUE(ReferenceNumber(inside).has_value()) << inside;
    for (const double outside : {5e-11, 2e45, 0.0, std::numeric_limits<double>::denorm_min(),
                                 std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(ReferenceNumber(outside).has_value()) << outside;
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

TEST(ReferenceDigits, AgreesWithExactPrintfAwayFromTheRoundingBoundary) {
    // On random floats across the whole range the 18 digits are glibc's exact
    // ones give or take the 64-bit step, and the 15 digits are glibc's correct
    // rounding wherever the 16th to 18th digits are not 499 or 500.
    std::mt19937_64 gen(20261220);
    std::uniform_int_distribution<int> binaryExponent(-33, 149);
    int compared = 0;
    for (int i = 0; i < 100000; ++i) {
        const double x = std::ldexp(1.0 + static_cast<double>(gen() >> 12) * 0x1p-52, binaryExponent(gen));
        const auto lead = ReferenceLeadingDigits(x);
        if (!lead)
            continue; // just outside the range, at either end
        const TFormattedNumber exact18 = PrintfDigits(x, 17);
        std::string padded = exact18.Digits;
        padded.resize(18, '0');
        const std::uint64_t exact = std::stoull(padded);
        ASSERT_EQ(lead->E, exact18.E) << std::hexfloat << x;
        ASSERT_LE(lead->Digits > exact ? lead->Digits - exact : exact - lead->Digits, 1u) << std::hexfloat << x;

        const std::uint64_t tail = exact % 1000;
        if (tail == 499 || tail == 500)
            continue;
        ++compared;
        ASSERT_EQ(*ReferenceNumber(x), PrintfDigits(x, 14)) << std::hexfloat << x;
    }
    EXPECT_GT(compared, 98000);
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
