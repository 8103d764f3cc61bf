// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/fuzz/ReferenceFormat.h"

#include <bit>
#include <cmath>
#include <compare>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using TU128 = unsigned __int128;

// Unsigned whole number of any size: just the handful of operations that an
// exact quotient of two such numbers needs.
class TBigNat {
public:
    explicit TBigNat(std::uint64_t v = 0) {
        while (v != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }

    TBigNat& MulSmall(std::uint32_t m) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t t = std::uint64_t{limb} * m + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0)
            limbs_.push_back(static_cast<std::uint32_t>(carry));
        Trim();
        return *this;
    }

    TBigNat& MulPow10(int k) {
        for (; k >= 9; k -= 9)
            MulSmall(1'000'000'000);
        for (; k > 0; --k)
            MulSmall(10);
        return *this;
    }

    TBigNat& ShiftLeft(int bits) {
        if (limbs_.empty() || bits == 0)
            return *this;
        const int words = bits / 32, rest = bits % 32;
        limbs_.insert(limbs_.begin(), static_cast<std::size_t>(words), 0);
        if (rest != 0) {
            std::uint32_t carry = 0;
            for (std::size_t i = static_cast<std::size_t>(words); i < limbs_.size(); ++i) {
                const std::uint32_t next = limbs_[i] >> (32 - rest);
                limbs_[i] = (limbs_[i] << rest) | carry;
                carry = next;
            }
            if (carry != 0)
                limbs_.push_back(carry);
        }
        return *this;
    }

    TBigNat& ShiftRightOne() {
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            const std::uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << 31 : 0;
            limbs_[i] = (limbs_[i] >> 1) | high;
        }
        Trim();
        return *this;
    }

    // *this -= b; the caller makes sure that *this >= b.
    TBigNat& Sub(const TBigNat& b) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < limbs_.size(); ++i) {
            std::int64_t t =
                std::int64_t{limbs_[i]} - borrow - (i < b.limbs_.size() ? std::int64_t{b.limbs_[i]} : 0);
            borrow = t < 0;
            if (t < 0)
                t += std::int64_t{1} << 32;
            limbs_[i] = static_cast<std::uint32_t>(t);
        }
        if (borrow != 0)
            throw std::logic_error("TBigNat::Sub below zero");
        Trim();
        return *this;
    }

    int BitLength() const {
        if (limbs_.empty())
            return 0;
        return static_cast<int>(32 * (limbs_.size() - 1)) + std::bit_width(limbs_.back());
    }

    friend std::strong_ordering operator<=>(const TBigNat& a, const TBigNat& b) {
        if (a.limbs_.size() != b.limbs_.size())
            return a.limbs_.size() <=> b.limbs_.size();
        for (std::size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] <=> b.limbs_[i];
        return std::strong_ordering::equal;
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0)
            limbs_.pop_back();
    }

    std::vector<std::uint32_t> limbs_; // least significant first
};

TBigNat Shifted(TBigNat v, int bits) {
    return v.ShiftLeft(bits);
}
TBigNat TimesPow10(TBigNat v, int k) {
    return v.MulPow10(k);
}

// |x| as the exact fraction Num / Den, both whole numbers.
struct TFraction {
    TBigNat Num, Den;
};

TFraction ExactMagnitude(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e2 = -1074; // subnormals: m * 2^-1074
    if (field != 0) {
        m |= std::uint64_t{1} << 52;
        e2 = field - 1075;
    }
    TFraction f{TBigNat(m), TBigNat(1)};
    if (e2 >= 0)
        f.Num.ShiftLeft(e2);
    else
        f.Den.ShiftLeft(-e2);
    return f;
}

// Num/Den >= 10^k, exactly.
bool AtLeastPow10(const TFraction& f, int k) {
    if (k >= 0)
        return f.Num >= TimesPow10(f.Den, k);
    return TimesPow10(f.Num, -k) >= f.Den;
}

// Rounds q * 2^-shift to a whole number, ties to even.
TU128 RoundShiftEven(TU128 q, int shift) {
    const TU128 whole = q >> shift;
    const TU128 frac = q & ((TU128{1} << shift) - 1);
    const TU128 half = TU128{1} << (shift - 1);
    return whole + ((frac > half || (frac == half && (whole & 1) != 0)) ? 1 : 0);
}

} // namespace

TLeadingDigits ReferenceLeadingDigits(double x) {
    if (!std::isfinite(x) || x == 0)
        throw std::invalid_argument("ReferenceLeadingDigits needs a finite, non-zero value");
    const TFraction v = ExactMagnitude(x);

    // The floating estimate is only a starting point; exact comparisons decide.
    int e = static_cast<int>(std::floor(std::log10(std::fabs(x)))) + 1;
    while (AtLeastPow10(v, e))
        ++e;
    while (!AtLeastPow10(v, e - 1))
        --e;

    // P = |x| * 10^(18-E) = n / d, which lies in [10^17, 10^18).
    TBigNat n = v.Num, d = v.Den;
    if (18 - e >= 0)
        n.MulPow10(18 - e);
    else
        d.MulPow10(e - 18);

    // b = floor(log2 P), so that P * 2^(63-b) lies in [2^63, 2^64).
    int b = n.BitLength() - d.BitLength();
    if (n < Shifted(d, b))
        --b;
    const int shift = 63 - b; // 4 to 7 for this range of P
    n.ShiftLeft(shift);

    // 64-bit quotient by long division, one bit at a time; n keeps the remainder.
    TU128 q = 0;
    TBigNat step = Shifted(d, 63);
    for (int i = 63; i >= 0; --i, step.ShiftRightOne()) {
        if (n >= step) {
            n.Sub(step);
            q |= TU128{1} << i;
        }
    }
    // Ties-to-even against the remainder: compare 2 * rest with d.
    const auto twice = Shifted(n, 1) <=> d;
    if (twice > 0 || (twice == 0 && (q & 1) != 0))
        ++q; // may reach 2^64, which is still an exact value 2^(b+1)

    TU128 whole = RoundShiftEven(q, shift);
    if (whole == 1'000'000'000'000'000'000ULL) { // not reached by any double, kept for safety
        whole /= 10;
        ++e;
    }
    return {static_cast<std::uint64_t>(whole), e};
}

std::string ReferenceFormatDecimal(double x) {
    if (std::isnan(x))
        return "NAN";
    const std::string sign = std::signbit(x) ? "-" : "";
    if (std::isinf(x))
        return sign + "INF";
    if (x == 0)
        return "0";

    auto [digits18, e] = ReferenceLeadingDigits(x);
    // Fifteen digits, rounded by the 16th digit alone.
    std::uint64_t head = digits18 / 1000;
    if ((digits18 / 100) % 10 >= 5) {
        ++head;
        if (head == 1'000'000'000'000'000ULL) {
            head /= 10;
            ++e;
        }
    }
    std::string d = std::to_string(head);
    d.erase(d.find_last_not_of('0') + 1);
    const int k = static_cast<int>(d.size());

    std::string text;
    if (e >= 1 && e <= 15) {
        if (k <= e)
            text = d + std::string(static_cast<std::size_t>(e - k), '0');
        else
            text = d.substr(0, static_cast<std::size_t>(e)) + ',' + d.substr(static_cast<std::size_t>(e));
    } else if (e >= -3 && e <= 0) {
        text = "0," + std::string(static_cast<std::size_t>(-e), '0') + d;
    } else {
        text = d.substr(0, 1);
        if (k > 1)
            text += ',' + d.substr(1);
        text += 'E' + std::to_string(e - 1);
    }
    return sign + text;
}
