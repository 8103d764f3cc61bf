// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/decimal.h"
#include "exercise/exercise.h"
#include "exercise/random.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The shortest decimal-comma text of scaled / 10^places, from integers alone.
std::string ShortestText(std::int64_t scaled, int places) {
    std::string digits = std::to_string(scaled);
    if (static_cast<int>(digits.size()) <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - places);
    std::string fraction = digits.substr(digits.size() - places);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? whole : whole + "," + fraction;
}

// Every one of the 400 000 draws: texts, values and the product's text match
// exact integer arithmetic; and the numbers of different texts, values and products.
TEST(Generator, EveryDrawMatchesExactIntegerArithmetic) {
    std::set<std::string> pr1Texts, pr2Texts;
    std::set<std::int64_t> pr1Values, pr2Values, products;
    std::set<double> pr1Floats;
    for (int int1 = 0; int1 < 20; ++int1)
        for (int frac1 = 0; frac1 < 100; ++frac1)
            for (int int2 = 0; int2 < 20; ++int2)
                for (int frac2 = 0; frac2 < 10; ++frac2) {
                    const TExercise ex = BuildExercise(int1, frac1, int2, frac2);
                    const int f1 = (int1 == 0 && frac1 == 0) ? 1 : frac1;
                    const int f2 = (int2 == 0 && frac2 == 0) ? 1 : frac2;
                    const std::string text1 = std::to_string(int1) + "," + std::to_string(f1);
                    const std::string text2 = std::to_string(int2) + "," + std::to_string(f2);
                    // Value in hundredths: "3,5" is 350, "3,50" is 350, "3,05" cannot occur.
                    const std::int64_t hundredths1 = int1 * 100 + (f1 < 10 ? f1 * 10 : f1);
                    const std::int64_t tenths2 = int2 * 10 + f2;
                    const std::int64_t thousandths = hundredths1 * tenths2;

                    ASSERT_EQ(ex.Int1, int1);
                    ASSERT_EQ(ex.Frac1, f1);
                    ASSERT_EQ(ex.Int2, int2);
                    ASSERT_EQ(ex.Frac2, f2);
                    ASSERT_EQ(ex.Pr1Text, text1);
                    ASSERT_EQ(ex.Pr2Text, text2);
                    ASSERT_EQ(ex.Pr1Value, hundredths1 / 100.0) << text1;
                    ASSERT_EQ(ex.Pr2Value, tenths2 / 10.0) << text2;
                    ASSERT_EQ(ex.Product, ex.Pr1Value * ex.Pr2Value);
                    ASSERT_EQ(FormatDecimal(ex.Product), ShortestText(thousandths, 3))
                        << text1 << " x " << text2;

                    pr1Texts.insert(ex.Pr1Text);
                    pr2Texts.insert(ex.Pr2Text);
                    pr1Values.insert(hundredths1);
                    pr1Floats.insert(ex.Pr1Value);
                    pr2Values.insert(tenths2);
                    products.insert(thousandths);
                }
    EXPECT_EQ(pr1Texts.size(), 1999u);
    EXPECT_EQ(pr1Values.size(), 1819u);
    EXPECT_EQ(pr1Floats.size(), 1819u);
    EXPECT_EQ(pr2Texts.size(), 199u);
    EXPECT_EQ(pr2Values.size(), 199u);
    EXPECT_EQ(products.size(), 139991u);
    EXPECT_EQ(*products.begin(), 10);      // 0,01
    EXPECT_EQ(*products.rbegin(), 397801); // 397,801
}

struct TDrawCase {
    const char* tag;
    int int1, frac1, int2, frac2;
    const char *pr1, *pr2;
    double value1, value2;
    const char* product;
};

const TDrawCase kDrawCases[] = {
    {"first factor 0,0 becomes 0,1", 0, 0, 3, 5, "0,1", "3,5", 0.1, 3.5, "0,35"},
    {"second factor 0,0 becomes 0,1", 4, 0, 0, 0, "4,0", "0,1", 4, 0.1, "0,4"},
    {"zero rule looks at one factor only", 0, 0, 0, 0, "0,1", "0,1", 0.1, 0.1, "0,01"},
    {"zero fraction with a whole part stays", 12, 0, 2, 5, "12,0", "2,5", 12, 2.5, "30"},
    {"zero whole part with a fraction stays", 0, 7, 0, 3, "0,7", "0,3", 0.7, 0.3, "0,21"},
    {"two-digit fraction", 3, 50, 2, 3, "3,50", "2,3", 3.5, 2.3, "8,05"},
    {"0,70 has the value of 0,7", 0, 70, 1, 0, "0,70", "1,0", 0.7, 1, "0,7"},
    {"largest factors", 19, 99, 19, 9, "19,99", "19,9", 19.99, 19.9, "397,801"},
};

