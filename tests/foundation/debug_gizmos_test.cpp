// Overlay lines of the gizmo helpers, captured through the overlay sink, and
// the input simulator that removes itself.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Gizmos.h"
#include "foundation/debug/GizmoUtils.h"
#include "tests/support/EngineFixture.h"

using engine::Color;
using engine::Gizmos;
using engine::OverlayLine;
using engine::Vector2;
using engine::Vector3;
using Tolvane::GizmoUtils;

namespace {

class GizmoUtilsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Gizmos::SetColor(Color::white());
        Gizmos::SetSink([this](const OverlayLine& line) { lines.push_back(line); });
    }
    void TearDown() override {
        Gizmos::SetSink({});
        EngineFixture::TearDown();
    }
    std::vector<OverlayLine> lines;
};

bool Same(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-8f; }

TEST_F(GizmoUtilsTest, RectanglesWalkTheirCornersInTheColourGiven) {
    Color red(1, 0, 0, 1);
    GizmoUtils::Draw2DRect(Vector2(0, 0), Vector2(2, 1), red);
    ASSERT_EQ(lines.size(), 4u);
    const Vector3 expected[] = {{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Same(lines[i].from, expected[i])) << i;
        EXPECT_TRUE(Same(lines[i].to, expected[(i + 1) % 4])) << i;
        EXPECT_EQ(lines[i].color, red);
    }
    EXPECT_EQ(Gizmos::color(), Color::white());

    lines.clear();
    GizmoUtils::Draw2DRect(Vector3(1, 1, 5), Vector2(2, 4));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(Same(lines[0].from, {2, -1, 5}));
    EXPECT_TRUE(Same(lines[0].to, {0, -1, 5}));
    EXPECT_TRUE(Same(lines[2].to, {2, 3, 5}));
    EXPECT_EQ(lines[0].color, Color::white());
}

TEST_F(GizmoUtilsTest, BoxesDrawTwelveEdgesAndOnlyThePlainFormLeavesBlue) {
    Color green(0, 1, 0, 1);
    GizmoUtils::DrawWorldSpaceBox(Vector3(0, 0, 0), Vector3(1, 2, 3), green);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(Gizmos::color(), Color::white());
    float total = 0.0f;
    for (const auto& l : lines) {
        total += (l.to - l.from).magnitude();
        EXPECT_EQ(l.color, green);
    }
    EXPECT_NEAR(total, 4 * (1 + 2 + 3), 1e-4f); // every edge once
    GizmoUtils::DrawWorldSpaceBox(Vector3(0, 0, 0), Vector3(1, 1, 1));
    EXPECT_EQ(Gizmos::color(), Color::blue());
}

TEST_F(GizmoUtilsTest, DebugPlaneBuildsItsSquareEvenForTheForwardNormal) {
    for (Vector3 normal : {Vector3(0, 0, 1), Vector3(0, 1, 0)}) {
        lines.clear();
        GizmoUtils::DebugPlane(engine::Plane(normal, 2.0f), Color::blue(), 1.0f, 3.0f);
        ASSERT_EQ(lines.size(), 7u);
        Vector3 c = normal * 2.0f;
        EXPECT_TRUE(Same(lines[0].from, c));
        EXPECT_TRUE(Same(lines[0].to, c + normal * 3.0f));
        for (std::size_t i = 1; i < lines.size(); ++i) {
            // Every corner lies in the plane, one unit from its centre.
            for (Vector3 p : {lines[i].from, lines[i].to}) {
                EXPECT_NEAR(Vector3::Dot(p - c, normal), 0.0f, 1e-5f);
                EXPECT_NEAR((p - c).magnitude(), 1.0f, 1e-5f);
                EXPECT_FALSE(std::isnan(p.x));
            }
        }
    }
}

TEST_F(GizmoUtilsTest, NoSinkMeansNothingIsDrawn) {
    Gizmos::SetSink({});
    GizmoUtils::Draw2DRect(Vector2(0, 0), Vector2(1, 1));
    EXPECT_TRUE(lines.empty());
}

TEST_F(GizmoUtilsTest, TheInputSimulatorRemovesItselfBeforeAnyRelease) {
    engine::GameObject* go = engine::GameObject::Create("Pad");
    auto* sim = go->AddComponent<Tolvane::InputSimulator>();
    EXPECT_EQ(sim->_buttonName, "Attack");
    int clicks = 0;
    auto token = sim->pointerClick.Subscribe([&] { ++clicks; });
    engine::Input::InjectPointerDown(Vector2(1, 1));
    Step();
    engine::Input::InjectPointerUp(Vector2(1, 1));
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(go->GetComponent<Tolvane::InputSimulator>(), nullptr);
    token.Release();
}

} // namespace
