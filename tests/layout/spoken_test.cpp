// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout/Spoken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

struct TNumberCase {
    const char* tag;
    const char* text;
    const char* spoken;
};

const TNumberCase kNumberCases[] = {
    {"empty", "", ""},
    {"whole", "73", "73"},
    {"factor", "3,10", "3 запятая 10"},
    {"long factor", "19,99", "19 запятая 99"},
    {"answer ending in its comma", "73,", "73 запятая"},
    {"answer of a comma alone", ",", "запятая"},
    {"answer after a leading comma", ",5", "запятая 5"},
    {"answer with two commas", "1,2,3", "1 запятая 2 запятая 3"},
};

struct TNameCase {
    const char* tag;
    const TControlSpec* control;
    const char* caption;
    const char* spoken;
};

const TNameCase kNameCases[] = {
    {"first factor", &Layout::L_pr1, "15,38", "15 запятая 38"},
    {"first factor blank", &Layout::L_pr1, "", ""},
    {"sign", &Layout::Lbl_z, " . ", "умножить на"},
    {"sign placeholder", &Layout::Lbl_z, ".", "умножить на"},
    {"second factor with its equals sign", &Layout::L_pr2, "4,8 = ", "4 запятая 8 равно"},
    {"second factor blank", &Layout::L_pr2, "", ""},
    {"answer", &Layout::L_otv, "73,8", "73 запятая 8"},
    {"answer blank", &Layout::L_otv, "", ""},
    {"verdict", &Layout::L_ver, "верно", "верно"},
    {"heading", &Layout::Label1, "Тавролин", "Тавролин"},
    {"keypad label", &Layout::Label7, "выбор ответа", "выбор ответа"},
    {"digit key", &Layout::SB7, "7", "7"},
    {"comma key", &Layout::SB_zpt, ",", "запятая"},
    {"backspace key", &Layout::SB_bs, "BSpase", "стереть"},
    {"check", &Layout::SpeedButton1, "Проверка", "Проверка"},
};

std::string Sentence(const std::string& pr1, const std::string& pr2, const std::string& answer) {
    std::string sentence;
    const auto caption = [&](const TControlSpec* control) -> std::string {
        if (control == &Layout::L_pr1)
            return pr1;
        if (control == &Layout::Lbl_z)
            return Layout::SignCaption;
        if (control == &Layout::L_pr2)
            return pr2 + Layout::EqualsSuffix;
        return answer;
    };
    for (const TControlSpec* control : Spoken::ReadingOrder) {
        if (!Spoken::IsOnExerciseRow(*control))
            continue;
        const std::string name = Spoken::Name(*control, caption(control));
        if (!name.empty())
            sentence += (sentence.empty() ? "" : " ") + name;
    }
    return sentence;
}

} // namespace

// Numbers are heard with the comma as a word, wherever it stands.
TEST(SpokenNumber, SaysTheCommaAsAWord) {
    for (const auto& c : kNumberCases)
        EXPECT_EQ(Spoken::Number(c.text), c.spoken) << c.tag;
}

// Each control's spoken name, from what it shows.
TEST(SpokenName, NamesEachControlByWhatItShows) {
    for (const auto& c : kNameCases)
        EXPECT_EQ(Spoken::Name(*c.control, c.caption), c.spoken) << c.tag;
}

// The exercise row, read in reading order, is one sentence, with the answer once there is one.
TEST(SpokenName, ReadsTheExerciseRowAsASentence) {
    EXPECT_EQ(Sentence("15,38", "4,8", ""), "15 запятая 38 умножить на 4 запятая 8 равно");
    EXPECT_EQ(Sentence("15,38", "4,8", "73,824"),
              "15 запятая 38 умножить на 4 запятая 8 равно 73 запятая 824");
}

// A new exercise is announced as one sentence, the factors with the comma as a word; none before the first.
TEST(SpokenExercise, SaysBothFactorsAndTheSign) {
    EXPECT_EQ(Spoken::Exercise("3,50", "2,3"), "3 запятая 50 умножить на 2 запятая 3");
    EXPECT_EQ(Spoken::Exercise("12,0", "0,1"), "12 запятая 0 умножить на 0 запятая 1");
    EXPECT_EQ(Spoken::Exercise("", ""), "");
}

// The row before an answer is one sentence, word for word the names of its labels in reading order.
TEST(SpokenExerciseRow, SaysTheRowAsOneSentence) {
    EXPECT_EQ(Spoken::ExerciseRow("6,40", "19,2"), "6 запятая 40 умножить на 19 запятая 2 равно");
    EXPECT_EQ(Spoken::ExerciseRow("15,38", "4,8"), Sentence("15,38", "4,8", ""));
    EXPECT_EQ(Spoken::ExerciseRow("", ""), "");
}

// Only the picture and the frame are decorations; the reading order holds every other control once.
TEST(SpokenOrder, HoldsEveryControlButTheDecorationsOnce) {
    std::set<const TControlSpec*> read(Spoken::ReadingOrder.begin(), Spoken::ReadingOrder.end());
    EXPECT_EQ(read.size(), Spoken::ReadingOrder.size());
    for (const TControlSpec* control : Layout::Controls)
        EXPECT_NE(read.count(control), Spoken::IsDecoration(*control) ? 1u : 0u) << control->Name;
    EXPECT_TRUE(Spoken::IsDecoration(Layout::Image1));
    EXPECT_TRUE(Spoken::IsDecoration(Layout::Shape5));
}

// The order runs from top to bottom and, within a row, from left to right; the exercise row and the action
// row count as one row each, whatever their controls' tops.
TEST(SpokenOrder, RunsTopToBottomAndLeftToRight) {
    const auto row = [](const TControlSpec* control) {
        if (Spoken::IsOnExerciseRow(*control))
            return Layout::L_pr1.Place.Top;
        if (control == &Layout::L_ver)
            return Layout::SpeedButton1.Place.Top;
        return control->Place.Top;
    };
    for (std::size_t i = 1; i < Spoken::ReadingOrder.size(); ++i) {
        const TControlSpec* before = Spoken::ReadingOrder[i - 1];
        const TControlSpec* after = Spoken::ReadingOrder[i];
        // The exercise row is laid out at run time, each label where the one before it ends (below).
        const bool sameRow = row(before) == row(after);
        const bool inOrder =
            row(before) < row(after) ||
            (sameRow && (Spoken::IsOnExerciseRow(*before) || before->Place.Left < after->Place.Left));
        EXPECT_TRUE(inOrder) << before->Name << " before " << after->Name;
    }
    // The exercise row in the order it is laid out, which the stacking order is not: the answer lies
    // beneath the first factor.
    const auto at = [](const TControlSpec* c) {
        return std::find(Spoken::ReadingOrder.begin(), Spoken::ReadingOrder.end(), c) -
               Spoken::ReadingOrder.begin();
    };
    EXPECT_LT(at(&Layout::L_pr1), at(&Layout::Lbl_z));
    EXPECT_LT(at(&Layout::Lbl_z), at(&Layout::L_pr2));
    EXPECT_LT(at(&Layout::L_pr2), at(&Layout::L_otv));
}

// Every control is found by its name, and nothing else is.
TEST(SpokenFind, FindsEachControlByName) {
    for (const TControlSpec* control : Layout::Controls)
        EXPECT_EQ(Spoken::Find(control->Name), control) << control->Name;
    EXPECT_EQ(Spoken::Find("Form1"), nullptr);
    EXPECT_EQ(Spoken::Find(""), nullptr);
}
