#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/GoldenImage.h"
#include "tests/support/RunPilot.h"

namespace {

using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;

const std::filesystem::path GOLDEN =
    std::filesystem::path(QUILLRUN_TEST_ASSETS_DIR).parent_path() / "run/golden/run_frame600.png";

// Frame 600 of the pilot's run drawn by the software backend at the game's size.
TEST(Golden, Frame600OfThePilotsRun) {
    PilotOptions options;
    options.software = true;
    RunPilot pilot(options);
    while (pilot.frame() < 600) pilot.Frame();
    engine::testing::ExpectScreenMatchesGolden(GOLDEN, options.width, options.height);
}

} // namespace
