// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/ExerciseReader.h"

#include "tests/e2e/Pixels.h"
#include "tests/e2e/Session.h"
#include "tests/e2e/WindowLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// Measured: the right character departs from the factor's look by at most
// 0.01 (antialiasing spill from its neighbour), a wrong one or a character
// past the text's end by 0.14 and more.
constexpr double MatchLimit = 0.05;

constexpr std::string_view Digits = "0123456789";

struct TColumns {
    int First = -1, Last = -1;
};

// Where the typed answer draws: the columns in which the row differs from the empty one.
TColumns AnswerColumns(const QImage& empty, const QImage& typed) {
    TColumns c;
    for (int x = 0; x < typed.width(); ++x)
        for (int y = 0; y < typed.height(); ++y)
            if (typed.pixel(x, y) != empty.pixel(x, y)) {
                if (c.First < 0)
                    c.First = x;
                c.Last = x;
                break;
            }
    return c;
}

int DarkLeftEdge(const QImage& image, TColumns c) {
    const int left = InkLeftEdge(image.copy(c.First, 0, c.Last - c.First + 1, image.height()));
    return left < 0 ? -1 : c.First + left;
}

// How far the answer's columns of `typed` depart from `empty` `shift` columns
// further left: 0 for the same look, about 1 and more for none.
double Mismatch(const QImage& empty, const QImage& typed, TColumns c, int shift) {
    double difference = 0, ink = 0;
    for (int x = c.First; x <= c.Last; ++x)
        for (int y = 0; y < typed.height(); ++y) {
            const int a = qGray(typed.pixel(x, y));
            const int xs = x - shift;
            const int b = xs >= 0 && xs < empty.width() ? qGray(empty.pixel(xs, y)) : 255;
            difference += std::abs(a - b);
            ink += 255 - a;
        }
    return ink > 0 ? difference / ink : std::numeric_limits<double>::infinity();
}

class Reader {
public:
    explicit Reader(Session& s) : s_(s), empty_(s.Grab(ExerciseRow)) {}

    // Reads one factor text: one or two whole digits (two only from 10 on),
    // the comma, then 1 to `maxFraction` digits. Its first glyph's leftmost
    // ink lies in the row's columns `from` to `to`.
    std::string ReadFactor(int from, int to, std::size_t maxFraction) {
        // The first character, and with it where the text lies: the leftmost place where a digit matches.
        // Further right the factor's later digits match too where a window draws every glyph at whole
        // pixels, as GDI does.
        char first = 0;
        int firstPlace = std::numeric_limits<int>::max();
        double firstScore = std::numeric_limits<double>::infinity();
        double bestScore = firstScore;
        for (char c : Digits) {
            const QImage typed = Try(c);
            const TColumns cols = AnswerColumns(empty_, typed);
            const int dark = DarkLeftEdge(typed, cols);
            for (int t = from; dark >= 0 && t <= std::min(to, cols.First - 1); ++t) {
                if (!InkInColumn(t))
                    continue;
                const double score = Mismatch(empty_, typed, cols, dark - t);
                bestScore = std::min(bestScore, score);
                if (score <= MatchLimit && (t < firstPlace || (t == firstPlace && score < firstScore))) {
                    first = c;
                    firstPlace = t;
                    firstScore = score;
                    shift_ = dark - t;
                }
            }
        }
        if (!first)
            s_.Fail("no digit matches the first character of a factor (best " + std::to_string(bestScore) +
                    ")");
        Keep(first);

        if (first != '1' || Extend("0123456789,", false) != ',')
            Keep(',');
        Extend(Digits, false);
        for (std::size_t n = 1; n < maxFraction; ++n)
            if (!Extend(Digits, true))
                break;
        return typed_;
    }

    // Right edge of the typed text as it stands in the factor label.
    int TextEndInRow() const { return AnswerColumns(empty_, Current()).Last - shift_; }

    void Clear() {
        for (std::size_t n = typed_.size(); n > 0; --n)
            s_.ClickKey("BSpase");
        typed_.clear();
        states_.clear();
        s_.WaitForImage(ExerciseRow, empty_, "the reader's answer is cleared");
    }

private:
    bool InkInColumn(int x) const {
        for (int y = 0; y < empty_.height(); ++y)
            if (Dark(empty_.pixel(x, y)))
                return true;
        return false;
    }

    const QImage& Current() const { return states_.empty() ? empty_ : states_.back(); }

    QImage Try(char c) {
        const QImage before = Current();
        s_.ClickKey(std::string(1, c));
        QImage typed = s_.WaitForChange(ExerciseRow, before, "the reader's candidate shows");
        s_.ClickKey("BSpase");
        s_.WaitForImage(ExerciseRow, before, "the reader's candidate is taken back");
        return typed;
    }

    void Keep(char c) {
        s_.ClickKey(std::string(1, c));
        states_.push_back(s_.WaitForChange(ExerciseRow, Current(), "the reader's character shows"));
        typed_ += c;
    }

    // Appends the best matching candidate; returns it, or 0 when none matches
    // and `mayEnd` allows the text to end here.
    char Extend(std::string_view candidates, bool mayEnd) {
        char best = 0;
        double bestScore = std::numeric_limits<double>::infinity();
        for (char c : candidates) {
            const QImage typed = Try(c);
            const double score = Mismatch(empty_, typed, AnswerColumns(empty_, typed), shift_);
            if (score < bestScore) {
                best = c;
                bestScore = score;
            }
        }
        if (bestScore > MatchLimit) {
            if (mayEnd)
                return 0;
            s_.Fail("no digit matches after \"" + typed_ + "\" (best " + std::to_string(bestScore) + ")");
        }
        Keep(best);
        return best;
    }

    Session& s_;
    QImage empty_;
    std::string typed_;
    std::vector<QImage> states_;
    int shift_ = 0;
};

} // namespace

TShownExercise ReadExercise(Session& s) {
    Reader reader(s);
    TShownExercise shown;
    // The first factor's label starts the row; its first glyph is the row's leftmost ink.
    const int pr1Start = InkLeftEdge(s.Grab(ExerciseRow));
    if (pr1Start < 0)
        s.Fail("the exercise row shows nothing");
    shown.Pr1Text = reader.ReadFactor(pr1Start, pr1Start, 2);
    const int pr1End = reader.TextEndInRow();
    reader.Clear();
    shown.Pr2Text = reader.ReadFactor(pr1End + 1, ExerciseRow.width() - 1, 1);
    reader.Clear();
    return shown;
}

std::string ProductText(const std::string& pr1, const std::string& pr2) {
    // Digits without the comma, and the number of digits after it.
    const auto split = [](const std::string& t) {
        const auto comma = t.find(',');
        const std::string digits = comma == std::string::npos ? t : t.substr(0, comma) + t.substr(comma + 1);
        const std::size_t places = comma == std::string::npos ? 0 : t.size() - comma - 1;
        return std::pair{std::stoull(digits), places};
    };
    const auto [a, pa] = split(pr1);
    const auto [b, pb] = split(pr2);
    std::string digits = std::to_string(a * b);
    std::size_t places = pa + pb;
    if (digits.size() <= places)
        digits.insert(0, places - digits.size() + 1, '0');
    std::string whole = digits.substr(0, digits.size() - places),
                fraction = digits.substr(digits.size() - places);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? whole : whole + "," + fraction;
}
