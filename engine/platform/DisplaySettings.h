#pragma once
// What the game asks of the display beyond the screen itself: a resolution, a target
// frame rate, vertical sync and a quality level. The window applies the requests
// (resizing, pacing frames, switching vsync); the renderers read the quality.
//
// Quality levels, by index (the settings service's Fastest, Fast, Good, Best):
//   0: nearest-pixel texture sampling and a quarter of the particles
//   1: nearest-pixel sampling and half the particles
//   2 and 3: smooth (linear) sampling and every particle; a desktop draws both alike
#include <cstdint>

#include "engine/core/Event.h"

namespace engine {

class DisplaySettings {
public:
    static constexpr int QUALITY_LEVEL_COUNT = 4;

    // -1: the platform's default pacing (the display's rate).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // 0: off; 1 or more: wait for that many vertical blanks.
    static int vSyncCount();
    static void SetVSyncCount(int count);

    // Levels outside 0..3 are clamped with a warning.
    static int qualityLevel();
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    // Share of particles emitted at the current quality (0.25, 0.5, 1, 1).
    static float particleDensity();
    static bool smoothSampling();

    // The last resolution asked for, 0 x 0 before any; `resolutionRequests` counts them.
    static void SetResolution(int width, int height, bool fullScreen);
    static int requestedWidth();
    static int requestedHeight();
    static bool requestedFullScreen();
    static std::uint64_t resolutionRequests();

    // Raised after any change above.
    static Event<>& changed();

    static void ResetForTests();
};

} // namespace engine
