// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The engine's whole API: the exercise, the answer under entry and its verdict.

#include "exercise/colour.h"
#include "exercise/decimal.h"
#include "exercise/exercise.h"

#include <string>

class TTrainer {
public:
    void NewExercise();
    // d is a key's caption, '0' to '9'; any other character changes nothing.
    void PressDigit(char d);
    void PressComma();
    void PressBackspace();
    void CheckAnswer();
    const TExercise& Exercise() const { return exercise_; }
    const std::string& AnswerText() const { return answer_; }
    const std::string& VerdictText() const { return verdict_; }
    TColor VerdictColour() const { return colour_; }

private:
    bool OnDisplay() const { return !exercise_.Pr1Text.empty(); }

    TExercise exercise_;
    std::string answer_, verdict_;
    TColor colour_ = clRed;
};
