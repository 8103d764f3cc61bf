// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small unsigned big integer for FormatDecimal's rare path: magnitudes far
// from 1, where |x| * 10^(18-E) no longer fits in 128 bits. A fixed capacity
// of 1280 bits covers every double (the largest operand has about 900 bits).
// U is the 128-bit arithmetic for one limb times another and for the quotient.

#include "exercise/uint128.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

namespace bigint_detail {

// 5^(27k) for k = 0..13: 5^27 is the largest power of five in 64 bits, and
// 5^351 is beyond any exponent a double needs.
struct TPow5Step {
    std::array<std::uint64_t, 14> limbs{};
    int size = 1;
};

inline constexpr std::array<TPow5Step, 14> kPow5Steps = [] {
    std::array<TPow5Step, 14> t{};
    t[0].limbs[0] = 1;
    for (std::size_t k = 1; k < t.size(); ++k) {
        t[k] = t[k - 1];
        std::uint64_t carry = 0;
        for (int i = 0; i < t[k].size; ++i) {
            const auto v = TWide(t[k].limbs[i]) * 7450580596923828125ULL + carry;
            t[k].limbs[i] = static_cast<std::uint64_t>(v);
            carry = static_cast<std::uint64_t>(v >> 64);
        }
        if (carry != 0)
            t[k].limbs[t[k].size++] = carry;
    }
    return t;
}();

inline constexpr std::array<std::uint64_t, 27> kSmallPow5 = [] {
    std::array<std::uint64_t, 27> t{};
    t[0] = 1;
    for (std::size_t i = 1; i < t.size(); ++i)
        t[i] = t[i - 1] * 5;
    return t;
}();

} // namespace bigint_detail

