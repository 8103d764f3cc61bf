// SPDX-License-Identifier: GPL-3.0-or-later
// TTrainer on any sequence of key presses: after every press the answer is
// empty or digits with at most one comma that is never first, the verdict is
// one of its four texts, the colour changes only on a check, and all three are
// what the keypad's rules give, step by step.

#include "exercise/trainer.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/ReferenceFormat.h"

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

// The keypad's rules, written out again on plain strings.
struct TModel {
    bool OnDisplay = false;
    std::string Answer, Verdict;
    TColor Colour = clRed;
    std::string Expected =
        ReferenceFormatDecimal(0.0); // the product text; the slow writer runs once per exercise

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
            Expected = ReferenceFormatDecimal(exercise.Product);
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
