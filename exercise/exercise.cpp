// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/exercise.h"

#include "exercise/decimal.h"
#include "exercise/random.h"

#include <chrono>
#include <random>

namespace {

// The one generator of the program. A fixed start seed keeps an unseeded run
// reproducible; the window reseeds it from the clock once.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(20260101);
    return generator;
}

std::string FactorText(double whole, double fraction) {
    return FormatDecimal(whole) + DecimalComma + FormatDecimal(fraction);
}

} // namespace

int RandomBelow(int n) {
    return UniformBelow(Generator(), n);
}

void SeedRandom(std::uint64_t seed) {
    Generator().seed(seed);
}

void SeedRandomFromClock() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    const auto mono = std::chrono::steady_clock::now().time_since_epoch();
    const auto ns = [](auto d) {
        return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
    };
    SeedRandom(ns(wall) ^ (ns(mono) * 0x9E3779B97F4A7C15ULL));
}

TExercise BuildExercise(int int1, int frac1, int int2, int frac2) {
    // A factor of 0,0 becomes 0,1; each factor is judged on its own draws.
    if (int1 == 0 && frac1 == 0)
        frac1 = 1;
    if (int2 == 0 && frac2 == 0)
        frac2 = 1;
    TExercise ex;
    ex.Int1 = int1;
    ex.Frac1 = frac1;
    ex.Int2 = int2;
    ex.Frac2 = frac2;
    ex.Pr1Text = FactorText(ex.Int1, ex.Frac1);
    ex.Pr2Text = FactorText(ex.Int2, ex.Frac2);
    ex.Pr1Value = ParseDecimal(ex.Pr1Text);
    ex.Pr2Value = ParseDecimal(ex.Pr2Text);
    ex.Product = ex.Pr1Value * ex.Pr2Value;
    return ex;
}

TExercise DrawExercise() {
    // Separate statements fix the order of the four draws.
    const int int1 = RandomBelow(20);
    const int frac1 = RandomBelow(100);
    const int int2 = RandomBelow(20);
    const int frac2 = RandomBelow(10);
    return BuildExercise(int1, frac1, int2, frac2);
}
