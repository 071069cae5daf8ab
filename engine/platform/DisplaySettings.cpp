/*
 * Keeps the display wishes in one process-wide record and raises one event after a setter has
 * stored its value. The event carries no data, so listeners read the getters. It is raised even
 * when the value stays the same.
 */
#include "engine/platform/DisplaySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    int targetFrameRate = -1;
    int vSyncCount = 1;
    int qualityLevel = DisplaySettings::QUALITY_LEVEL_COUNT - 1;
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    std::uint64_t requests = 0;
};

State& S() {
    static State s;
    return s;
}

} // namespace

int DisplaySettings::targetFrameRate() { return S().targetFrameRate; }

void DisplaySettings::SetTargetFrameRate(int framesPerSecond) {
    // Zero and all negatives become -1, so readers test one value for default pacing.
    S().targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
    changed().Raise();
}

int DisplaySettings::vSyncCount() { return S().vSyncCount; }

void DisplaySettings::SetVSyncCount(int count) {
    S().vSyncCount = std::max(0, count);
    changed().Raise();
}

int DisplaySettings::qualityLevel() { return S().qualityLevel; }

void DisplaySettings::SetQualityLevel(int level, bool) {
    if (level < 0 || level >= QUALITY_LEVEL_COUNT) {
        Log::Warning("[DisplaySettings] Quality level {0} is outside 0..{1}; clamped", level, QUALITY_LEVEL_COUNT - 1);
        // 7 becomes 3 and -2 becomes 0. particleDensity indexes its table without a check and
        // relies on this.
        level = std::clamp(level, 0, QUALITY_LEVEL_COUNT - 1);
    }
    S().qualityLevel = level;
    changed().Raise();
}

float DisplaySettings::particleDensity() {
    // A level added without an entry here would read 0 and emit no particles.
    constexpr float DENSITY[QUALITY_LEVEL_COUNT] = {0.25f, 0.5f, 1.0f, 1.0f};
    return DENSITY[S().qualityLevel];
}

bool DisplaySettings::smoothSampling() { return S().qualityLevel >= 2; }

void DisplaySettings::SetResolution(int width, int height, bool fullScreen) {
    State& s = S();
    s.width = width;
    s.height = height;
    s.fullScreen = fullScreen;
    // Lets a repeated request for the same size be told from no request.
    ++s.requests;
    changed().Raise();
}

int DisplaySettings::requestedWidth() { return S().width; }
int DisplaySettings::requestedHeight() { return S().height; }
bool DisplaySettings::requestedFullScreen() { return S().fullScreen; }
std::uint64_t DisplaySettings::resolutionRequests() { return S().requests; }

Event<>& DisplaySettings::changed() {
    static Event<> event;
    return event;
}

// The event lives outside State, so subscriptions survive and nothing is raised.
void DisplaySettings::ResetForTests() { S() = State{}; }

} // namespace engine
