// SPDX-License-Identifier: GPL-3.0-or-later
// TTrainer on any sequence of key presses: after every press the answer is
// empty or digits with at most one comma that is never first, the verdict is
// one of its four texts, the colour changes only on a check, and all three are
// what the keypad's rules give, step by step.

#include "exercise/trainer.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const std::string Right = "верно", Wrong = "ошибка", OpenFirst = "Откройте пример!";

enum class TKey { kDigit, kComma, kBackspace, kCheck, kNext };

bool AnswerKeepsItsForm(const std::string& a) {
    if (a.empty())
        return true;
    if (a.front() == ',' || std::count(a.begin(), a.end(), ',') > 1)
        return false;
    return std::all_of(a.begin(), a.end(), [](char c) { return c == ',' || (c >= '0' && c <= '9'); });
}

// The exact product of the two factor texts, from the drawn whole numbers
// alone, in its shortest form: the right answer. Before any exercise all four
// are 0, and so is the product.
std::string ExactProductText(const TExercise& exercise) {
    // The first factor in hundredths ("3,5" and "3,50" are 350), the second in tenths.
    const auto frac1 = static_cast<long long>(exercise.Frac1);
    const long long hundredths = static_cast<long long>(exercise.Int1) * 100 + (frac1 < 10 ? frac1 * 10 : frac1);
    const long long tenths = static_cast<long long>(exercise.Int2) * 10 + static_cast<long long>(exercise.Frac2);
    std::string digits = std::to_string(hundredths * tenths); // in thousandths
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), '0');
    const std::string whole = digits.substr(0, digits.size() - 3);
    std::string fraction = digits.substr(digits.size() - 3);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return fraction.empty() ? whole : whole + ',' + fraction;
}

// The keypad's rules, written out again on plain strings.
struct TModel {
    bool OnDisplay = false;
    std::string Answer, Verdict;
    TColor Colour = clRed;
    std::string Expected = ExactProductText(TExercise{});

    void Press(TKey key, char digit, const TExercise& exercise) {
        switch (key) {
        case TKey::kDigit:
            if (!OnDisplay) {
                Verdict = OpenFirst;
                return;
            }
            Answer += digit;
            Verdict.clear();
            return;
        case TKey::kComma:
            if (!OnDisplay) {
                Verdict = OpenFirst;
                return;
            }
            if (Answer.empty() || Answer.find(',') != std::string::npos)
                return;
            Answer += ',';
            Verdict.clear();
            return;
        case TKey::kBackspace:
            if (Answer.empty())
                return;
            Answer.pop_back();
            Verdict.clear();
            return;
        case TKey::kCheck: {
            const bool right = Answer == Expected;
            Verdict = right ? Right : Wrong;
            Colour = right ? clGreen : clRed;
            return;
        }
        case TKey::kNext:
            OnDisplay = true;
            Expected = ExactProductText(exercise);
            Answer.clear();
            Verdict.clear();
            return;
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    SeedRandom(data[0]); // the first byte picks the exercises, the rest are keys
    TTrainer trainer;
    TModel model;
    std::string log;
    for (std::size_t i = 1; i < size; ++i) {
        const int code = data[i] % 14;
        const TColor colourBefore = trainer.VerdictColour();
        TKey key;
        char digit = 0;
        if (code < 10) {
            key = TKey::kDigit;
            digit = static_cast<char>('0' + code);
            trainer.PressDigit(digit);
            log += digit;
        } else if (code == 10) {
            key = TKey::kComma;
            trainer.PressComma();
            log += ',';
        } else if (code == 11) {
            key = TKey::kBackspace;
            trainer.PressBackspace();
            log += '<';
        } else if (code == 12) {
            key = TKey::kCheck;
            trainer.CheckAnswer();
            log += '?';
        } else {
            key = TKey::kNext;
            trainer.NewExercise();
            log += '>';
            FuzzCheck(!trainer.Exercise().Pr1Text.empty(), "NewExercise left no exercise on display");
        }
        model.Press(key, digit, trainer.Exercise());

        // Messages are only put together once something has broken.
        const auto where = [&] {
            return " after keys \"" + log.substr(log.size() > 120 ? log.size() - 120 : 0) + "\"";
        };
        const auto cut = [](const std::string& s) { return "\"" + s.substr(0, 120) + "\""; };
        const std::string& answer = trainer.AnswerText();
        const std::string& verdict = trainer.VerdictText();
        if (!AnswerKeepsItsForm(answer))
            FuzzFail("answer " + cut(answer) + " breaks its form" + where());
        if (!(verdict.empty() || verdict == Right || verdict == Wrong || verdict == OpenFirst))
            FuzzFail("verdict " + cut(verdict) + " is none of the four texts" + where());
        if (trainer.VerdictColour() != colourBefore && key != TKey::kCheck)
            FuzzFail("verdict colour changed without a check" + where());
        if (answer != model.Answer)
            FuzzFail("answer " + cut(answer) + ", expected " + cut(model.Answer) + where());
        if (verdict != model.Verdict)
            FuzzFail("verdict " + cut(verdict) + ", expected " + cut(model.Verdict) + where());
        if (trainer.VerdictColour() != model.Colour)
            FuzzFail("verdict colour differs from the rules" + where());
    }
    return 0;
}
