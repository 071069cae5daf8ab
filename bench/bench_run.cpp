// The pilot's run played headless: the mean cost of a frame against the 16.7 ms
// budget of 60 frames per second, and the resident memory after 10,000 frames against
// after 1,000 (floors are made and destroyed all along).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "bench/RatioReporter.h"
#include "tests/support/RunPilot.h"

namespace {

constexpr int FRAMES = 10000;
constexpr int EARLY = 1000;
constexpr double BUDGET_NS = 1e9 / 60.0;

double residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

double rssEarly = 0, rssLate = 0;
int distanceReached = 0;

void BM_RunFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Quillrun::testing::RunPilot pilot(Quillrun::testing::PilotOptions{});
        state.ResumeTiming();
        for (int i = 0; i < FRAMES; ++i) {
            pilot.Frame();
            if (i + 1 == EARLY) {
                state.PauseTiming();
                rssEarly = residentBytes();
                state.ResumeTiming();
            }
        }
        state.PauseTiming();
        rssLate = residentBytes();
        distanceReached = pilot.distance();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ns = reporter.TimeNs("BM_RunFrame")) {
        const double perFrame = *ns / FRAMES;
        std::printf(
            "run frame (%.3f ms over %d frames, distance %d) / 60 fps frame budget ratio: %.4f (goal: at most 0.02)\n",
            perFrame / 1e6, FRAMES, distanceReached, perFrame / BUDGET_NS);
    }
    if (rssEarly > 0) {
        std::printf("resident memory after %d / after %d frames ratio: %.3f (goal: at most 1.05)\n", FRAMES, EARLY,
                    rssLate / rssEarly);
    }
    benchmark::Shutdown();
    return 0;
}
