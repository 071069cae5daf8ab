// Panels that follow a world point: placed by the canvas's render mode, hidden while
// the point is behind the camera, and sized so one panel unit is one screen pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/PanelFollower.h"

namespace uitest {
namespace {

using Tolvane::UI::PanelFollower;

// A camera at z -10 looks along positive z at a target on the origin, 10 units away, and every
// expected scale below follows from that distance and the screen height. Each test sets the canvas
// mode or the camera first, then makes a follower and steps frames to let it update.
class PanelFollowerTest : public UiFrameFixture {
protected:
    void SetUp() override {
        UiFrameFixture::SetUp();
        // Gives the tests a fixed screen without drawing anything; its height of 1920 is the
        // divisor in the scale checks.
        Graphics::SetBackend(std::make_unique<NullBackend>(1080, 1920));
        GameObject* camGo = GameObject::Create("Camera");
        // The tag is how the follower finds this camera when it has been given none.
        camGo->tag = "MainCamera";
        camera = camGo->AddComponent<Camera>();
        camGo->transform()->SetPosition({0, 0, -10});
        target = GameObject::Create("Target")->transform();
    }
    void TearDown() override {
        Graphics::SetBackend(nullptr);
        UiFrameFixture::TearDown();
    }
    // A follower under the canvas, set up before it starts.
    PanelFollower* Follower(bool useCanvasGroup = true) {
        // Made inactive so that the choice of canvas group and the target are set before the
        // follower starts.
        GameObject* g = Child("Follower", root, false);
        auto* f = g->AddComponent<PanelFollower>();
        f->_useCanvasGroup = useCanvasGroup;
        f->SetTarget(target);
        g->SetActive(true);
        Step(); // the canvas is sized when first drawn, after the follower started
        return f;
    }
    Camera* camera = nullptr;
    Transform* target = nullptr;
};

TEST_F(PanelFollowerTest, KeepsOnePanelUnitPerScreenPixelAtTheTargetsDistance) {
    root->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    camera->orthographic = false;
    camera->fieldOfView = 60;
    PanelFollower* f = Follower();
    Step();
    EXPECT_EQ(f->_camera.Get(), camera) << "the main camera when none is set";
    // The height the camera sees at distance 10 is 2 * 10 * tan(30) = 11.547 units. Spread over
    // 1920 pixels that is about 0.00601 units for each pixel, which is the scale the panel needs.
    const float expected = 2.0f * 10.0f * std::tan(30.0f * Mathf::Deg2Rad) / 1920.0f;
    const Vector3 s = f->transform()->localScale();
    EXPECT_NEAR(s.x, expected, 1e-7f);
    EXPECT_NEAR(s.y, expected, 1e-7f);
    EXPECT_NEAR(s.z, expected, 1e-7f);
    EXPECT_NEAR(Vector3::Distance(f->transform()->position(), target->position()), 0.0f, 1e-4f);

    // Twice as far: twice the scale; an orthographic camera: its view height.
    target->SetPosition({0, 0, 10});
    Step();
    EXPECT_NEAR(f->transform()->localScale().x, 2 * expected, 1e-7f);
    camera->orthographic = true;
    // The orthographic size is half the view height, so the camera sees 12 units at any distance
    // and the target's depth no longer matters.
    camera->orthographicSize = 6;
    Step();
    EXPECT_NEAR(f->transform()->localScale().x, 12.0f / 1920.0f, 1e-7f);
}

TEST_F(PanelFollowerTest, APointBehindTheCameraIsHiddenAndNotMoved) {
    // The follower has two ways to hide: the alpha of a canvas group, or a canvas of its own that
    // it disables. Both must give the same result.
    for (bool useGroup : {true, false}) {
        SCOPED_TRACE(useGroup ? "canvas group" : "own canvas");
        target->SetPosition({1, 2, 0});
        PanelFollower* f = Follower(useGroup);
        // Gives the follower something to draw, so that its absence from the root canvas's list
        // below means something.
        f->gameObject()->AddComponent<Image>();
        Step();
        const Vector3 placed = f->transform()->position();
        if (useGroup) {
            ASSERT_NE(f->_canvasGroup.Get(), nullptr);
            EXPECT_EQ(f->_canvasGroup->alpha, 1.0f);
        } else {
            ASSERT_NE(f->_selfCanvas.Get(), nullptr);
            EXPECT_TRUE(f->_selfCanvas->enabled());
            EXPECT_NE(f->GetComponent<GraphicRaycaster>(), nullptr);
        }
        // 20 units behind the camera. X and y change as well, so a follower that still moved while
        // hidden would show up in the position check.
        target->SetPosition({3, 3, -30});
        Step();
        if (useGroup) {
            EXPECT_EQ(f->_canvasGroup->alpha, 0.0f);
        } else {
            EXPECT_FALSE(f->_selfCanvas->enabled());
            const auto& drawn = root->GetComponent<Canvas>()->graphics();
            EXPECT_EQ(std::find(drawn.begin(), drawn.end(), f->GetComponent<Image>()), drawn.end())
                << "nothing of it is drawn";
        }
        EXPECT_EQ(f->transform()->position(), placed);
        target->SetPosition({1, 2, 0});
        Step();
        if (useGroup) {
            EXPECT_EQ(f->_canvasGroup->alpha, 1.0f);
        }
        // Removes this pass's follower, so the next pass starts without one still following the
        // same target.
        DestroyNow(*f->gameObject());
    }
}

TEST_F(PanelFollowerTest, OnAnOverlayCanvasItSitsOnTheTargetsScreenPoint) {
    camera->orthographicSize = 5;
    target->SetPosition({2, -1, 0});
    PanelFollower* f = Follower();
    // A scale other than 1 is set on purpose: on an overlay canvas a unit is already a pixel, so
    // the follower must put the scale back to 1 in its next update.
    f->transform()->SetLocalScale({3, 3, 3});
    Step();
    const Vector3 screen = camera->WorldToScreenPoint({2, -1, 0});
    EXPECT_NEAR(f->transform()->position().x, screen.x, 1e-3f);
    EXPECT_NEAR(f->transform()->position().y, screen.y, 1e-3f);
    EXPECT_EQ(f->transform()->localScale(), Vector3(1, 1, 1));
    // It follows the target every frame, with the offset.
    f->SetOffset({1, 0, 0});
    target->SetPosition({0, 0, 0});
    Step();
    EXPECT_NEAR(f->transform()->position().x, camera->WorldToScreenPoint({1, 0, 0}).x, 1e-3f);
}

TEST_F(PanelFollowerTest, OnAWorldCanvasItFacesTheWayTheCameraLooks) {
    root->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    camera->transform()->SetEulerAngles({0, 30, 0});
    target->SetPosition({0, 0, 10});
    PanelFollower* f = Follower();
    Step();
    const Vector3 forward = f->transform()->forward();
    const Vector3 cameraForward = camera->transform()->forward();
    // A dot product of 1 means that both forward directions are the same. The panel takes over the
    // camera's direction and doesn't turn towards the camera's position.
    EXPECT_NEAR(Vector3::Dot(forward, cameraForward), 1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(f->transform()->position(), {0, 0, 10}), 0.0f, 1e-4f);
}

TEST_F(PanelFollowerTest, AFixedPointReplacesTheTarget) {
    PanelFollower* f = Follower();
    target->SetPosition({4, 0, 0});
    f->SetOffset({0, 1, 0});
    // Read without a Step in between: the position is worked out from the target and the offset on
    // request, (4, 0, 0) + (0, 1, 0).
    EXPECT_EQ(f->targetPosition(), Vector3(4, 1, 0));
    f->SetPosition({-2, 0, 0});
    EXPECT_EQ(f->_targetTF.Get(), nullptr);
    // The fixed point drops the target but keeps the offset, so (-2, 0, 0) still comes out one
    // unit higher.
    EXPECT_EQ(f->targetPosition(), Vector3(-2, 1, 0));
    // Toggle switches off the whole game object, unlike the hiding behind the camera, which works
    // through the alpha or the canvas.
    f->Toggle(false);
    EXPECT_FALSE(f->gameObject()->activeSelf());
}

} // namespace
} // namespace uitest
