// Cost of raising an event with 100 listeners, against a plain loop over 100
// std::function objects doing the same work; prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

constexpr int LISTENERS = 100;

void EventRaise(benchmark::State& state) {
    engine::Event<int> event;
    engine::EventTokenList tokens;
    int sum = 0;
    for (int i = 0; i < LISTENERS; ++i) tokens += event.Subscribe([&sum, i](int v) { sum += v + i; });
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(EventRaise);

void PlainFunctionLoop(benchmark::State& state) {
    std::vector<std::function<void(int)>> listeners;
    int sum = 0;
    for (int i = 0; i < LISTENERS; ++i) listeners.emplace_back([&sum, i](int v) { sum += v + i; });
    for (auto _ : state) {
        for (auto& listener : listeners) listener(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainFunctionLoop);

// Keeps the per-iteration times so main can print the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto event = reporter.times.find("EventRaise");
    const auto plain = reporter.times.find("PlainFunctionLoop");
    if (event != reporter.times.end() && plain != reporter.times.end() && plain->second > 0.0) {
        std::printf("Event raise / plain loop (100 listeners): %.2fx\n", event->second / plain->second);
    }
    return 0;
}
