#include "exercise/decimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>
#include <unistd.h>

namespace {

struct TTextCase {
    double value;
    const char* text;
};

const TTextCase kTexts[] = {
    {3.5 * 2.3, "8,05"}, {0.5, "0,5"},         {397.801, "397,801"}, {1234567.5, "1234567,5"},
    {-2.5, "-2,5"},      {0.000015, "1,5E-5"}, {1e15, "1E15"},       {12345678901.25, "12345678901,25"},
};

void ExpectTextsUnchanged(const std::string& where) {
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

// Sets the C locale by name, compiling it with localedef into a private
// LOCPATH when the system does not have it. Restores "C" afterwards.
class LocaleTest : public ::testing::Test {
protected:
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
        unsetenv("LOCPATH");
        if (!dir_.empty())
            std::filesystem::remove_all(dir_);
    }

    // glibc remembers a failed lookup per directory, so the private directory
    // is searched only once the locale has been compiled into it.
    bool UseCLocale(const std::string& source, const std::string& name) {
        unsetenv("LOCPATH");
        if (std::setlocale(LC_ALL, name.c_str()) != nullptr)
            return true;
        if (dir_.empty()) {
            char tmpl[] = "/tmp/tavrolin-locales-XXXXXX";
            if (mkdtemp(tmpl) == nullptr)
                return false;
            dir_ = tmpl;
        }
        const std::string cmd =
            "localedef -i " + source + " -f UTF-8 " + dir_ + "/" + name + " >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0)
            return false;
        // Kept for the whole test: std::locale looks the name up again.
        setenv("LOCPATH", dir_.c_str(), 1);
        return std::setlocale(LC_ALL, name.c_str()) != nullptr;
    }

    std::string dir_;
};

// Neither the C locale nor the C++ global locale, with a comma or a point as
// separator, changes a text written or read.
TEST_F(LocaleTest, SeparatorOfTheProcessLocaleChangesNothing) {
    ExpectTextsUnchanged("classic");

    for (const char* source : {"ru_RU", "de_DE"}) {
        const std::string name = std::string(source) + ".UTF-8";
        ASSERT_TRUE(UseCLocale(source, name)) << name;
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << name;
        ExpectTextsUnchanged(name);
        std::locale::global(std::locale(name.c_str()));
        ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
        ExpectTextsUnchanged(name + " also as C++ global locale");
    }

    ASSERT_TRUE(UseCLocale("en_US", "en_US.UTF-8"));
    ASSERT_STREQ(std::localeconv()->decimal_point, ".");
    ExpectTextsUnchanged("en_US.UTF-8");

    for (char point : {',', '.'}) {
        std::locale::global(std::locale(std::locale::classic(), new TPunct(point)));
        ExpectTextsUnchanged(std::string("C++ global locale with '") + point + "' and grouping");
    }
}

} // namespace
