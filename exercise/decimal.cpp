// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/decimal.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <string>

namespace {

// A whole number of up to 1280 bits, with just what an exact quotient of two
// such numbers needs: the largest that FormatDecimal makes, for the smallest
// subnormals, has 36 limbs. Limbs of 32 bits, so that a limb times a limb
// fits in 64.
class TWhole {
public:
    explicit TWhole(std::uint64_t v) {
        for (; v != 0; v >>= 32)
            Push(static_cast<std::uint32_t>(v));
    }

    void MultiplyBy(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            carry += std::uint64_t{limbs_[i]} * factor;
            limbs_[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        if (carry != 0)
            Push(static_cast<std::uint32_t>(carry));
        Trim(); // a factor of 0
    }

    // Nine decimal places at a time: 10^9 is the largest power of ten in a limb.
    void MultiplyByPowerOfTen(int k) {
        for (; k >= 9; k -= 9)
            MultiplyBy(1'000'000'000);
        for (; k > 0; --k)
            MultiplyBy(10);
    }

    void ShiftLeft(int bits) {
        if (size_ == 0)
            return;
        if (bits % 32 != 0) {
            std::uint32_t carry = 0;
            for (int i = 0; i < size_; ++i) {
                const std::uint32_t out = limbs_[i] >> (32 - bits % 32);
                limbs_[i] = (limbs_[i] << bits % 32) | carry;
                carry = out;
            }
            if (carry != 0)
                Push(carry);
        }
        const int words = bits / 32;
        assert(size_ + words <= kCapacity);
        std::copy_backward(limbs_, limbs_ + size_, limbs_ + size_ + words);
        std::fill_n(limbs_, words, 0);
        size_ += words;
    }

    // *this - b, for b no larger than *this.
    void Subtract(const TWhole& b) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t d = std::uint64_t{limbs_[i]} - b.Limb(i) - borrow;
            limbs_[i] = static_cast<std::uint32_t>(d);
            borrow = d >> 63; // the difference wrapped below zero
        }
        Trim();
    }

    int Size() const { return size_; }
    std::uint32_t Limb(int i) const { return i < size_ ? limbs_[i] : 0; }
    int BitLength() const { return size_ == 0 ? 0 : 32 * size_ - std::countl_zero(limbs_[size_ - 1]); }

    friend std::strong_ordering operator<=>(const TWhole& a, const TWhole& b) {
        if (a.size_ != b.size_)
            return a.size_ <=> b.size_;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] <=> b.limbs_[i];
        return std::strong_ordering::equal;
    }

private:
    static constexpr int kCapacity = 40;

    void Push(std::uint32_t limb) {
        assert(size_ < kCapacity);
        limbs_[size_++] = limb;
    }

    void Trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
    }

    std::uint32_t limbs_[kCapacity]; // least significant first; only the first size_ are set
    int size_ = 0;                   // no zero limb on top
};

// num / den >= 10^k, exactly.
bool AtLeastPowerOfTen(TWhole num, TWhole den, int k) {
    if (k >= 0)
        den.MultiplyByPowerOfTen(k);
    else
        num.MultiplyByPowerOfTen(-k);
    return num >= den;
}

// floor(num / den), which must be below 2^64, by long division in base 2^32;
// num is left holding the remainder. Both are first shifted left until den's
// top limb has its top bit set: that changes neither the quotient nor how the
// remainder compares with den, and it makes each limb of the quotient, guessed
// from the top of the remainder and the top limb of den, at most two too large.
std::uint64_t Divide(TWhole& num, TWhole& den) {
    const int shift = std::countl_zero(den.Limb(den.Size() - 1));
    num.ShiftLeft(shift);
    den.ShiftLeft(shift);
    const int n = den.Size();
    const std::uint64_t top = den.Limb(n - 1);
    std::uint64_t quotient = 0;
    for (int j = num.Size() - n; j >= 0; --j) {
        TWhole step = den; // den * 2^(32j), of which limb j of the quotient counts
        step.ShiftLeft(32 * j);
        const std::uint64_t head = (std::uint64_t{num.Limb(j + n)} << 32) | num.Limb(j + n - 1);
        auto limb = static_cast<std::uint32_t>(std::min<std::uint64_t>(head / top, 0xFFFFFFFF));
        TWhole taken = step;
        taken.MultiplyBy(limb);
        for (; num < taken; --limb)
            taken.Subtract(step);
        num.Subtract(taken);
        quotient = (quotient << 32) | limb;
    }
    return quotient;
}

} // namespace