template <class U> class TBigInt {
public:
    using u128 = U;

    // Only the first size_ limbs are ever read, so the rest stay uninitialised.
    explicit TBigInt(std::uint64_t v) : size_(v != 0 ? 1 : 0) { limbs_[0] = v; }

    void MulSmall(std::uint64_t f) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const u128 t = u128(limbs_[i]) * f + carry;
            limbs_[i] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        if (carry != 0)
            Push(carry);
    }

    // v * 5^n: one pass over a tabled 5^(27k) and one more for v.
    static TBigInt Pow5Times(int n, std::uint64_t v) {
        assert(n >= 0 && n / 27 < static_cast<int>(bigint_detail::kPow5Steps.size()));
        const bigint_detail::TPow5Step& step = bigint_detail::kPow5Steps[n / 27];
        const std::uint64_t f = bigint_detail::kSmallPow5[n % 27];
        TBigInt r(0);
        std::uint64_t carry = 0;
        for (int i = 0; i < step.size; ++i) {
            const u128 t = u128(step.limbs[i]) * f + carry;
            r.limbs_[i] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        r.size_ = step.size;
        if (carry != 0)
            r.Push(carry);
        r.MulSmall(v);
        r.Trim();
        return r;
    }

    void ShiftLeft(int bits) {
        if (size_ == 0 || bits == 0)
            return;
        const int words = bits / 64, rest = bits % 64;
        assert(size_ + words + 1 <= kCapacity);
        if (rest != 0) {
            limbs_[size_] = 0;
            for (int i = size_; i > 0; --i)
                limbs_[i] = (limbs_[i] << rest) | (limbs_[i - 1] >> (64 - rest));
            limbs_[0] <<= rest;
            if (limbs_[size_] != 0)
                ++size_;
        }
        if (words != 0) {
            for (int i = size_ - 1; i >= 0; --i)
                limbs_[i + words] = limbs_[i];
            for (int i = 0; i < words; ++i)
                limbs_[i] = 0;
            size_ += words;
        }
    }

    int BitLength() const {
        return size_ == 0 ? 0 : 64 * (size_ - 1) + 64 - std::countl_zero(limbs_[size_ - 1]);
    }

    // floor(num / den), which must be below 2^128; `inexact` is set when the
    // division leaves a remainder. A power-of-two divisor is a shift; any other
    // is long division (Knuth's algorithm D on 64-bit limbs).
    static u128 DivideSmallQuotient(TBigInt num, TBigInt den, bool& inexact) {
        assert(den.size_ != 0);
        if (den.IsPowerOfTwo())
            return num.ShiftRightLow128(den.BitLength() - 1, inexact);
        if (Compare(num, den) < 0) {
            inexact = num.size_ != 0;
            return 0;
        }
        const int n = den.size_;
        if (n == 1) {
            const std::uint64_t d = den.limbs_[0];
            u128 rem = 0, q = 0;
            for (int i = num.size_ - 1; i >= 0; --i) {
                const u128 cur = (rem << 64) | num.limbs_[i];
                const auto qi = static_cast<std::uint64_t>(cur / d);
                rem = cur % d;
                assert(i < 2 || qi == 0);
                if (i < 2)
                    q |= u128(qi) << (64 * i);
            }
            inexact = rem != 0;
            return q;
        }

        // Normalise so that the divisor's top limb has its top bit set; the
        // dividend gets one more limb on top.
        const int shift = std::countl_zero(den.limbs_[n - 1]);
        den.ShiftLeft(shift);
        num.ShiftLeft(shift);
        std::uint64_t* u = num.limbs_.data();
        const std::uint64_t* v = den.limbs_.data();
        assert(num.size_ < kCapacity);
        u[num.size_] = 0;
        const int len = num.size_ + 1;

        u128 q = 0;
        for (int j = len - n - 1; j >= 0; --j) {
            const u128 top = (u128(u[j + n]) << 64) | u[j + n - 1];
            u128 qhat = top / v[n - 1];
            u128 rhat = top % v[n - 1];
            while ((qhat >> 64) != 0 || qhat * v[n - 2] > ((rhat << 64) | u[j + n - 2])) {
                --qhat;
                rhat += v[n - 1];
                if ((rhat >> 64) != 0)
                    break;
            }
            // u[j .. j+n] -= qhat * v
            u128 carry = 0;
            for (int i = 0; i < n; ++i) {
                const u128 p = qhat * v[i] + carry;
                const auto lo = static_cast<std::uint64_t>(p);
                const bool borrow = u[i + j] < lo;
                u[i + j] -= lo;
                carry = (p >> 64) + (borrow ? 1 : 0);
            }
            const bool negative = u[j + n] < carry;
            u[j + n] -= static_cast<std::uint64_t>(carry);
            if (negative) { // qhat was one too large: add v back
                --qhat;
                u128 c = 0;
                for (int i = 0; i < n; ++i) {
                    const u128 sum = u128(u[i + j]) + v[i] + c;
                    u[i + j] = static_cast<std::uint64_t>(sum);
                    c = sum >> 64;
                }
                u[j + n] += static_cast<std::uint64_t>(c);
            }
            assert(j < 2 || qhat == 0);
            if (j < 2)
                q |= qhat << (64 * j);
        }
        inexact = false;
        for (int i = 0; i < n; ++i)
            inexact = inexact || u[i] != 0;
        return q;
    }

private:
    static constexpr int kCapacity = 20;

    void Trim() {
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
    }

    void Push(std::uint64_t v) {
        assert(size_ < kCapacity);
        limbs_[size_++] = v;
    }

    bool IsPowerOfTwo() const {
        for (int i = 0; i + 1 < size_; ++i)
            if (limbs_[i] != 0)
                return false;
        return size_ != 0 && std::has_single_bit(limbs_[size_ - 1]);
    }

    // The low 128 bits of *this >> bits (the rest must be zero); `inexact`
    // says whether any bit shifted out was set.
    u128 ShiftRightLow128(int bits, bool& inexact) const {
        const int words = bits / 64, rest = bits % 64;
        inexact = false;
        for (int i = 0; i < words && i < size_; ++i)
            inexact = inexact || limbs_[i] != 0;
        if (rest != 0 && words < size_)
            inexact = inexact || (limbs_[words] << (64 - rest)) != 0;
        const auto limb = [&](int i) -> std::uint64_t { return i < size_ ? limbs_[i] : 0; };
        const std::uint64_t lo = limb(words), mid = limb(words + 1), hi = limb(words + 2);
        assert(limb(words + 3) == 0 && (rest == 0 ? hi == 0 : (hi >> rest) == 0));
        if (rest == 0)
            return (u128(mid) << 64) | lo;
        const std::uint64_t rlo = (lo >> rest) | (mid << (64 - rest));
        const std::uint64_t rhi = (mid >> rest) | (hi << (64 - rest));
        const u128 r = (u128(rhi) << 64) | rlo;
        return r;
    }

    static int Compare(const TBigInt& a, const TBigInt& b) {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

    std::array<std::uint64_t, kCapacity> limbs_;
    int size_;
};
