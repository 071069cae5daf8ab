// Composite formatting speed against fmt on the same mixed message.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "bench/RatioReporter.h"
#include "engine/core/Format.h"

namespace {

// Two benchmarks build one message from the same arguments, through engine::Format and through
// fmt, and main compares their times. A third times other number formats in the engine alone and
// stays out of the ratio.
const char* const NAMES[] = {"Ada", "Bartholomew", "Cy", "Dorothea"};

void BM_EngineFormat(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        // Cycles through the four names; with i at 5, k is 1 and i becomes 6, giving "Bartholomew"
        // and a score of 1006.
        const int k = i++ & 3;
        std::string s = engine::Format("Player {0} scored {1} points in {2:0.00} s ({3})", NAMES[k], 1000 + i,
                                       12.345678 + k, "record");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_EngineFormat);

// Must change together with BM_EngineFormat, or the ratio compares different work.
void BM_FmtFormat(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const int k = i++ & 3;
        std::string s =
            fmt::format("Player {} scored {} points in {:.2f} s ({})", NAMES[k], 1000 + i, 12.345678 + k, "record");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FmtFormat);

void BM_EngineDefaultTexts(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        std::string s =
            engine::Format("{0} {1} {2:N0} {3:P1}", 0.1f * static_cast<float>(i & 7), 1.0 / 3 + i, 1234567 + i, 0.25);
        ++i;
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_EngineDefaultTexts);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The goal is only printed: a higher ratio still exits with 0.
    if (auto ratio = reporter.Ratio("BM_EngineFormat", "BM_FmtFormat")) {
        std::printf("engine::Format / fmt::format time ratio: %.2f (goal: at most 2)\n", *ratio);
    }
    benchmark::Shutdown();
    return 0;
}
