// The clip recorder over a drawn screen (the software backend at 480 x 800, the menu of
// "Main" drawn): its cost per frame of a run (one kept frame in every CAPTURE_EVERY,
// read back and downscaled) against the 16.7 ms budget of 60 frames per second, in the
// thread's CPU time, the smallest of 5 repetitions; and the process's resident memory
// after 10,000 frames of recording against after 1,000 (the recording is bounded, the
// oldest frames dropped).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "bench/RatioReporter.h"
#include "bench/ResidentMemory.h"
#include "engine/platform/ClipRecorder.h"
#include "tests/support/RunPilot.h"

namespace {

constexpr int FRAMES = 10000;
constexpr int EARLY = 1000;
constexpr double BUDGET_NS = 1e9 / 60.0;


Quillrun::testing::PilotOptions Screen() {
    Quillrun::testing::PilotOptions o;
    o.software = true;
    o.width = 480;
    o.height = 800;
    o.startFromMenu = true;
    return o;
}

// One frame of a run as the recorder sees it: a kept frame every CAPTURE_EVERY frames.
void RecorderFrame(int frame) {
    if (frame % engine::ClipRecorder::CAPTURE_EVERY != 0) return;
    engine::ClipRecorder::StartRecording();  // makes this frame one the recording keeps
    engine::ClipRecorder::CaptureFrame();
}

void BM_RecorderFrame(benchmark::State& state) {
    Quillrun::testing::RunPilot pilot(Screen());
    for (int i = 0; i < 30; ++i) pilot.Frame();
    int frame = 0;
    for (auto _ : state) RecorderFrame(frame++);
    engine::ClipRecorder::StopRecording();
}
BENCHMARK(BM_RecorderFrame)->Repetitions(5)->ReportAggregatesOnly(false);

double rssEarly = 0, rssLate = 0;
int keptFrames = 0;

void MeasureMemory() {
    Quillrun::testing::RunPilot pilot(Screen());
    for (int i = 0; i < 30; ++i) pilot.Frame();
    for (int i = 0; i < FRAMES; ++i) {
        RecorderFrame(i);
        if (i + 1 == EARLY) rssEarly = ResidentBytes();
    }
    rssLate = ResidentBytes();
    keptFrames = engine::ClipRecorder::frameCount();
    engine::ClipRecorder::StopRecording();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (auto ns = reporter.TimeNs("BM_RecorderFrame")) {
        std::printf("clip recorder cost per run frame (%.4f ms, a kept frame every %d) / 60 fps frame budget ratio: "
                    "%.4f (goal: at most 0.05)\n",
                    *ns / 1e6, engine::ClipRecorder::CAPTURE_EVERY, *ns / BUDGET_NS);
    }
    MeasureMemory();
    std::printf("clip recorder resident memory after %d / after %d frames (%d frames kept) ratio: %.3f "
                "(goal: at most 1.05)\n",
                FRAMES, EARLY, keptFrames, rssLate / rssEarly);
    benchmark::Shutdown();
    return 0;
}
