// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tests that need a particular exercise on display find the seed that draws it.

#include "exercise/trainer.h"

#include <cstdint>
#include <optional>

// The first seed from 1 after which the next DrawExercise gives an exercise that
// `wanted` accepts, if one lies below `limit`. Leaves the generator seeded somewhere.
inline std::optional<std::uint64_t> SeedFor(auto wanted, std::uint64_t limit = 2'000'000) {
    for (std::uint64_t seed = 1; seed < limit; ++seed) {
        SeedRandom(seed);
        if (wanted(DrawExercise()))
            return seed;
    }
    return std::nullopt;
}
