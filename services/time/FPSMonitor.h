#pragma once
// Measures the frames per second the device renders, for the settings service's
// automatic choice of graphics quality: windows of 0.3 s of real time, ten of them
// kept once the scene has settled (3 s after its load), and the sample from the
// middle of that list as the representative rate. It runs on the time service.
#include <vector>

#include "engine/core/Routine.h"

namespace Tolvane {

class FPSMonitor {
public:
    static constexpr int SAMPLE_COUNT = 10;
    static constexpr float SAMPLE_INTERVAL = 0.3f;
    static constexpr float SETTLE_SECONDS = 3.0f;
    static constexpr float sampleDuration = SAMPLE_COUNT * SAMPLE_INTERVAL;

    // Starts sampling, stopping an earlier run first.
    static void Start();
    // The chosen sample once there is one, else the last window's rate.
    static int medianFramesPerSec();
    static int framesPerSec();
    static const std::vector<int>& samples();
    static void ResetForTests();
};

} // namespace Tolvane
