// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/exercise/locale_texts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <string>
#include <unistd.h>

namespace {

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

    ExpectTextsUnchangedUnderPunct();
}

} // namespace
