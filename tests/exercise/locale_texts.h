// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the locale tests check on each platform: the texts written and read
// under whatever locale the test has set.

#include "exercise/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <string>

struct TTextCase {
    double value;
    const char* text;
};

inline const TTextCase kTexts[] = {
    {3.5 * 2.3, "8,05"}, {0.5, "0,5"},         {397.801, "397,801"}, {1234567.5, "1234567,5"},
    {-2.5, "-2,5"},      {0.000015, "1,5E-5"}, {1e15, "1E15"},       {12345678901.25, "12345678901,25"},
};

inline void ExpectTextsUnchanged(const std::string& where) {
    for (const auto& c : kTexts) {
        EXPECT_EQ(FormatDecimal(c.value), c.text) << where;
    }
    EXPECT_EQ(ParseDecimal("19,99"), 19.99) << where;
    EXPECT_EQ(ParseDecimal("0,10"), 0.1) << where;
    EXPECT_EQ(ParseDecimal("123456789012345678901234,5"), 123456789012345678901234.5) << where;
    EXPECT_TRUE(std::isnan(ParseDecimal("19.99"))) << where;
    EXPECT_TRUE(std::isnan(ParseDecimal("1 000,5"))) << where;
}

// A numpunct with a chosen separator and grouping, for the C++ global locale.
class TPunct : public std::numpunct<char> {
public:
    explicit TPunct(char point) : point_(point) {}

protected:
    char do_decimal_point() const override { return point_; }
    char do_thousands_sep() const override { return point_ == ',' ? '.' : ','; }
    std::string do_grouping() const override { return "\3"; }

private:
    char point_;
};

// The C++ global locale with a comma or a point as separator and grouping.
inline void ExpectTextsUnchangedUnderPunct() {
    for (char point : {',', '.'}) {
        std::locale::global(std::locale(std::locale::classic(), new TPunct(point)));
        ExpectTextsUnchanged(std::string("C++ global locale with '") + point + "' and grouping");
    }
    std::locale::global(std::locale::classic());
}
