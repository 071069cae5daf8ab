#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "run/camera/CameraShaker.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

// Sees where the camera stands while it renders (after the shakers, which hook it first).
struct RenderProbe : engine::Script {
    engine::Vector3 seen;
    void OnPreRender() override { seen = transform()->position(); }
};

class CameraShakeTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        CameraShaker::_lastShakeFrame = -1;
        CameraShaker::_curFrameMaxStrength = -1;
        camera = Make<engine::Camera>("Camera", HOME);
        camera->gameObject()->tag = "MainCamera";
    }
    CameraShaker* Shaker(float strength) {
        auto* s = Make<CameraShaker>("Shaker");
        s->cameraToShake = camera;
        s->shakeStrength = strength;
        return s;
    }
    // How far from its place the camera stood during the next frame's render.
    float RenderedOffset() {
        if (!probe) probe = camera->gameObject()->AddComponent<RenderProbe>();
        probe->seen = {-999, -999, -999};
        Step(1);
        return (probe->seen - HOME).magnitude();
    }
    RenderProbe* probe = nullptr;
    static constexpr engine::Vector3 HOME{15, 10, -10};
    engine::Camera* camera = nullptr;
};

TEST_F(CameraShakeTest, TheStrongestShakerOfAFrameWinsAndTheCameraIsPutBack) {
    CameraShaker* weak = Shaker(0.1f);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_NEAR(RenderedOffset(), 0.1f, 1e-4f) << "one shaker moves it by its strength";
        EXPECT_EQ(camera->transform()->position(), HOME);
    }
    EXPECT_NE(camera->GetComponent<CameraRenderNotifier>(), nullptr) << "the shaker hooked the camera";
    Shaker(0.3f);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_NEAR(RenderedOffset(), 0.3f, 1e-4f) << "the strongest, not the sum";
        EXPECT_EQ(camera->transform()->position(), HOME);
    }
    weak->SetEnabled(false);
    Shaker(0.2f); // after the stronger one in the frame: it does nothing
    EXPECT_NEAR(RenderedOffset(), 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(probe->seen.z, HOME.z) << "the shake is in the view plane";
    // Another camera's render leaves this one alone.
    auto* other = Make<engine::Camera>("Other", {0, 0, 0});
    CameraRenderNotifier::preRender.Raise(other);
    EXPECT_EQ(camera->transform()->position(), HOME);
    EXPECT_EQ(other->transform()->position(), engine::Vector3(0, 0, 0));
}

// An earlier engine's frames (a run before this one in the process) counted further: its
// last shake must not hold the camera at that run's place.
TEST_F(CameraShakeTest, AShakeOfAnEarlierEnginesLaterFrameDoesNotMoveTheCamera) {
    CameraShaker::_lastShakeFrame = 1000000;
    CameraShaker::_camOriginalPosition = {400, -3, -10};
    Shaker(0.2f);
    EXPECT_NEAR(RenderedOffset(), 0.2f, 1e-4f);
    EXPECT_EQ(camera->transform()->position(), HOME);
}

TEST_F(CameraShakeTest, ADistanceShakerFadesToNothingAtItsDistanceFromTheCharacter) {
    auto* runner = engine::GameObject::Create("Runner");
    PlayerController::tf = runner->transform();
    auto* shaker = Make<CameraShakerDistance>("Rumble", {500, 0, 0});
    shaker->cameraToShake = camera;
    shaker->shakeStrength = 0.4f;
    struct Case {
        float playerX, strength;
    } cases[] = {{500, 0.4f}, {450, 0.2f}, {575, 0.1f}, {400, 0}, {399, 0}, {700, 0}};
    for (const Case& c : cases) {
        runner->transform()->SetPosition({c.playerX, 0, 0});
        EXPECT_NEAR(shaker->GetFinalShakeStrength(), c.strength, 1e-5f) << c.playerX;
    }
    runner->transform()->SetPosition({300, 0, 0});
    EXPECT_NEAR(RenderedOffset(), 0, 1e-6f) << "far away, no shake";
    shaker->easingType = engine::Ease::EaseInQuad;
    runner->transform()->SetPosition({450, 0, 0});
    EXPECT_NEAR(shaker->GetFinalShakeStrength(), 0.1f, 1e-5f) << "halfway along an in-quad ease";
}

} // namespace
