// SPDX-License-Identifier: GPL-3.0-or-later
// TTrainer on any sequence of key presses, with no crash and after every press:
// the answer is empty or digits with at most one comma, never first; the
// verdict is one of its four texts in its colour: "верно" green, "ошибка" red,
// "Откройте пример!" in the colour the last check left (red before any), ""
// in any. What each key does is tested in tests/exercise, not here.

#include "exercise/trainer.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const std::string Right = "верно", Wrong = "ошибка", OpenFirst = "Откройте пример!";

bool AnswerKeepsItsForm(const std::string& a) {
    if (a.empty())
        return true;
    if (a.front() == ',' || std::count(a.begin(), a.end(), ',') > 1)
        return false;
    return std::all_of(a.begin(), a.end(), [](char c) { return c == ',' || (c >= '0' && c <= '9'); });
}

bool VerdictInItsColour(const std::string& verdict, TColor colour, TColor lastCheck) {
    if (verdict == Right)
        return colour == clGreen;
    if (verdict == Wrong)
        return colour == clRed;
    if (verdict == OpenFirst)
        return colour == lastCheck;
    return verdict.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    SeedRandom(data[0]); // the first byte picks the exercises, the rest are keys
    TTrainer trainer;
    TColor lastCheck = clRed;
    std::string log;
    for (std::size_t i = 1; i < size; ++i) {
        const int code = data[i] % 15;
        if (code < 10) {
            const char digit = static_cast<char>('0' + code);
            trainer.PressDigit(digit);
            log += digit;
        } else if (code == 10) {
            trainer.PressComma();
            log += ',';
        } else if (code == 11) {
            trainer.PressBackspace();
            log += '<';
        } else if (code == 12) {
            trainer.CheckAnswer();
            lastCheck = trainer.VerdictColour();
            log += '?';
        } else if (code == 13) {
            trainer.NewExercise();
            log += '>';
        } else {
            // The product's own text, typed key by key, so that "верно" comes up too.
            for (char c : FormatDecimal(trainer.Exercise().Product))
                c == ',' ? trainer.PressComma() : trainer.PressDigit(c);
            log += '=';
        }

        // Messages are only put together once something has broken.
        const auto where = [&] {
            return " after keys \"" + log.substr(log.size() > 120 ? log.size() - 120 : 0) + "\"";
        };
        const auto cut = [](const std::string& s) { return "\"" + s.substr(0, 120) + "\""; };
        const std::string& answer = trainer.AnswerText();
        const std::string& verdict = trainer.VerdictText();
        if (!AnswerKeepsItsForm(answer))
            FuzzFail("answer " + cut(answer) + " breaks its form" + where());
        if (!VerdictInItsColour(verdict, trainer.VerdictColour(), lastCheck))
            FuzzFail("verdict " + cut(verdict) + " is none of the four texts, or not in its colour" +
                     where());
    }
    return 0;
}
