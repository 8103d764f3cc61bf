// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/decimal.h"

#include "exercise/bigint.h"
#include "exercise/decimal_portable.h"
#include "exercise/uint128.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

// Everything here is integer arithmetic on the bits of the float, so the texts
// are the same on every compiler and processor, and no locale is consulted.
// The 128-bit arithmetic U is TWide for FormatDecimal and TUint128 for
// FormatDecimalPortable; the tables made at compile time use TWide.

namespace {

constexpr std::uint64_t Pow10(int k) {
    std::uint64_t r = 1;
    while (k-- > 0)
        r *= 10;
    return r;
}

template <class U>
constexpr auto kPow5 = [] {
    std::array<U, 56> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 5;
    return t;
}();

// Q is floor(|x| * 10^(18-E) * 2^8): eight extra bits carry the rounding to a
// 64-bit significand and then to an integer; `sticky` says whether anything
// nonzero lies below Q's last bit.
template <class U> constexpr U kLowQ = U(Pow10(17)) << 8;
template <class U> constexpr U kHighQ = U(Pow10(18)) << 8;

template <class U> struct TScaled {
    U Q = 0;
    bool sticky = false;
    bool big = false; // computed with big integers
};

constexpr TWide Pow10Wide(int k) {
    TWide r = 1;
    while (k-- > 0)
        r *= 10;
    return r;
}

// The decimal exponent E without trial for ordinary magnitudes: for each k,
// E is `below` for |x| in [2^k, 2^(k+1)) while the significand m (in [2^52,
// 2^53), |x| = m * 2^(k-52)) stays under `threshold`, the m at which |x|
// reaches the one power of ten in that range, and `below` + 1 from there.
struct TExponentStep {
    int below;
    std::uint64_t threshold; // 2^53 when no power of ten lies in the range
};

constexpr int kExponentTableFirst = -75, kExponentTableLast = 75;

constexpr auto kExponents = [] {
    std::array<TExponentStep, kExponentTableLast - kExponentTableFirst + 1> t{};
    for (int k = kExponentTableFirst; k <= kExponentTableLast; ++k) {
        // j: the least power with 2^k < 10^j, so E = j at the bottom of the
        // range; the range holds 10^j when 10^j < 2^(k+1).
        TExponentStep step{0, std::uint64_t(1) << 53};
        if (k >= 0) {
            int j = 0;
            while (Pow10Wide(j) <= (TWide(1) << k))
                ++j;
            step.below = j;
            if (Pow10Wide(j) < (TWide(1) << (k + 1))) {
                const TWide p = Pow10Wide(j);
                const int sh = k - 52; // threshold = ceil(10^j / 2^(k-52))
                step.threshold =
                    static_cast<std::uint64_t>(sh <= 0 ? p << -sh : (p + (TWide(1) << sh) - 1) >> sh);
            }
        } else {
            // With 2^k = 2^-n and 10^j = 10^-i: 2^k < 10^j is 10^i < 2^n.
            const int n = -k;
            int i = 0;
            while (Pow10Wide(i + 1) < (TWide(1) << n))
                ++i;
            step.below = -i;
            if ((TWide(1) << (n - 1)) < Pow10Wide(i)) { // threshold = ceil(2^(52+n) / 10^i)
                const TWide num = TWide(1) << (52 + n), den = Pow10Wide(i);
                step.threshold = static_cast<std::uint64_t>((num + den - 1) / den);
            }
        }
        t[k - kExponentTableFirst] = step;
    }
    return t;
}();

template <class U> int BitLength(U v) {
    const auto hi = static_cast<std::uint64_t>(v >> 64);
    if (hi != 0)
        return 128 - std::countl_zero(hi);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(v));
}

