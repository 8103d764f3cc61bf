// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise/trainer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>

namespace {

const std::string kRight = "верно", kWrong = "ошибка", kOpen = "Откройте пример!", kNone;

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

// An exercise to type on, and a seed whose first draw is that exercise. The
// seeds were found once with tests/lib/SeedFor.h: searching in every test
// would take seconds, as each case runs as a program of its own.
struct TSeededExercise {
    const char *pr1, *pr2;
    std::uint64_t seed;
};

const TSeededExercise k350x23{"3,50", "2,3", 510551};  // 8,05
const TSeededExercise k120x25{"12,0", "2,5", 1560060}; // 30
const TSeededExercise k06x07{"0,6", "0,7", 294696};    // 0,42
const TSeededExercise* const kNoExercise = nullptr;    // before the first NewExercise

struct TKeyCase {
    const char* tag; // letters and spaces: the test's name, with '_' for each space
    const TSeededExercise* exercise;
    const char* keys;
    const char* answer;
    const std::string& verdict;
    TColor colour;
};

void PrintTo(const TKeyCase& c, std::ostream* os) {
    *os << c.tag;
}

const TKeyCase kKeyCases[] = {
    {"right answer", &k350x23, "8,05?", "8,05", kRight, clGreen},
    {"trailing zero is wrong", &k350x23, "8,050?", "8,050", kWrong, clRed},
    {"leading zero is wrong", &k350x23, "08,05?", "08,05", kWrong, clRed},
    {"empty answer is wrong", &k350x23, "?", "", kWrong, clRed},
    {"typing clears the verdict and keeps its colour", &k350x23, "8,05?1", "8,051", kNone, clGreen},
    {"checking again after a digit", &k350x23, "8,05?1?", "8,051", kWrong, clRed},
    {"correcting a wrong answer", &k350x23, "8,051?<?", "8,05", kRight, clGreen},
    {"comma first is ignored", &k350x23, ",8", "8", kNone, clRed},
    {"second comma is ignored", &k350x23, "8,,0,5", "8,05", kNone, clRed},
    {"comma again after it was erased", &k350x23, "8,<,05", "8,05", kNone, clRed},
    {"comma at the end", &k350x23, "8,", "8,", kNone, clRed},
    {"accepted comma clears the verdict and keeps its colour", &k120x25, "30?,", "30,", kNone, clGreen},
    {"backspace on empty keeps the verdict", &k350x23, "?<", "", kWrong, clRed},
    {"backspace after a check clears the verdict", &k350x23, "8,05?<", "8,0", kNone, clGreen},
    {"ignored comma keeps the verdict", &k350x23, "8,?,", "8,", kWrong, clRed},
    {"comma on empty keeps the verdict", &k350x23, "?,", "", kWrong, clRed},
    {"no limit on length and leading zeros", &k350x23, "0070000000000000000000", "0070000000000000000000",
     kNone, clRed},
    {"new exercise blanks answer and verdict and keeps the colour", &k350x23, "8,05?N", "", kNone, clGreen},
    {"a character other than a digit changes nothing", &k350x23, "8,05?x", "8,05", kRight, clGreen},
    {"whole product is right without a comma", &k120x25, "30?", "30", kRight, clGreen},
    {"whole product is wrong with a comma", &k120x25, "30,0?", "30,0", kWrong, clRed},
    {"product below one is right with its leading zero", &k06x07, "0,42?", "0,42", kRight, clGreen},
    {"product below one cannot be typed without it", &k06x07, ",42?", "42", kWrong, clRed},

    {"nothing pressed yet", kNoExercise, "", "", kNone, clRed},
    {"digit asks to open an exercise", kNoExercise, "5", "", kOpen, clRed},
    {"comma asks to open an exercise", kNoExercise, ",", "", kOpen, clRed},
    // "0" would be right, but nothing can be typed.
    {"check compares with the text of product zero", kNoExercise, "?", "", kWrong, clRed},
    {"backspace on nothing changes nothing", kNoExercise, "<", "", kNone, clRed},
    {"message keeps the colour of the last check", kNoExercise, "?5", "", kOpen, clRed},
};

std::string NameOf(const TKeyCase& c) {
    std::string name;
    for (const char* p = c.tag; *p != '\0'; ++p)
        name += *p == ' ' ? '_' : *p;
    return name;
}

class KeySequence : public testing::TestWithParam<TKeyCase> {};

// A sequence of keys on the trainer, from a given exercise or from none: the
// answer, the verdict and its colour.
TEST_P(KeySequence, GivesAnswerVerdictAndColour) {
    const TKeyCase& c = GetParam();
    TTrainer t;
    if (c.exercise != kNoExercise) {
        SeedRandom(c.exercise->seed);
        t.NewExercise();
        ASSERT_EQ(t.Exercise().Pr1Text + " x " + t.Exercise().Pr2Text,
                  std::string(c.exercise->pr1) + " x " + c.exercise->pr2)
            << "the seed " << c.exercise->seed << " draws another exercise now: find one with SeedFor";
    }
    Play(t, c.keys);
    EXPECT_EQ(t.AnswerText(), c.answer);
    EXPECT_EQ(t.VerdictText(), c.verdict);
    EXPECT_EQ(t.VerdictColour(), c.colour);
}

INSTANTIATE_TEST_SUITE_P(Trainer, KeySequence, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<TKeyCase>& info) { return NameOf(info.param); });

// Before the first NewExercise the exercise is all zeros and empty texts.
TEST(Trainer, StartsWithoutAnExercise) {
    const TTrainer t;
    const TExercise& ex = t.Exercise();
    EXPECT_EQ(ex.Pr1Text, "");
    EXPECT_EQ(ex.Pr2Text, "");
    for (double v : {ex.Int1, ex.Frac1, ex.Int2, ex.Frac2, ex.Pr1Value, ex.Pr2Value, ex.Product})
        EXPECT_EQ(v, 0.0);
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
