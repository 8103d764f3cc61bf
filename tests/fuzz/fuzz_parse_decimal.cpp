// SPDX-License-Identifier: GPL-3.0-or-later
// ParseDecimal on any bytes: no crash and no sanitizer report; for a text of
// digits, comma, digits, exactly the float that strtod reads from the same
// digits with a point.

#include "exercise/decimal.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsFactorForm(std::string_view text) {
    const std::size_t comma = text.find(DecimalComma);
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == text.size())
        return false;
    return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(comma), IsDigit) &&
           std::all_of(text.begin() + static_cast<std::ptrdiff_t>(comma) + 1, text.end(), IsDigit);
}

// glibc's strtod in the C locale, which rounds correctly by a method of its
// own (ParseDecimal's is fast_float); it gives infinity or 0 beyond the
// range of floats, as ParseDecimal does.
double NearestFloat(std::string_view text) {
    std::string point(text);
    point[point.find(DecimalComma)] = '.';
    char* end = nullptr;
    const double value = std::strtod(point.c_str(), &end);
    if (end != point.c_str() + point.size())
        FuzzFail("strtod stopped early on " + point);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = ParseDecimal(text);
    if (!IsFactorForm(text))
        return 0;
    const double expected = NearestFloat(text);
    if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(expected)) {
        char buf[128];
        std::snprintf(buf, sizeof buf, ": got %a, nearest float %a", value, expected);
        FuzzFail("ParseDecimal(\"" + std::string(text.substr(0, 200)) + "\")" + buf);
    }
    return 0;
}