// Six steps: zero; the 18 leading digits d1...d18 and E; fifteen digits
// rounded by d16 alone; trailing zeros dropped; the layout by E; infinities
// and NaN. They work on whole numbers only, so the text is the same on every
// compiler and processor, and no locale is consulted.
std::string FormatDecimal(double x) {
    // Zero, of either sign.
    if (x == 0)
        return "0";
    // Infinities and NaN, the last step, come first here: they have no digits.
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";

    // The leading digits. First |x| exactly, as m * 2^power with m whole:
    // frexp's fraction has at most 53 bits, also for subnormals.
    int power = 0;
    auto m = static_cast<std::uint64_t>(std::ldexp(std::frexp(std::fabs(x), &power), 53));
    power -= 53;
    // m odd keeps the numbers below short: whole numbers need no divisor.
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    power += zeros;
    TWhole num(m), den(1); // |x| = num / den
    if (power >= 0)
        num.ShiftLeft(power);
    else
        den.ShiftLeft(-power);

    // E, with 10^(E-1) <= |x| < 10^E: the logarithm guesses, exact comparisons decide.
    int E = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
    while (AtLeastPowerOfTen(num, den, E))
        ++E;
    while (!AtLeastPowerOfTen(num, den, E - 1))
        --E;

    // P = |x| * 10^(18-E), still exact, in [10^17, 10^18). Up to E = 18 the
    // divisor stays a power of two.
    if (E <= 18)
        num.MultiplyByPowerOfTen(18 - E);
    else
        den.MultiplyByPowerOfTen(E - 18);

    // P to a 64-bit significand: with 2^b <= P < 2^(b+1), a whole number of
    // units of 2^(b-63). As 2^56 < 10^17 and 10^18 < 2^60, a unit is 2^-4 to
    // 2^-7, which makes `units` bits of fraction.
    int b = num.BitLength() - den.BitLength();
    TWhole edge = den;
    edge.ShiftLeft(b);
    if (num < edge)
        --b;
    const int units = 63 - b;
    num.ShiftLeft(units);
    const std::uint64_t significand = Divide(num, den); // num keeps the remainder
    std::uint64_t n = significand >> units;
    std::uint64_t fraction = significand & ((std::uint64_t{1} << units) - 1);
    // Rounded to nearest, ties to even: the last unit goes up when twice the
    // remainder exceeds den, or equals it and the last unit is odd.
    num.ShiftLeft(1);
    const auto twice = num <=> den;
    if (twice > 0 || (twice == 0 && significand % 2 == 1))
        ++fraction; // may reach a whole unit
    // Then to an integer, again to nearest with ties to even: n is d1...d18.
    const std::uint64_t half = std::uint64_t{1} << (units - 1);
    if (fraction > half || (fraction == half && n % 2 == 1))
        ++n;

    // Fifteen digits, rounded by d16 alone; d17 and d18 take no part.
    constexpr std::uint64_t kFifteenDigitsEnd = 1'000'000'000'000'000;
    std::uint64_t head = n / 1000;
    if (n / 100 % 10 >= 5)
        ++head;
    if (head == kFifteenDigitsEnd) { // the carry ran out of d1 (or n reached 10^18)
        head = 1;
        ++E;
    }

    // Trailing zeros dropped, leaving d1...dk.
    std::string digits = std::to_string(head);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int k = static_cast<int>(digits.size());

    // The layout by E.
    std::string text = x < 0 ? "-" : "";
    if (E >= 1 && E <= 15) {
        text += digits.substr(0, static_cast<std::size_t>(E));
        if (k < E)
            text.append(static_cast<std::size_t>(E - k), '0');
        if (k > E)
            text += DecimalComma + digits.substr(static_cast<std::size_t>(E));
    } else if (E >= -3 && E <= 0) {
        text += '0';
        text += DecimalComma;
        text.append(static_cast<std::size_t>(-E), '0');
        text += digits;
    } else {
        text += digits[0];
        if (k > 1)
            text += DecimalComma + digits.substr(1);
        text += 'E' + std::to_string(E - 1);
    }
    return text;
}

double ParseDecimal(std::string_view text) {
    constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
    const std::size_t comma = text.find(DecimalComma);
    if (comma == std::string_view::npos || comma == 0 || comma + 1 == text.size())
        return kNotANumber;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != comma && (text[i] < '0' || text[i] > '9'))
            return kNotANumber;

    // M / 10^k (M all the digits, k those after the comma), rounded once to
    // the nearest float: fast_float does exactly that, with the comma as its
    // decimal point and no locale; beyond the range of floats it gives
    // infinity or zero.
    double value = kNotANumber;
    const fast_float::parse_options digitsCommaDigits(fast_float::chars_format::fixed, DecimalComma);
    fast_float::from_chars_advanced(text.data(), text.data() + text.size(), value, digitsCommaDigits);
    return value;
}
