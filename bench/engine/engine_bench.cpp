// SPDX-License-Identifier: GPL-3.0-or-later
// FormatDecimal and ParseDecimal, and a whole exercise (draw + check). The
// one figure held to a limit is FormatDecimal on the products: under 5 us a
// call, nothing a pupil could notice. snprintf("%.15g"), std::to_chars(general,
// 15) and std::from_chars run beside them for comparison only; after the runs
// a table gives the guard and the ratios.

#include "exercise/exercise.h"
#include "exercise/trainer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// The set is built on the first call and kept, so whoever calls first pays for it. The loops give
// 20 * 100 * 20 * 10 = 400000 products, the number reserved above them; change a range and the
// reserve should follow.
const std::vector<double>& Products() {
    static const std::vector<double> products = [] {
        std::vector<double> v;
        v.reserve(400000);
        for (int a = 0; a < 20; ++a)
            for (int b = 0; b < 100; ++b)
                for (int c = 0; c < 20; ++c)
                    for (int d = 0; d < 10; ++d)
                        v.push_back(BuildExercise(a, b, c, d).Product);
        // The fixed seed gives the same order in each run of one build, so figures from two runs
        // can be compared.
        std::shuffle(v.begin(), v.end(), std::mt19937_64(1)); // no help from the branch predictor
        return v;
    }();
    return products;
}

// Finite doubles with uniformly random bits: every magnitude from 1E-308 to 1E308.
const std::vector<double>& RandomDoubles() {
    static const std::vector<double> doubles = [] {
        std::vector<double> v;
        std::mt19937_64 random(2);
        // Counts the values kept, not those drawn: a pattern whose exponent bits are all ones is
        // an infinity or a NaN and is drawn again.
        while (v.size() < 400000) {
            const double x = std::bit_cast<double>(random());
            if (std::isfinite(x))
                v.push_back(x);
        }
        return v;
    }();
    return doubles;
}

// Random doubles of ordinary size: log-uniform from 1E-3 to 1E6, full 53-bit significands.
const std::vector<double>& OrdinaryDoubles() {
    static const std::vector<double> doubles = [] {
        std::vector<double> v;
        std::mt19937_64 random(5);
        // The exponent is what is uniform, so each of the nine decades gets about a ninth of the
        // values: 2.5 gives about 316.2, -3 gives 0.001.
        std::uniform_real_distribution<double> exponent(-3, 6);
        while (v.size() < 400000)
            v.push_back(std::pow(10.0, exponent(random)));
        return v;
    }();
    return doubles;
}

// Builds 20 * 100 = 2000 texts per separator on first use. The fraction is written without a
// leading zero, so whole 3 with frac 5 gives 3,5 and with frac 50 gives 3,50. References to a
// std::map's values survive later insertions, so the ',' set stays valid when the '.' set is
// added.
const std::vector<std::string>& FactorTexts(char separator) {
    static std::map<char, std::vector<std::string>> texts;
    auto& v = texts[separator];
    if (v.empty()) {
        for (int whole = 0; whole < 20; ++whole)
            for (int frac = 0; frac < 100; ++frac)
                v.push_back(std::to_string(whole) + separator + std::to_string(frac));
        // Both sets have the same size and the same seed, so index i holds the same number in
        // each, and the two parsers meet equal work in equal order.
        std::shuffle(v.begin(), v.end(), std::mt19937_64(3));
    }
    return v;
}

