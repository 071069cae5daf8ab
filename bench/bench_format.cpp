// Composite formatting speed against fmt on the same mixed message.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/core/Format.h"

namespace {

const char* const NAMES[] = {"Ada", "Bartholomew", "Cy", "Dorothea"};

void BM_EngineFormat(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const int k = i++ & 3;
        std::string s = engine::Format("Player {0} scored {1} points in {2:0.00} s ({3})", NAMES[k], 1000 + i,
                                       12.345678 + k, "record");
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_EngineFormat);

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

// Keeps the time per iteration of each run so the ratio can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.iterations > 0) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto engine = reporter.times.find("BM_EngineFormat");
    auto fmt = reporter.times.find("BM_FmtFormat");
    if (engine != reporter.times.end() && fmt != reporter.times.end() && fmt->second > 0) {
        std::printf("engine::Format / fmt::format time ratio: %.2f (goal: at most 2)\n", engine->second / fmt->second);
    }
    benchmark::Shutdown();
    return 0;
}
