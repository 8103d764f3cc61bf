// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/trainer.h"

namespace {
const std::string kRight = "верно";
const std::string kWrong = "ошибка";
const std::string kOpenExercise = "Откройте пример!";
} // namespace

void TTrainer::NewExercise() {
    exercise_ = DrawExercise();
    answer_.clear();
    verdict_.clear();
}

void TTrainer::PressDigit(char d) {
    // Keeps the answer to digits and one comma whatever a caller passes.
    if (d < '0' || d > '9')
        return;
    if (!OnDisplay()) {
        verdict_ = kOpenExercise;
        return;
    }
    answer_ += d;
    verdict_.clear();
}

void TTrainer::PressComma() {
    if (!OnDisplay()) {
        verdict_ = kOpenExercise;
        return;
    }
    // Never first, never twice.
    if (answer_.empty() || answer_.find(DecimalComma) != std::string::npos)
        return;
    answer_ += DecimalComma;
    verdict_.clear();
}

void TTrainer::PressBackspace() {
    if (answer_.empty())
        return;
    answer_.pop_back();
    verdict_.clear();
}

void TTrainer::CheckAnswer() {
    // Texts, not numbers: the product's one shortest form is the right answer.
    if (answer_ == FormatDecimal(exercise_.Product)) {
        verdict_ = kRight;
        colour_ = clGreen;
    } else {
        verdict_ = kWrong;
        colour_ = clRed;
    }
}
