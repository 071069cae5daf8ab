// Screen measurements in world units: corners under the main camera, fit-all and
// see-all extents for landscape and portrait screens, proportional heights, random
// positions and the on-screen test.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "foundation/screen/ScreenUtils.h"
#include "tests/support/EngineFixture.h"

namespace screentest {

using Tolvane::ScreenUtils;

// There is no SetUp here: each test calls Measure first with the screen shape it needs, and only
// then reads the edges.
class ScreenUtilsTest : public engine::testing::EngineFixture {
protected:
    // The order matters. Remeasure comes last because ScreenUtils stores what it finds, so the
    // screen size and the camera must already be in place.
    void Measure(int width, int height, float size = 5.0f) {
        engine::Graphics::SetBackend(std::make_unique<engine::NullBackend>(width, height));
        engine::GameObject* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition({1, 2, -10});
        go->AddComponent<engine::Camera>()->orthographicSize = size;
        ScreenUtils::Remeasure();
    }
    void TearDown() override {
        // The base fixture is torn down first, while the test's backend is still set. The backend
        // is static state and would otherwise carry over into the next test.
        EngineFixture::TearDown();
        engine::Graphics::SetBackend(nullptr);
    }
};

TEST_F(ScreenUtilsTest, LandscapeScreenCornersAndExtents) {
    Measure(1920, 1080);
    EXPECT_EQ(ScreenUtils::initScreenWidth(), 1920);
    EXPECT_NEAR(ScreenUtils::ratio(), 1.7777778f, 1e-6f);
    // The camera at (1, 2) shows 5 units up and down and 5 × 16/9 sideways.
    EXPECT_NEAR(ScreenUtils::minX(), 1.0f - 8.888889f, 1e-4f);
    // The camera's y of 2 plus the size of 5.
    EXPECT_NEAR(ScreenUtils::maxY(), 7.0f, 1e-4f);
    EXPECT_NEAR(ScreenUtils::minXFitAll(), ScreenUtils::minX(), 1e-4f);
    // The factor scales the coordinate itself, not its distance from the camera: minX is 1 -
    // 8.8889 = -7.8889, and three quarters of that is -5.9167.
    EXPECT_NEAR(ScreenUtils::minXSeeAll(), ScreenUtils::minX() * 0.75f, 1e-4f);
    EXPECT_NEAR(ScreenUtils::width(), 17.777778f, 1e-4f);
    EXPECT_NEAR(ScreenUtils::height(), 10.0f, 1e-4f);
    EXPECT_NEAR(ScreenUtils::halfDiagonal(), 0.5f * std::sqrt(17.777778f * 17.777778f + 100.0f), 1e-3f);
}

TEST_F(ScreenUtilsTest, PortraitScreenExtents) {
    Measure(1080, 1920);
    EXPECT_NEAR(ScreenUtils::ratio(), 0.5625f, 1e-6f);
    // Half the width is 5 × 0.5625 = 2.8125, so minX is -1.8125 and the fit-all edge is -1.8125 /
    // 0.5625 × 0.75 = -2.4167. In portrait it is see-all that equals the plain edge, the reverse
    // of landscape.
    EXPECT_NEAR(ScreenUtils::minXFitAll(), ScreenUtils::minX() / 0.5625f * 0.75f, 1e-4f);
    EXPECT_NEAR(ScreenUtils::minXSeeAll(), ScreenUtils::minX(), 1e-4f);
    EXPECT_NEAR(ScreenUtils::maxXSeeAll(), ScreenUtils::maxX(), 1e-4f);
}

TEST_F(ScreenUtilsTest, ValuesAreKeptUntilMeasuredAgainAndCanBeWritten) {
    Measure(1920, 1080);
    // A fresh measurement would give 105 here. Code that moves the camera has to call Remeasure to
    // see new edges.
    engine::Camera::main()->transform()->SetPosition({100, 100, -10});
    EXPECT_NEAR(ScreenUtils::maxY(), 7.0f, 1e-4f); // the camera as it was
    ScreenUtils::SetMaxY(3.0f);
    EXPECT_EQ(ScreenUtils::maxY(), 3.0f);
}

TEST_F(ScreenUtilsTest, ProportionalHeightsClampAndEdgesAreOnScreen) {
    Measure(1080, 1920);
    const float minY = ScreenUtils::minY(), maxY = ScreenUtils::maxY();
    struct Case {
        float prop, expected;
    };
    // The range -1 to 1 maps onto minY to maxY, here -3 to 7: 0 gives 2, and 0.5 gives -3 + 0.75 ×
    // 10 = 4.5. Values beyond either end stop at that edge.
    for (const Case& c : {Case{-1, minY}, Case{0, (minY + maxY) / 2}, Case{1, maxY}, Case{2, maxY}, Case{-7, minY},
                          Case{0.5f, minY + 0.75f * (maxY - minY)}}) {
        EXPECT_NEAR(ScreenUtils::GetProportionalY(c.prop), c.expected, 1e-4f) << c.prop;
    }
    EXPECT_TRUE(ScreenUtils::IsWithinScreen({ScreenUtils::minX(), ScreenUtils::maxY()}));
    EXPECT_TRUE(ScreenUtils::IsWithinScreen({ScreenUtils::maxX(), ScreenUtils::minY()}));
    // The other coordinate, 0, lies well inside, so the answer depends on the one edge being
    // crossed.
    EXPECT_FALSE(ScreenUtils::IsWithinScreen({ScreenUtils::maxX() + 0.001f, 0}));
    EXPECT_FALSE(ScreenUtils::IsWithinScreen({0, ScreenUtils::minY() - 0.001f}));
}

TEST_F(ScreenUtilsTest, RandomPositionsDrawXThenYFromTheGlobalGenerator) {
    Measure(1080, 1920);
    engine::Random::InitState(42);
    const float x = engine::Random::Range(ScreenUtils::minX(), ScreenUtils::maxX());
    const float y = engine::Random::Range(ScreenUtils::minY(), ScreenUtils::maxY());
    // The same seed replays the same draws, which allows an exact comparison. Drawing y before x
    // would change both values.
    engine::Random::InitState(42);
    const engine::Vector2 p = ScreenUtils::randomPosition();
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    for (int i = 0; i < 200; ++i) {
        const engine::Vector2 fit = ScreenUtils::randomPositionFitAll();
        EXPECT_GE(fit.x, ScreenUtils::minXFitAll());
        EXPECT_LE(fit.x, ScreenUtils::maxXFitAll());
        const engine::Vector2 see = ScreenUtils::randomPositionSeeAll();
        EXPECT_GE(see.x, ScreenUtils::minXSeeAll());
        EXPECT_LE(see.x, ScreenUtils::maxXSeeAll());
        EXPECT_TRUE(ScreenUtils::IsWithinScreen(ScreenUtils::randomPosition()));
    }
}

} // namespace screentest
