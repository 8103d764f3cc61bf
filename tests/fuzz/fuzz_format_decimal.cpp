// SPDX-License-Identifier: GPL-3.0-or-later
// FormatDecimal on any 8-byte pattern: the text keeps the format's grammar,
// reads back to a float with the same text, and, for every float with
// 10^-10 <= |x| < 10^45, reads as the number that the x87 reference reckons.
// Outside that range the engine's tests hold it to their table of values and
// to the products.

#include "exercise/decimal.h"
#include "tests/fuzz/DecimalGrammar.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ReferenceDigits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string Hex(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%a (bits %016llx)", x,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
    return buf;
}

TNumberKind KindOf(double x) {
    if (std::isnan(x))
        return TNumberKind::nkNotANumber;
    if (std::isinf(x))
        return TNumberKind::nkInfinite;
    return x == 0 ? TNumberKind::nkZero : TNumberKind::nkFinite;
}

// How many floats were held to the reference, told when the run ends.
struct TComparedCount {
    std::uint64_t Floats = 0;
    ~TComparedCount() {
        std::fprintf(stderr, "floats compared with the x87 reference: %llu\n",
                     static_cast<unsigned long long>(Floats));
    }
} ComparedCount;

// The text against the reference, wherever it answers.
void CheckAgainstReference(double x, const TFormattedNumber& read, const std::string& text) {
    const auto expected = ReferenceNumber(x);
    if (!expected)
        return;
    ++ComparedCount.Floats;
    if (read != *expected)
        FuzzFail("FormatDecimal(" + Hex(x) + ") = \"" + text + "\", the reference reckons digits " +
                 expected->Digits + " with E = " + std::to_string(expected->E));
}

// The text, its grammar, the reference, and reading it back.
void CheckText(double x) {
    const std::string text = FormatDecimal(x);
    const auto read = ReadFormatted(text);
    if (!read)
        FuzzFail("FormatDecimal(" + Hex(x) + ") = \"" + text + "\" breaks the grammar");
    if (read->Kind != KindOf(x))
        FuzzFail("\"" + text + "\" is the wrong kind of number for " + Hex(x));
    if (read->Kind == TNumberKind::nkFinite || read->Kind == TNumberKind::nkInfinite)
        if (read->Negative != std::signbit(x))
            FuzzFail("\"" + text + "\" has the wrong sign for " + Hex(x));
    CheckAgainstReference(x, *read, text);

    const std::string point = ToPointNotation(*read);
    double back = 0;
    const auto [end, ec] = std::from_chars(point.data(), point.data() + point.size(), back);
    if (end != point.data() + point.size())
        FuzzFail("from_chars cannot read " + point);
    if (ec == std::errc::result_out_of_range) {
        // Only the floats next to the largest one round up to a 15-digit text
        // above the largest float, which then reads back as infinity.
        if (read->Digits != "179769313486232" || read->E != 309)
            FuzzFail("\"" + text + "\" does not read back");
        return;
    }
    const std::string again = FormatDecimal(back);
    if (again != text)
        FuzzFail("\"" + text + "\" reads back as " + Hex(back) + ", written \"" + again + "\"");
}

// Random bit patterns almost never land where the rounding steps can go wrong:
// next to a tie of the 16th digit, where the 64-bit step and the rule "by d16
// alone" decide. So the floats nearest to both ties around x's own digits,
// and their neighbours, are checked as well.
void CheckNearbyTies(double x) {
    const auto read = ReadFormatted(FormatDecimal(x));
    if (!read || read->Kind != TNumberKind::nkFinite)
        return;
    std::string padded = read->Digits;
    padded.resize(15, '0');
    const std::uint64_t head = std::stoull(padded);
    for (const std::uint64_t tie : {head * 10 + 5, head * 10 - 5}) {
        std::string digits = std::to_string(tie);
        digits.insert(0, 16 - digits.size(), '0');
        const std::string point = (read->Negative ? "-0." : "0.") + digits + "e" + std::to_string(read->E);
        double y = 0;
        const auto [end, ec] = std::from_chars(point.data(), point.data() + point.size(), y);
        if (ec != std::errc{} || !std::isfinite(y))
            continue;
        for (const double z : {std::nextafter(y, -HUGE_VAL), y, std::nextafter(y, HUGE_VAL)})
            CheckText(z);
    }
}

// The same significand and sign with an exponent inside the reference's
// range, so that every input is compared at least once.
double IntoRange(std::uint64_t bits) {
    const auto field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t exponent = static_cast<std::uint64_t>(1023 - 33 + field % 183); // 2^-33 to 2^149
    return std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFFULL) | (exponent << 52));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Shorter inputs are padded with zero bytes; the run caps them at 8.
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, std::min(size, sizeof bits));
    for (const double x : {std::bit_cast<double>(bits), IntoRange(bits)}) {
        CheckText(x);
        CheckNearbyTies(x);
    }
    return 0;
}
