#pragma once
// A small unsigned big integer for FormatDecimal's rare path: magnitudes far
// from 1, where |x| * 10^(18-E) no longer fits in 128 bits. A fixed capacity
// of 1280 bits covers every double (the largest operand has about 900 bits).

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

class TBigInt {
public:
    using u128 = unsigned __int128;

    explicit TBigInt(std::uint64_t v) : limbs_{v}, size_(v != 0 ? 1 : 0) {}

    void MulSmall(std::uint64_t f)
    {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const u128 t = u128(limbs_[i]) * f + carry;
            limbs_[i] = static_cast<std::uint64_t>(t);
            carry = static_cast<std::uint64_t>(t >> 64);
        }
        if (carry != 0)
            Push(carry);
    }

    void MulPow5(int n)
    {
        constexpr std::uint64_t kPow5_27 = 7450580596923828125ULL; // largest power of 5 below 2^63
        for (; n >= 27; n -= 27)
            MulSmall(kPow5_27);
        std::uint64_t f = 1;
        while (n-- > 0)
            f *= 5;
        MulSmall(f);
    }

    void ShiftLeft(int bits)
    {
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

    int BitLength() const
    {
        return size_ == 0 ? 0 : 64 * (size_ - 1) + 64 - std::countl_zero(limbs_[size_ - 1]);
    }

    // floor(num / den), which must be below 2^128; `inexact` is set when the
    // division leaves a remainder. Shift-and-subtract: the quotient is short.
    static u128 DivideSmallQuotient(TBigInt num, TBigInt den, bool& inexact)
    {
        const int qbits = num.BitLength() - den.BitLength();
        u128 q = 0;
        if (qbits >= 0) {
            assert(qbits < 128);
            den.ShiftLeft(qbits);
            for (int i = qbits; i >= 0; --i) {
                if (Compare(num, den) >= 0) {
                    num.Subtract(den);
                    q |= u128(1) << i;
                }
                den.ShiftRight1();
            }
        }
        inexact = num.size_ != 0;
        return q;
    }

private:
    static constexpr int kCapacity = 20;

    void Push(std::uint64_t v)
    {
        assert(size_ < kCapacity);
        limbs_[size_++] = v;
    }

    void ShiftRight1()
    {
        for (int i = 0; i < size_; ++i) {
            limbs_[i] >>= 1;
            if (i + 1 < size_)
                limbs_[i] |= limbs_[i + 1] << 63;
        }
        Trim();
    }

    void Subtract(const TBigInt& o) // requires *this >= o
    {
        std::uint64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t b = i < o.size_ ? o.limbs_[i] : 0;
            const std::uint64_t d = limbs_[i] - b - borrow;
            borrow = (limbs_[i] < b || (limbs_[i] == b && borrow)) ? 1 : 0;
            limbs_[i] = d;
        }
        Trim();
    }

    static int Compare(const TBigInt& a, const TBigInt& b)
    {
        if (a.size_ != b.size_)
            return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        return 0;
    }

    void Trim()
    {
        while (size_ > 0 && limbs_[size_ - 1] == 0)
            --size_;
    }

    std::array<std::uint64_t, kCapacity> limbs_;
    int size_;
};
