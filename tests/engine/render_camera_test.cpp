// Camera conversions between world, viewport and screen (origin bottom left), and
// the viewport, target and culling settings as the frame uses them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/render_fixture.h"

namespace rendertest {

using engine::Vector3;

class CameraTest : public RenderFixture {};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, OrthographicScreenCornersMapToTheViewEdges) {
    // 480 × 800 with size 4: the view is 2.4 units either side and 4 up and down.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 10}), {-2.4f, -4.0f, 0.0f});
    ExpectNear(camera->ScreenToWorldPoint({480, 800, 10}), {2.4f, 4.0f, 0.0f});
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {240, 400, 10});
    // Up in the world is up on the screen.
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, 400.0f);
    ExpectNear(camera->WorldToViewportPoint({2.4f, -4.0f, 0.0f}), {1.0f, 0.0f, 10.0f});
}

TEST_F(CameraTest, ConversionsRoundTripForMovedAndRolledCameras) {
    struct Case {
        bool ortho;
        Vector3 position;
        Vector3 euler;
        engine::Rect rect;
    };
    const Case cases[] = {
        {true, {3, -2, -10}, {0, 0, 0}, {0, 0, 1, 1}},
        {true, {0, 0, -5}, {0, 0, 30}, {0.5f, 0, 0.5f, 1}},
        {false, {1, 2, -8}, {10, 20, 0}, {0, 0, 1, 1}},
        {false, {0, 0, -8}, {0, 0, -15}, {0.25f, 0.25f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        camera->orthographic = c.ortho;
        camera->transform()->SetPosition(c.position);
        camera->transform()->SetEulerAngles(c.euler);
        camera->rect = c.rect;
        for (Vector3 screen : {Vector3(10, 20, 5), Vector3(300, 700, 12), Vector3(240, 400, 1)}) {
            const Vector3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 1e-2f);
        }
    }
}

TEST_F(CameraTest, PerspectiveDepthScalesTheView) {
    camera->orthographic = false;
    camera->fieldOfView = 90.0f;
    // At distance 10 with a 90° vertical view the screen's top edge is 10 units up.
    ExpectNear(camera->ScreenToWorldPoint({240, 800, 10}), {0, 10, 0});
    ExpectNear(camera->ScreenToWorldPoint({240, 800, 5}), {0, 5, -5});
    const engine::Ray ray = camera->ScreenPointToRay({240, 400, 0});
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, ViewportRectLimitsPixelsAndDrawing) {
    camera->rect = engine::Rect(0.5f, 0.0f, 0.5f, 1.0f);
    camera->backgroundColor = engine::Color(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(camera->pixelRect().x, 240.0f);
    EXPECT_EQ(camera->pixelWidth(), 240);
    ExpectNear(camera->ScreenToWorldPoint({240, 400, 10}), {-1.2f, 0, 0}); // left edge of the half view
    Step();
    EXPECT_EQ(Pixel(100, 400), engine::Color32(0, 0, 0, 255)); // outside the viewport: black
    EXPECT_EQ(Pixel(400, 400), engine::Color32(0, 0, 255, 255));
}

TEST_F(CameraTest, CamerasDrawByDepthAndCullByLayer) {
    auto* red = AddSprite("Red", SolidSprite(100, engine::Color::red()), {0, 0, 0});
    red->gameObject()->SetLayer(3);
    // A second camera drawn later (higher depth) that clears nothing and sees only layer 3.
    engine::GameObject* go = engine::GameObject::Create("Overlay Camera");
    go->transform()->SetPosition({1, 0, -10});
    auto* overlay = go->AddComponent<engine::Camera>();
    overlay->orthographicSize = 4.0f;
    overlay->SetDepth(1.0f);
    overlay->clearFlags = engine::CameraClearFlags::Nothing;
    overlay->cullingMask = 1 << 3;
    camera->cullingMask = ~(1 << 3);
    Step();
    // The main camera does not see it; the overlay shows it one unit (100 px) to the left.
    EXPECT_EQ(Pixel(240, 400), engine::Color32(0, 0, 0, 255));
    EXPECT_EQ(Pixel(140, 400), engine::Color32(255, 0, 0, 255));
    ASSERT_EQ(engine::Camera::allCameras().size(), 2u);
    EXPECT_EQ(engine::Camera::allCameras().front(), camera);
    EXPECT_EQ(engine::Camera::main(), camera);
}

TEST_F(CameraTest, TargetTextureIsDrawnAndReadBack) {
    engine::RenderTexture target(64, 32);
    camera->targetTexture = &target;
    camera->backgroundColor = engine::Color(0, 1, 0, 1);
    Step();
    // The screen stays black; the target holds the camera's clear colour.
    EXPECT_EQ(Pixel(10, 10), engine::Color32(0, 0, 0, 255));
    engine::RenderTexture::SetActive(&target);
    engine::Texture2D copy(64, 32);
    ASSERT_TRUE(copy.ReadPixels(engine::Rect(0, 0, 64, 32), 0, 0));
    engine::RenderTexture::SetActive(nullptr);
    EXPECT_EQ(copy.GetPixel32(5, 5), engine::Color32(0, 255, 0, 255));
    EXPECT_EQ(camera->pixelWidth(), 64);
}

} // namespace rendertest

namespace rendertest {

class RenderHookProbe : public engine::Script {
public:
    void OnPreRender() override { calls.push_back("pre"); }
    void OnPostRender() override { calls.push_back("post"); }
    std::vector<std::string> calls;
};

TEST_F(CameraTest, CameraHooksWrapItsDrawingAndASwitchedOffCameraDrawsNothing) {
    auto* probe = camera->gameObject()->AddComponent<RenderHookProbe>();
    camera->backgroundColor = engine::Color(0, 0, 1, 1);
    Step(2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"pre", "post", "pre", "post"}));
    EXPECT_EQ(Pixel(10, 10), engine::Color32(0, 0, 255, 255));
    camera->SetEnabled(false);
    Step();
    EXPECT_EQ(probe->calls.size(), 4u);
    EXPECT_EQ(Pixel(10, 10), engine::Color32(0, 0, 0, 255));
    EXPECT_EQ(engine::Camera::main(), nullptr);
    camera->SetEnabled(true);
    engine::DestroyImmediate(camera->gameObject());
    Step(); // no camera left: nothing dangles
    EXPECT_EQ(Pixel(10, 10), engine::Color32(0, 0, 0, 255));
}

} // namespace rendertest
