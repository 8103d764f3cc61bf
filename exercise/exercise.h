// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One exercise: two decimal factors, each built from two drawn whole numbers.

#include <cstdint>
#include <string>

struct TExercise {
    double Int1 = 0, Frac1 = 0, Int2 = 0, Frac2 = 0;
    std::string Pr1Text, Pr2Text;
    double Pr1Value = 0, Pr2Value = 0, Product = 0;
};

// The exercise for four given draws (Int1, Frac1, Int2, Frac2, as drawn, before the zero rule). DrawExercise
// is this applied to four draws; tests walk every possible draw with it.
TExercise BuildExercise(int int1, int frac1, int int2, int frac2);
TExercise DrawExercise();

// 0 .. n-1, uniformly, from the one generator of the program; 0 when n < 1.
int RandomBelow(int n);
void SeedRandomFromClock();          // once, when the window is created
void SeedRandom(std::uint64_t seed); // fixes the sequence (tests, benchmarks)
