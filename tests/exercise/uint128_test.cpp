// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/uint128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

#ifdef __SIZEOF_INT128__
using u128 = unsigned __int128;

TUint128 Portable(u128 v) {
    return (TUint128(static_cast<std::uint64_t>(v >> 64)) << 64) | static_cast<std::uint64_t>(v);
}

std::string Hex(u128 v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(v >> 64),
                  static_cast<unsigned long long>(v));
    return buf;
}

void ExpectSame(TUint128 got, u128 want, const std::string& what) {
    EXPECT_EQ(static_cast<std::uint64_t>(got), static_cast<std::uint64_t>(want)) << what << " low half";
    EXPECT_EQ(static_cast<std::uint64_t>(got >> 64), static_cast<std::uint64_t>(want >> 64))
        << what << " high half";
}

constexpr u128 kOnes = ~u128(0);

// Carries and borrows between the halves, the 32-bit columns of the multiply,
// the top bit, and the values FormatDecimal meets (powers of five and ten).
const u128 kValues[] = {
    0,
    1,
    3,
    0xFFFFFFFF,
    u128(1) << 32,
    u128(1) << 63,
    0xFFFFFFFFFFFFFFFF,
    u128(1) << 64,
    (u128(1) << 64) + 1,
    (u128(0xFFFFFFFF) << 64) | 0xFFFFFFFF00000000,
    u128(7450580596923828125ULL) * 7450580596923828125ULL, // 5^54
    u128(1000000000000000000ULL) << 8,
    (u128(0x0123456789ABCDEF) << 64) | 0xFEDCBA9876543210,
    u128(1) << 127,
    kOnes - 1,
    kOnes,
};

// Every operator on every pair of the table, against the compiler's own type.
TEST(Uint128, AgreesWithTheBuiltInType) {
    for (const u128 a : kValues) {
        for (const u128 b : kValues) {
            const std::string what = Hex(a) + " and " + Hex(b);
            const TUint128 pa = Portable(a), pb = Portable(b);
            ExpectSame(pa + pb, a + b, what + ": +");
            ExpectSame(pa - pb, a - b, what + ": -");
            ExpectSame(pa * pb, a * b, what + ": *");
            ExpectSame(pa & pb, a & b, what + ": &");
            ExpectSame(pa | pb, a | b, what + ": |");
            EXPECT_EQ(pa < pb, a < b) << what << ": <";
            EXPECT_EQ(pa == pb, a == b) << what << ": ==";
            if (b != 0) {
                ExpectSame(pa / pb, a / b, what + ": /");
                ExpectSame(pa % pb, a % b, what + ": %");
            }
        }
        for (const int n : {0, 1, 31, 32, 63, 64, 65, 100, 127}) {
            const std::string what = Hex(a) + " by " + std::to_string(n);
            ExpectSame(Portable(a) << n, a << n, what + ": <<");
            ExpectSame(Portable(a) >> n, a >> n, what + ": >>");
        }
        TUint128 up = Portable(a), down = Portable(a);
        ExpectSame(++up, a + 1, Hex(a) + ": ++");
        ExpectSame(--down, a - 1, Hex(a) + ": --");
        EXPECT_EQ(static_cast<bool>(Portable(a)), a != 0) << Hex(a);
    }
}
#else
TEST(Uint128, AgreesWithTheBuiltInType) {
    GTEST_SKIP() << "this compiler has no unsigned __int128 to compare with";
}
#endif

} // namespace
