// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Builds the exercise for four given draws (Int1, Frac1, Int2, Frac2, as
// drawn, before the zero rule). DrawExercise is this applied to four draws;
// tests use it to walk every possible draw.

#include "exercise/exercise.h"

TExercise BuildExercise(int int1, int frac1, int int2, int frac2);
