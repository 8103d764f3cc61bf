// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/exercise/locale_texts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A locale under the names the Windows CRT may know it by: the long names of
// msvcrt, the short ones of the Universal CRT.
struct TWindowsLocale {
    const char* tag;
    std::vector<const char*> names;
    const char* point;
};

const TWindowsLocale kLocales[] = {
    {"Russian", {"Russian_Russia.1251", "ru-RU"}, ","},
    {"German", {"German_Germany.1252", "de-DE"}, ","},
    {"English", {"English_United States.1252", "en-US"}, "."},
};

// The row's tag stands for it in the test's name.
void PrintTo(const TWindowsLocale& locale, std::ostream* os) {
    *os << locale.tag;
}

class WindowsLocaleTest : public ::testing::TestWithParam<TWindowsLocale> {
protected:
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
};

// Neither the CRT's locale, with a comma or a point as separator, nor the C++
// global locale changes a text written or read. libstdc++ on Windows knows
// only the "C" locale by name, so the C++ side gets its separators from a facet.
TEST_P(WindowsLocaleTest, SeparatorOfTheProcessLocaleChangesNothing) {
    const TWindowsLocale& locale = GetParam();
    ExpectTextsUnchanged("classic");

    const char* set = nullptr;
    for (const char* name : locale.names)
        if ((set = std::setlocale(LC_ALL, name)) != nullptr)
            break;
    if (set == nullptr)
        GTEST_SKIP() << "the CRT knows none of the names of the " << locale.tag << " locale";
    const std::string where = set;
    ASSERT_STREQ(std::localeconv()->decimal_point, locale.point) << where;
    ExpectTextsUnchanged(where);
    ExpectTextsUnchangedUnderPunct();
    ExpectTextsUnchanged(where + " after the C++ global locale");
}

INSTANTIATE_TEST_SUITE_P(Crt, WindowsLocaleTest, ::testing::ValuesIn(kLocales));

} // namespace