// m * 2^e * 10^p * 2^8, floored. With 10^p = 5^p * 2^p the only division is by
// a power of five, and only for magnitudes of 10^18 and above.
template <class U> TScaled<U> ScaleFloor(std::uint64_t m, int e, int p) {
    const int s = e + p + 8;
    const int mbits = 64 - std::countl_zero(m);
    if (p >= 0 && p <= 32) {
        const U mp = U(m) * kPow5<U>[p];
        if (s >= 0) {
            if (BitLength(mp) + s <= 128)
                return {mp << s, false, false};
        } else if (-s < 128) {
            const U mask = (U(1) << -s) - 1;
            return {mp >> -s, (mp & mask) != 0, false};
        } else {
            return {0, true, false};
        }
    } else if (p < 0 && -p < static_cast<int>(kPow5<U>.size()) && s >= 0 && mbits + s <= 128) {
        const U n = U(m) << s;
        const U d = kPow5<U>[-p];
        const U q = n / d;
        return {q, n != q * d, false};
    }

    // Very large or very small magnitudes: exact big integers.
    TBigInt<U> num = TBigInt<U>::Pow5Times(p >= 0 ? p : 0, m);
    TBigInt<U> den = TBigInt<U>::Pow5Times(p >= 0 ? 0 : -p, 1);
    if (s >= 0)
        num.ShiftLeft(s);
    else
        den.ShiftLeft(-s);
    TScaled<U> r;
    r.big = true;
    r.Q = TBigInt<U>::DivideSmallQuotient(num, den, r.sticky);
    return r;
}

// v / 2^bits rounded to nearest, ties to even; `sticky` stands for a nonzero
// remainder below v's last bit, which breaks a tie upwards.
template <class U> U RoundShift(U v, int bits, bool sticky) {
    const U low = v & ((U(1) << bits) - 1);
    const U half = U(1) << (bits - 1);
    U r = v >> bits;
    if (low > half || (low == half && (sticky || (r & 1))))
        ++r;
    return r;
}

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void WritePair(char* to, unsigned pair) {
    std::memcpy(to, kDigitPairs + 2 * pair, 2);
}

// The 15 digits of v, 10^14 <= v < 10^15, at to[0..14].
void Write15Digits(char* to, std::uint64_t v) {
    const auto high = static_cast<unsigned>(v / 100000000); // 7 digits
    const auto low = static_cast<unsigned>(v % 100000000);  // 8 digits
    to[0] = static_cast<char>('0' + high / 1000000);
    const unsigned h6 = high % 1000000;
    WritePair(to + 1, h6 / 10000);
    WritePair(to + 3, h6 / 100 % 100);
    WritePair(to + 5, h6 % 100);
    const unsigned l4 = low / 10000, r4 = low % 10000;
    WritePair(to + 7, l4 / 100);
    WritePair(to + 9, l4 % 100);
    WritePair(to + 11, r4 / 100);
    WritePair(to + 13, r4 % 100);
}

// Writes the k digits of v (v < 10^k) ending just before `end`.
void WriteDigits(char* end, std::uint64_t v, int k) {
    while (k >= 2) {
        const auto pair = static_cast<unsigned>(v % 100);
        v /= 100;
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * pair, 2);
        k -= 2;
    }
    if (k == 1)
        *--end = static_cast<char>('0' + v);
}

