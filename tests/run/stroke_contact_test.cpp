#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "run/drawing/TrailRendererWith2DCollider.h"
#include "run/standins/RunInput.h"
#include "tests/support/RunPilot.h"

namespace {

using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;

// A player who draws a flat line a little above the ground ahead of the running
// character must get a low step it rides over, not a wall: the ribbon's front end
// stands higher than the character's middle for every line drawn above the ground.
TEST(StrokeContact, AFlatStrokeJustAboveTheGroundAheadIsRiddenOverNotAWall) {
    for (float lift : {0.1f, 0.3f, 0.6f}) {
        PilotOptions options;
        options.draw = false;
        RunPilot pilot(options);
        // On the starting ground, at speed.
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted() && pilot.playerPosition().x > 40; }, 1200));
        // The scene's stroke: drawn in its ink, one-way for what meets it from the side.
        Quillrun::TrailRendererWith2DCollider* stroke = Quillrun::TrailRendererWith2DCollider::instance.Get();
        ASSERT_NE(stroke, nullptr);
        ASSERT_NE(stroke->trailMaterial.Get(), nullptr);
        EXPECT_EQ(stroke->ribbonRenderer()->sharedMaterial.Get(), stroke->trailMaterial.Get());
        EXPECT_LT(stroke->colliderSurfaceArc, 360);
        const float groundY = RunPilot::GroundAt(pilot.playerPosition().x).value_or(0);
        const float fromX = pilot.playerPosition().x + 6, toX = fromX + 14;
        const float y = groundY + lift;
        engine::Input::InjectPointerDown(Quillrun::RunInput::WorldToScreen(engine::Vector3(fromX, y, 0)));
        pilot.Frame();
        // Lead the tip along the line, keeping the pointer on its world point as the camera moves.
        for (int i = 1; i <= 40; ++i) {
            const float x = fromX + (toX - fromX) * std::min(1.0f, i / 30.0f);
            engine::Input::InjectPointerMove(Quillrun::RunInput::WorldToScreen(engine::Vector3(x, y, 0)));
            pilot.Frame();
        }
        engine::Input::InjectPointerUp(Quillrun::RunInput::WorldToScreen(engine::Vector3(toX, y, 0)));
        // The slowest pace over a sixth of a second, from where the character really went.
        std::vector<float> xs;
        const bool passed = pilot.RunUntil(
            [&] {
                xs.push_back(pilot.playerPosition().x);
                return pilot.playerPosition().x > toX + 2 || pilot.dead();
            },
            240);
        float slowest = 1e9f;
        for (std::size_t i = 10; i < xs.size(); ++i) slowest = std::min(slowest, (xs[i] - xs[i - 10]) * 6.0f);
        EXPECT_TRUE(passed && !pilot.dead())
            << "lift " << lift << ": stuck at x " << pilot.playerPosition().x << " before the line's end " << toX;
        EXPECT_GT(slowest, 10.0f) << "lift " << lift;
    }
}

} // namespace