// The zero rule and the texts, values and products of single draws.
TEST(Generator, BuildsExercisesFromDraws) {
    for (const auto& c : kDrawCases) {
        const TExercise ex = BuildExercise(c.int1, c.frac1, c.int2, c.frac2);
        EXPECT_EQ(ex.Pr1Text, c.pr1) << c.tag;
        EXPECT_EQ(ex.Pr2Text, c.pr2) << c.tag;
        EXPECT_EQ(ex.Pr1Value, c.value1) << c.tag;
        EXPECT_EQ(ex.Pr2Value, c.value2) << c.tag;
        EXPECT_EQ(FormatDecimal(ex.Product), c.product) << c.tag;
    }
}

// Every factor text reads back to a float that is written as its shortest form.
TEST(Generator, FactorTextsRoundTripToTheirShortestForm) {
    for (int whole = 0; whole < 20; ++whole)
        for (int frac = 0; frac < 100; ++frac) {
            const std::string text = std::to_string(whole) + "," + std::to_string(frac);
            const std::int64_t hundredths = whole * 100 + (frac < 10 ? frac * 10 : frac);
            EXPECT_EQ(FormatDecimal(ParseDecimal(text)), ShortestText(hundredths, 2)) << text;
        }
    EXPECT_EQ(FormatDecimal(ParseDecimal("3,50")), "3,5");
    EXPECT_EQ(FormatDecimal(ParseDecimal("0,10")), "0,1");
    EXPECT_EQ(FormatDecimal(ParseDecimal("3,0")), "3");
}

// DrawExercise takes exactly four draws, in the order Int1, Frac1, Int2, Frac2,
// and a fixed seed fixes the sequence.
TEST(Generator, DrawsFourNumbersInOrderFromTheSeededGenerator) {
    SeedRandom(12345);
    std::vector<std::array<int, 4>> draws;
    for (int i = 0; i < 200; ++i) {
        const int a = RandomBelow(20), b = RandomBelow(100), c = RandomBelow(20), d = RandomBelow(10);
        draws.push_back({a, b, c, d});
    }
    SeedRandom(12345);
    for (const auto& d : draws) {
        const TExercise expected = BuildExercise(d[0], d[1], d[2], d[3]);
        const TExercise ex = DrawExercise();
        ASSERT_EQ(ex.Pr1Text, expected.Pr1Text);
        ASSERT_EQ(ex.Pr2Text, expected.Pr2Text);
        ASSERT_EQ(ex.Product, expected.Product);
    }
    // The next draw continues the same stream.
    SeedRandom(12345);
    for (int i = 0; i < 200; ++i)
        DrawExercise();
    const int next = RandomBelow(1000);
    SeedRandom(12345);
    for (int i = 0; i < 800; ++i)
        RandomBelow(7);
    EXPECT_EQ(RandomBelow(1000), next);
}

// RandomBelow stays in 0..n-1 and hits every value about equally often.
TEST(Generator, RandomBelowIsUniform) {
    SeedRandom(99);
    for (int n : {1, 2, 3, 10, 20, 100, 1000000007}) {
        for (int i = 0; i < 2000; ++i) {
            const int r = RandomBelow(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
        }
    }
    for (int n : {10, 20, 100}) {
        std::vector<int> counts(n);
        const int draws = 2000 * n;
        for (int i = 0; i < draws; ++i)
            ++counts[RandomBelow(n)];
        double chi2 = 0;
        for (int c : counts)
            chi2 += (c - 2000.0) * (c - 2000.0) / 2000.0;
        // Far above the 99.9% point for n - 1 degrees of freedom only when biased.
        EXPECT_LT(chi2, n - 1 + 6 * std::sqrt(2.0 * (n - 1))) << n;
    }
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(-5), 0);
}

// Seeding from the clock gives a different sequence each time the program starts.
TEST(Generator, ClockSeedsDiffer) {
    const auto firstDraws = [] {
        SeedRandomFromClock();
        std::array<int, 4> d{};
        for (int& v : d)
            v = RandomBelow(1 << 30);
        return d;
    };
    const auto a = firstDraws();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto b = firstDraws();
    EXPECT_NE(a, b);
}

// Raw words below 2^64 mod n are thrown away, which is what removes the modulo bias.
TEST(Generator, UniformBelowRejectsTheBiasedWords) {
    // 2^64 mod 3 is 1: the word 0 is rejected, then 5 gives 2.
    std::vector<std::uint64_t> words{0, 5};
    std::size_t used = 0;
    auto next = [&] { return words.at(used++); };
    EXPECT_EQ(UniformBelow(next, 3), 2);
    EXPECT_EQ(used, 2u);

    // 2^64 mod 10 is 6: words 0..5 are rejected, 6 gives 6, the top word gives 5.
    words = {3, 5, 6, ~std::uint64_t(0)};
    used = 0;
    EXPECT_EQ(UniformBelow(next, 10), 6);
    EXPECT_EQ(UniformBelow(next, 10), 5);
    EXPECT_EQ(used, 4u);

    // Powers of two reject nothing.
    words = {0};
    used = 0;
    EXPECT_EQ(UniformBelow(next, 16), 0);
}

} // namespace
