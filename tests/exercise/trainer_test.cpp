// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/trainer.h"
#include "tests/lib/SeedFor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kRight = "верно", kWrong = "ошибка", kOpen = "Откройте пример!";

// Plays keys on a trainer: digits, ',' for the comma, '<' backspace, '?' check,
// 'N' new exercise.
void Play(TTrainer& t, const std::string& keys) {
    for (char k : keys) {
        switch (k) {
        case ',':
            t.PressComma();
            break;
        case '<':
            t.PressBackspace();
            break;
        case '?':
            t.CheckAnswer();
            break;
        case 'N':
            t.NewExercise();
            break;
        default:
            t.PressDigit(k);
            break;
        }
    }
}

// A seed whose first draw is 3,50 x 2,3, found once by search.
std::uint64_t SeedFor350x23() {
    static const std::uint64_t seed =
        SeedFor([](const TExercise& ex) { return ex.Pr1Text == "3,50" && ex.Pr2Text == "2,3"; }).value();
    return seed;
}

// A trainer on the exercise 3,50 x 2,3 (product 8,05).
TTrainer TrainerOn350x23() {
    SeedRandom(SeedFor350x23());
    TTrainer t;
    t.NewExercise();
    return t;
}

struct TKeyCase {
    const char* tag;
    const char* keys;
    const char* answer;
    const std::string& verdict;
    TColor colour;
};

const std::string kNone;

const TKeyCase kOnExercise[] = {
    {"right answer", "8,05?", "8,05", kRight, clGreen},
    {"trailing zero is wrong", "8,050?", "8,050", kWrong, clRed},
    {"leading zero is wrong", "08,05?", "08,05", kWrong, clRed},
    {"empty answer is wrong", "?", "", kWrong, clRed},
    {"typing clears the verdict, keeps its colour", "8,05?1", "8,051", kNone, clGreen},
    {"checking again after a digit", "8,05?1?", "8,051", kWrong, clRed},
    {"correcting a wrong answer", "8,051?<?", "8,05", kRight, clGreen},
    {"comma first is ignored", ",8", "8", kNone, clRed},
    {"second comma is ignored", "8,,0,5", "8,05", kNone, clRed},
    {"comma again after it was erased", "8,<,05", "8,05", kNone, clRed},
    {"comma at the end", "8,", "8,", kNone, clRed},
    {"backspace on empty keeps the verdict", "?<", "", kWrong, clRed},
    {"backspace after a check clears the verdict", "8,05?<", "8,0", kNone, clGreen},
    {"ignored comma keeps the verdict", "8,?,", "8,", kWrong, clRed},
    {"comma on empty keeps the verdict", "?,", "", kWrong, clRed},
    {"no limit on length and leading zeros", "0070000000000000000000", "0070000000000000000000", kNone,
     clRed},
    {"new exercise blanks answer and verdict, keeps the colour", "8,05?N", "", kNone, clGreen},
    {"a non-digit character changes nothing", "8,05?x", "8,05", kRight, clGreen},
};

// Key sequences on the exercise 3,50 x 2,3: the answer, the verdict and its colour.
TEST(Trainer, KeySequencesOnAnExercise) {
    for (const auto& c : kOnExercise) {
        TTrainer t = TrainerOn350x23();
        Play(t, c.keys);
        EXPECT_EQ(t.AnswerText(), c.answer) << c.tag;
        EXPECT_EQ(t.VerdictText(), c.verdict) << c.tag;
        EXPECT_EQ(t.VerdictColour(), c.colour) << c.tag;
    }
}

const TKeyCase kWithoutExercise[] = {
    {"digit asks to open an exercise", "5", "", kOpen, clRed},
    {"comma asks to open an exercise", ",", "", kOpen, clRed},
    {"check compares with the text of product 0", "?", "", kWrong, clRed},
    {"backspace on nothing changes nothing", "<", "", kNone, clRed},
    {"message keeps the colour of the last check", "?5", "", kOpen, clRed},
};

// Before the first NewExercise: nothing can be typed, and "0" would be right.
TEST(Trainer, KeySequencesWithoutAnExercise) {
    for (const auto& c : kWithoutExercise) {
        TTrainer t;
        Play(t, c.keys);
        EXPECT_EQ(t.AnswerText(), c.answer) << c.tag;
        EXPECT_EQ(t.VerdictText(), c.verdict) << c.tag;
        EXPECT_EQ(t.VerdictColour(), c.colour) << c.tag;
    }
    TTrainer fresh;
    EXPECT_EQ(fresh.Exercise().Pr1Text, "");
    EXPECT_EQ(fresh.Exercise().Pr2Text, "");
    EXPECT_EQ(fresh.Exercise().Product, 0.0);
    EXPECT_EQ(fresh.AnswerText(), "");
    EXPECT_EQ(fresh.VerdictText(), "");
    EXPECT_EQ(fresh.VerdictColour(), clRed);
}

// Each NewExercise takes a fresh draw, and the product's shortest text is
// always judged right.
TEST(Trainer, NewExerciseDrawsAndTheProductTextIsRight) {
    SeedRandom(4);
    TTrainer t;
    for (int i = 0; i < 500; ++i) {
        SeedRandom(1000 + i);
        const TExercise expected = DrawExercise();
        SeedRandom(1000 + i);
        t.NewExercise();
        ASSERT_EQ(t.Exercise().Pr1Text, expected.Pr1Text);
        ASSERT_EQ(t.Exercise().Pr2Text, expected.Pr2Text);
        for (char c : FormatDecimal(t.Exercise().Product))
            c == ',' ? t.PressComma() : t.PressDigit(c);
        t.CheckAnswer();
        ASSERT_EQ(t.VerdictText(), kRight) << expected.Pr1Text << " x " << expected.Pr2Text;
    }
}

} // namespace
