// Cost of raising an event with 100 listeners, against a plain loop over 100
// std::function objects doing the same work; prints the ratio at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Event.h"

namespace {

// Both benchmarks call 100 equivalent capturing lambdas per iteration, held by an Event in one and
// by a vector in the other, so their ratio shows what dispatch through the event costs.
// Subscribing happens before the timed loop and is not measured.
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

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it recognises from argv, so anything left is an unknown
    // argument and ends the program before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The names must match the registered functions; when a filter leaves either out, no ratio is
    // printed.
    if (auto ratio = reporter.Ratio("EventRaise", "PlainFunctionLoop")) {
        std::printf("Event raise / plain loop (100 listeners): %.2fx\n", *ratio);
    }
    return 0;
}