template <class U> std::string FormatWith(double x) {
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    if (x == 0)
        return "0";

    const auto bits = std::bit_cast<std::uint64_t>(x);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    int e;
    if (biased == 0) {
        e = -1074;
    } else {
        m |= std::uint64_t(1) << 52;
        e = biased - 1075;
    }
    // Normalise subnormals so that |x| lies in [2^(e+52), 2^(e+53)).
    const int lz = std::countl_zero(m) - 11;
    m <<= lz;
    e -= lz;

    int E;
    const int binary = e + 52; // |x| lies in [2^binary, 2^(binary+1))
    if (binary >= kExponentTableFirst && binary <= kExponentTableLast) {
        const TExponentStep& step = kExponents[binary - kExponentTableFirst];
        E = step.below + (m >= step.threshold ? 1 : 0);
    } else {
        // 78913 / 2^18 is log10(2) to within 1e-6; the loops below correct
        // the estimate exactly.
        E = (binary * 78913 >> 18) + 1;
    }
    TScaled<U> sc = ScaleFloor<U>(m, e, 18 - E);
    while (sc.Q < kLowQ<U>) // the estimate can be one too high for tiny values
        sc = ScaleFloor<U>(m, e, 18 - --E);
    while (sc.Q >= kHighQ<U>) { // or one too low
        ++E;
        if (!sc.big) {
            sc = ScaleFloor<U>(m, e, 18 - E);
        } else { // cheaper than big integers again: floor(floor(y) / 10) is floor(y / 10)
            const U q = sc.Q / 10;
            sc.sticky = sc.sticky || sc.Q != q * 10;
            sc.Q = q;
        }
    }

    // A 64-bit significand for a value in [2^56, 2^60): Q has 65 to 68 bits.
    const int drop = BitLength(sc.Q) - 64;
    const U sig = RoundShift(sc.Q, drop, sc.sticky) << drop;
    auto n = static_cast<std::uint64_t>(RoundShift(sig, 8, false));
    if (n == Pow10(18)) { // rounding reached the next power of ten
        n = Pow10(17);
        ++E;
    }

    // 15 digits, rounded by d16 alone.
    std::uint64_t h = n / 1000;
    if ((n / 100) % 10 >= 5 && ++h == Pow10(15)) {
        h = Pow10(14);
        ++E;
    }
    // All 15 digits with stores of fixed size, then k, the count without
    // trailing zeros; the layout below copies fixed 16-byte blocks and keeps
    // only what it needs.
    char digits[32] = {};
    Write15Digits(digits, h);
    int k = 15;
    if (h % 100000000 == 0) {
        h /= 100000000;
        k -= 8;
    }
    if (h % 10000 == 0) {
        h /= 10000;
        k -= 4;
    }
    if (h % 100 == 0) {
        h /= 100;
        k -= 2;
    }
    if (h % 10 == 0)
        k -= 1;

    char buf[64];
    char* out = buf;
    *out = '-';
    out += negative ? 1 : 0;
    if (E >= 1 && E <= 15) {
        // Digits past k are the zeros that pad a whole number.
        std::memcpy(out, digits, 16);
        if (k <= E) {
            out += E;
        } else {
            out[E] = DecimalComma;
            std::memcpy(out + E + 1, digits + E, 16);
            out += k + 1;
        }
    } else if (E >= -3 && E <= 0) {
        std::memcpy(out, "0,000", 5);
        out += 2 - E;
        std::memcpy(out, digits, 16);
        out += k;
    } else {
        out[0] = digits[0];
        out[1] = DecimalComma;
        std::memcpy(out + 2, digits + 1, 16);
        out += k > 1 ? k + 1 : 1;
        *out++ = 'E';
        int exp = E - 1;
        if (exp < 0) {
            *out++ = '-';
            exp = -exp;
        }
        const int expDigits = exp >= 100 ? 3 : exp >= 10 ? 2 : 1;
        WriteDigits(out + expDigits, static_cast<std::uint64_t>(exp), expDigits);
        out += expDigits;
    }
    return std::string(buf, out);
}

} // namespace

std::string FormatDecimal(double x) {
    return FormatWith<TWide>(x);
}

std::string FormatDecimalPortable(double x) {
    return FormatWith<TUint128>(x);
}

double ParseDecimal(std::string_view text) {
    constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
    const std::size_t comma = text.find(DecimalComma);
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == text.size())
        return kNotANumber;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != comma && !isDigit(text[i]))
            return kNotANumber;

    const std::string_view whole = text.substr(0, comma);
    const std::string_view fraction = text.substr(comma + 1);

    // Short texts, such as every factor text: M and 10^k are exact floats, so
    // one division rounds correctly.
    constexpr double kExactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (text.size() - 1 <= 19 && fraction.size() <= 22) {
        std::uint64_t M = 0;
        for (char c : whole)
            M = M * 10 + static_cast<unsigned>(c - '0');
        for (char c : fraction)
            M = M * 10 + static_cast<unsigned>(c - '0');
        if (M <= (std::uint64_t(1) << 53))
            return static_cast<double>(M) / kExactPow10[fraction.size()];
    }

    // Any other length: the digits as one whole number with a decimal
    // exponent, read by the standard library's correctly rounding reader,
    // which is locale-independent.
    std::string digits;
    digits.reserve(text.size() + 24);
    digits.append(whole);
    digits.append(fraction);
    digits.append("e-");
    digits.append(std::to_string(fraction.size()));
    double value = kNotANumber;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Beyond the range of floats: too large gives infinity, too small zero.
        const bool wholeNonZero = whole.find_first_not_of('0') != std::string_view::npos;
        return wholeNonZero ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}
