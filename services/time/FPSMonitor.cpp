#include "services/time/FPSMonitor.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "services/time/TimeManager.h"

namespace Tolvane {

namespace {

struct State {
    int framesPerSec = 0;
    int median = 0;
    std::vector<int> samples;
    engine::RoutineHandle routine;
    // Settling is measured in real time, so it completes while the game is frozen.
    double sceneLoadedAt = 0.0;
    engine::EventToken sceneToken;
};

State& S() {
    static State s;
    return s;
}

// From the start of the process, not from the monitor's first use: the settle counts
// from the current scene's load even when that came before.
const bool followsSceneLoads = [] {
    S().sceneToken = engine::SceneManager::sceneLoaded().Subscribe([](engine::Scene*, engine::LoadSceneMode) {
        S().sceneLoadedAt = engine::Time::realtimeSinceStartupAsDouble();
    });
    return true;
}();

engine::Routine Sample() {
    State& s = S();
    while (static_cast<int>(s.samples.size()) < FPSMonitor::SAMPLE_COUNT) {
        const int frames = engine::Time::frameCount();
        const double start = engine::Time::realtimeSinceStartupAsDouble();
        co_await engine::WaitForSecondsRealtime(FPSMonitor::SAMPLE_INTERVAL);
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        const double elapsed = now - start;
        const int rate =
            elapsed > 0 ? static_cast<int>(std::nearbyint((engine::Time::frameCount() - frames) / elapsed)) : 0;
        s.framesPerSec = rate;
        if (now - s.sceneLoadedAt >= FPSMonitor::SETTLE_SECONDS) s.samples.push_back(rate);
    }
    // The middle of the time-ordered list, as measured (not sorted).
    const std::size_t index = s.samples.size() / 2;
    if (index < s.samples.size()) s.median = s.samples[index];
}

} // namespace

void FPSMonitor::Start() {
    State& s = S();
    if (s.routine.IsRunning()) TimeManager::Stop(s.routine);
    s.routine = TimeManager::Start(Sample());
}

int FPSMonitor::medianFramesPerSec() { return S().median > 0 ? S().median : S().framesPerSec; }
int FPSMonitor::framesPerSec() { return S().framesPerSec; }
const std::vector<int>& FPSMonitor::samples() { return S().samples; }

void FPSMonitor::ResetForTests() {
    State& s = S();
    s.framesPerSec = 0;
    s.median = 0;
    s.samples.clear();
    s.routine = {};
    s.sceneLoadedAt = engine::Time::realtimeSinceStartupAsDouble();
}

} // namespace Tolvane
