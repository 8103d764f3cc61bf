// SPDX-License-Identifier: GPL-3.0-or-later
// ParseDecimal on any bytes: no crash and no sanitizer report; for a text of
// digits, comma, digits, exactly the float that std::from_chars reads from the
// same digits with a point.

#include "exercise/decimal.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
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

double NearestFloat(std::string_view text) {
    std::string point(text);
    const std::size_t comma = point.find(DecimalComma);
    point[comma] = '.';
    double value = 0;
    const auto [end, ec] =
        std::from_chars(point.data(), point.data() + point.size(), value, std::chars_format::fixed);
    if (end != point.data() + point.size())
        FuzzFail("from_chars stopped early on " + point);
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves the value alone when it rounds to infinity or to zero;
        // a non-zero digit before the comma means it was infinity.
        const bool large = text.substr(0, comma).find_first_not_of('0') != std::string_view::npos;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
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
