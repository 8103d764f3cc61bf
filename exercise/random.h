// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sampling rule behind RandomBelow, apart from the generator so that a
// test can feed it chosen raw numbers.

#include <cstdint>

// 0 .. n-1 from a source of uniform 64-bit words. Words below 2^64 mod n are
// rejected, so every remainder comes from the same number of words: no
// modulo bias. n below 1 gives 0 and consumes nothing.
template <class Source> int UniformBelow(Source&& next, int n) {
    if (n < 1)
        return 0;
    const auto un = static_cast<std::uint64_t>(n);
    const std::uint64_t reject = (0 - un) % un; // 2^64 mod n
    for (;;) {
        const std::uint64_t r = next();
        if (r >= reject)
            return static_cast<int>(r % un);
    }
}
