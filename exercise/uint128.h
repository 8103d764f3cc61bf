// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unsigned 128-bit integers from two 64-bit halves, for compilers without
// unsigned __int128 (MSVC). It has the operators FormatDecimal and TBigInt
// use, with the built-in type's meaning: arithmetic wraps modulo 2^128, shift
// counts lie in 0..127, and a divisor is never zero.

#include <compare>
#include <cstdint>

class TUint128 {
public:
    constexpr TUint128() = default;
    constexpr TUint128(std::uint64_t v) : lo_(v) {} // implicit, as the built-in widening is

    explicit constexpr operator std::uint64_t() const { return lo_; }
    explicit constexpr operator bool() const { return (hi_ | lo_) != 0; }

    // Members in this order: the defaulted comparison orders by hi_, then lo_.
    friend constexpr auto operator<=>(const TUint128&, const TUint128&) = default;

    friend constexpr TUint128 operator+(TUint128 a, TUint128 b) {
        const std::uint64_t lo = a.lo_ + b.lo_;
        return Halves(a.hi_ + b.hi_ + (lo < a.lo_ ? 1 : 0), lo);
    }
    friend constexpr TUint128 operator-(TUint128 a, TUint128 b) {
        return Halves(a.hi_ - b.hi_ - (a.lo_ < b.lo_ ? 1 : 0), a.lo_ - b.lo_);
    }
    // The low 128 bits of the product: the full product of the low halves,
    // and the cross terms, which reach the high half only.
    friend constexpr TUint128 operator*(TUint128 a, TUint128 b) {
        TUint128 r = Mul64(a.lo_, b.lo_);
        r.hi_ += a.hi_ * b.lo_ + a.lo_ * b.hi_;
        return r;
    }
    // Long division, one bit at a time: only rare paths divide.
    friend constexpr TUint128 operator/(TUint128 a, TUint128 b) {
        TUint128 remainder;
        return DivMod(a, b, remainder);
    }
    friend constexpr TUint128 operator%(TUint128 a, TUint128 b) {
        TUint128 remainder;
        DivMod(a, b, remainder);
        return remainder;
    }

    friend constexpr TUint128 operator&(TUint128 a, TUint128 b) {
        return Halves(a.hi_ & b.hi_, a.lo_ & b.lo_);
    }
    friend constexpr TUint128 operator|(TUint128 a, TUint128 b) {
        return Halves(a.hi_ | b.hi_, a.lo_ | b.lo_);
    }
    friend constexpr TUint128 operator<<(TUint128 a, int n) {
        if (n == 0)
            return a;
        if (n >= 64)
            return Halves(a.lo_ << (n - 64), 0);
        return Halves((a.hi_ << n) | (a.lo_ >> (64 - n)), a.lo_ << n);
    }
    friend constexpr TUint128 operator>>(TUint128 a, int n) {
        if (n == 0)
            return a;
        if (n >= 64)
            return Halves(0, a.hi_ >> (n - 64));
        return Halves(a.hi_ >> n, (a.lo_ >> n) | (a.hi_ << (64 - n)));
    }

    constexpr TUint128& operator+=(TUint128 b) { return *this = *this + b; }
    constexpr TUint128& operator*=(TUint128 b) { return *this = *this * b; }
    constexpr TUint128& operator|=(TUint128 b) { return *this = *this | b; }
    constexpr TUint128& operator++() { return *this = *this + 1; }
    constexpr TUint128& operator--() { return *this = *this - 1; }

private:
    static constexpr TUint128 Halves(std::uint64_t hi, std::uint64_t lo) {
        TUint128 r;
        r.hi_ = hi;
        r.lo_ = lo;
        return r;
    }

    // 64 x 64 -> 128 from four 32 x 32 -> 64 products.
    static constexpr TUint128 Mul64(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // The middle column: at most 3 * (2^32 - 1), so it cannot overflow.
        const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
        return Halves(p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFF));
    }

    static constexpr TUint128 DivMod(TUint128 a, TUint128 b, TUint128& remainder) {
        if (a.hi_ == 0 && b.hi_ == 0) {
            remainder = a.lo_ % b.lo_;
            return a.lo_ / b.lo_;
        }
        TUint128 quotient;
        remainder = 0;
        for (int i = 127; i >= 0; --i) {
            // The remainder stays below b, so doubling it loses nothing unless
            // b has its top bit set: then the bit shifted out means "at least b".
            const bool carry = (remainder.hi_ >> 63) != 0;
            remainder = (remainder << 1) | ((a >> i) & 1);
            if (carry || remainder >= b) {
                remainder = remainder - b;
                quotient |= TUint128(1) << i;
            }
        }
        return quotient;
    }

    std::uint64_t hi_ = 0;
    std::uint64_t lo_ = 0;
};

// The 128-bit arithmetic of FormatDecimal: the compiler's own where it has
// one, unless TAVROLIN_PORTABLE_INT128 asks for the portable type.
#if defined(__SIZEOF_INT128__) && !defined(TAVROLIN_PORTABLE_INT128)
using TWide = unsigned __int128;
#else
using TWide = TUint128;
#endif