// The callable is a template parameter, so the compiler can inline it and no indirect call need be
// timed. The values must not be empty: the first is read before the index is checked.
template <class Format>
void RunFormat(benchmark::State& state, const std::vector<double>& values, Format format) {
    std::size_t i = 0;
    for (auto _ : state) {
        format(values[i]);
        // Wraps by comparison, which spares the timed loop the division a remainder would take.
        if (++i == values.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void FormatDecimalOn(benchmark::State& state, const std::vector<double>& values) {
    RunFormat(state, values, [](double x) {
        std::string s = FormatDecimal(x);
        benchmark::DoNotOptimize(s);
    });
}

void SnprintfOn(benchmark::State& state, const std::vector<double>& values) {
    RunFormat(state, values, [](double x) {
        // The longest result has 22 characters: a sign, 15 digits, the point and an exponent such
        // as e-308. With the terminating zero it fits.
        char buf[32];
        benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.15g", x));
        benchmark::DoNotOptimize(buf);
    });
}

void ToCharsOn(benchmark::State& state, const std::vector<double>& values) {
    RunFormat(state, values, [](double x) {
        char buf[32];
        // The same 15 significant digits as the snprintf run, but to_chars writes no terminating
        // zero; r.ptr marks the end.
        auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
        benchmark::DoNotOptimize(r.ptr);
        benchmark::DoNotOptimize(buf);
    });
}

// The data set is fetched before the timed loop starts. The names of these functions are also the
// keys PrintRatios looks up, so a renamed one must be renamed there too or its line silently
// disappears.
void BM_FormatDecimal_Products(benchmark::State& s) {
    FormatDecimalOn(s, Products());
}
void BM_Snprintf15g_Products(benchmark::State& s) {
    SnprintfOn(s, Products());
}
void BM_ToChars15_Products(benchmark::State& s) {
    ToCharsOn(s, Products());
}
void BM_FormatDecimal_OrdinaryDoubles(benchmark::State& s) {
    FormatDecimalOn(s, OrdinaryDoubles());
}
void BM_Snprintf15g_OrdinaryDoubles(benchmark::State& s) {
    SnprintfOn(s, OrdinaryDoubles());
}
void BM_ToChars15_OrdinaryDoubles(benchmark::State& s) {
    ToCharsOn(s, OrdinaryDoubles());
}
void BM_FormatDecimal_RandomDoubles(benchmark::State& s) {
    FormatDecimalOn(s, RandomDoubles());
}
void BM_Snprintf15g_RandomDoubles(benchmark::State& s) {
    SnprintfOn(s, RandomDoubles());
}
void BM_ToChars15_RandomDoubles(benchmark::State& s) {
    ToCharsOn(s, RandomDoubles());
}

void BM_ParseDecimal_FactorTexts(benchmark::State& state) {
    const auto& texts = FactorTexts(',');
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseDecimal(texts[i]));
        if (++i == texts.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FromChars_FactorTexts(benchmark::State& state) {
    // from_chars knows only the point: given 3,50 it would stop at the comma and return 3, hence
    // the separate set.
    const auto& texts = FactorTexts('.');
    std::size_t i = 0;
    for (auto _ : state) {
        double v;
        std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), v);
        benchmark::DoNotOptimize(v);
        if (++i == texts.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

// What one click of "Далее" and one of "Проверка" cost in the engine.
void BM_DrawExerciseAndCheckAnswer(benchmark::State& state) {
    SeedRandom(4);
    // One trainer serves all iterations, so its construction is not timed.
    TTrainer trainer;
    for (auto _ : state) {
        trainer.NewExercise();
        trainer.CheckAnswer();
        benchmark::DoNotOptimize(trainer.VerdictColour());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FormatDecimal_Products);
BENCHMARK(BM_Snprintf15g_Products);
BENCHMARK(BM_ToChars15_Products);
BENCHMARK(BM_FormatDecimal_OrdinaryDoubles);
BENCHMARK(BM_Snprintf15g_OrdinaryDoubles);
BENCHMARK(BM_ToChars15_OrdinaryDoubles);
BENCHMARK(BM_FormatDecimal_RandomDoubles);
BENCHMARK(BM_Snprintf15g_RandomDoubles);
BENCHMARK(BM_ToChars15_RandomDoubles);
BENCHMARK(BM_ParseDecimal_FactorTexts);
BENCHMARK(BM_FromChars_FactorTexts);
BENCHMARK(BM_DrawExerciseAndCheckAnswer);

// The console output as usual, and each run's time per item kept for the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // A failed run has no usable time; left out of the map, it is skipped by the ratios as
            // well.
            if (run.error_occurred)
                continue;
            // With --benchmark_repetitions the median stands for the run.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            // The bare function name, without suffixes such as the repetition count, so the
            // lookups work with repetitions too.
            std::string name = run.run_name.function_name;
            // Time per iteration in the run's own unit. The printed figures say ns, which holds
            // while the benchmarks are registered with the default unit.
            times_[name] = run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const {
        const auto products = times_.find("BM_FormatDecimal_Products");
        // Absent when a filter left the benchmark out. The verdict is only printed: going over the
        // limit does not change the exit status.
        if (products != times_.end())
            std::printf("\nFormatDecimal on the products: %.1f ns a call (limit 5000 ns): %s\n",
                        products->second, products->second < 5000 ? "within" : "OVER THE LIMIT");
        std::printf(
            "\nFor comparison only (time of the other / time of ours; above 1 means ours is faster):\n");
        Ratio("BM_ToChars15_Products", "BM_FormatDecimal_Products",
              "products: to_chars(general, 15) / FormatDecimal");
        // The percent sign in this label is harmless, as Ratio prints labels through %s and not as
        // a format.
        Ratio("BM_Snprintf15g_Products", "BM_FormatDecimal_Products",
              "products: snprintf(%.15g) / FormatDecimal");
        Ratio("BM_ToChars15_OrdinaryDoubles", "BM_FormatDecimal_OrdinaryDoubles",
              "ordinary doubles: to_chars(general, 15) / FormatDecimal");
        Ratio("BM_Snprintf15g_OrdinaryDoubles", "BM_FormatDecimal_OrdinaryDoubles",
              "ordinary doubles: snprintf(%.15g) / FormatDecimal");
        Ratio("BM_ToChars15_RandomDoubles", "BM_FormatDecimal_RandomDoubles",
              "random doubles: to_chars(general, 15) / FormatDecimal");
        Ratio("BM_Snprintf15g_RandomDoubles", "BM_FormatDecimal_RandomDoubles",
              "random doubles: snprintf(%.15g) / FormatDecimal");
        Ratio("BM_FromChars_FactorTexts", "BM_ParseDecimal_FactorTexts",
              "factor texts: from_chars / ParseDecimal");
        const auto ex = times_.find("BM_DrawExerciseAndCheckAnswer");
        if (ex != times_.end())
            std::printf("  %-56s %8.1f ns\n", "DrawExercise + CheckAnswer, one exercise", ex->second);
    }

private:
    // Divides the other's time by ours: 150 ns against 50 ns prints 3.00 x. Prints nothing if
    // either run is missing or ours has no positive time to divide by.
    void Ratio(const char* other, const char* ours, const char* label) const {
        const auto a = times_.find(other), b = times_.find(ours);
        if (a == times_.end() || b == times_.end() || b->second <= 0)
            return;
        std::printf("  %-56s %8.2f x  (%.1f ns vs %.1f ns)\n", label, a->second / b->second, a->second,
                    b->second);
    }

    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows, so whatever is left is a mistake and ends
    // the program before the data sets are built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Build the data sets before any timing starts.
    Products();
    RandomDoubles();
    OrdinaryDoubles();
    FactorTexts(',');
    FactorTexts('.');
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow the runs, which fill the reporter's map.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
