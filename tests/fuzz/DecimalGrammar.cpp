// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/DecimalGrammar.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), IsDigit);
}

constexpr int MaxDigits = 15;

} // namespace

std::optional<TFormattedNumber> ReadFormatted(std::string_view text) {
    TFormattedNumber n;
    if (text == "0")
        return n;
    if (text == "NAN") {
        n.Kind = TNumberKind::nkNotANumber;
        return n;
    }
    if (text.starts_with('-')) {
        n.Negative = true;
        text.remove_prefix(1);
    }
    if (text == "INF") {
        n.Kind = TNumberKind::nkInfinite;
        return n;
    }
    n.Kind = TNumberKind::nkFinite;

    const std::size_t ePos = text.find('E');
    const std::string_view mantissa = text.substr(0, ePos);
    const std::size_t comma = mantissa.find(',');
    const std::string_view whole = mantissa.substr(0, comma);
    const std::string_view frac =
        comma == std::string_view::npos ? std::string_view{} : mantissa.substr(comma + 1);

    if (whole.empty() || !AllDigits(whole) || !AllDigits(frac))
        return std::nullopt;
    // A comma always has fraction digits after it, the last of them not "0".
    if (comma != std::string_view::npos && (frac.empty() || frac.back() == '0'))
        return std::nullopt;

    if (ePos != std::string_view::npos) {
        // d1[,d2...dk]E[-]exponent, for E above 15 or below -3.
        std::string_view exponent = text.substr(ePos + 1);
        const bool negativeExponent = exponent.starts_with('-');
        if (negativeExponent)
            exponent.remove_prefix(1);
        if (whole.size() != 1 || whole[0] == '0' || exponent.empty() || exponent.size() > 3 ||
            !AllDigits(exponent) || exponent[0] == '0')
            return std::nullopt;
        int magnitude = 0;
        for (char c : exponent)
            magnitude = magnitude * 10 + (c - '0');
        n.E = (negativeExponent ? -magnitude : magnitude) + 1;
        if (n.E >= -3 && n.E <= 15)
            return std::nullopt;
        n.Digits = std::string(whole) + std::string(frac);
        return n.Digits.size() <= MaxDigits ? std::optional(n) : std::nullopt;
    }

    if (whole == "0") {
        // 0,[0...0]d1...dk for E from -3 to 0.
        if (frac.empty())
            return std::nullopt;
        const std::size_t zeros = frac.find_first_not_of('0');
        n.E = -static_cast<int>(zeros);
        n.Digits = std::string(frac.substr(zeros));
        if (n.E < -3)
            return std::nullopt;
    } else {
        // Whole part without a leading zero, for E from 1 to 15.
        if (whole[0] == '0' || whole.size() > MaxDigits)
            return std::nullopt;
        n.E = static_cast<int>(whole.size());
        n.Digits = std::string(whole) + std::string(frac);
        n.Digits.erase(n.Digits.find_last_not_of('0') + 1);
    }
    return n.Digits.size() <= MaxDigits ? std::optional(n) : std::nullopt;
}

std::string ToPointNotation(const TFormattedNumber& number) {
    const std::string sign = number.Negative ? "-" : "";
    switch (number.Kind) {
    case TNumberKind::nkZero:
        return sign + "0";
    case TNumberKind::nkInfinite:
        return sign + "inf";
    case TNumberKind::nkNotANumber:
        return "nan";
    case TNumberKind::nkFinite:
        break;
    }
    return sign + "0." + number.Digits + "e" + std::to_string(number.E);
}
