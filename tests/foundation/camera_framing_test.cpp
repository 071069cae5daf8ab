// Camera framing: distance, position and orthographic size from a box (its space
// diagonal with padding), the object forms over renderers, and the settings copy.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "foundation/camera/CameraUtils.h"
#include "tests/support/EngineFixture.h"

namespace cameratest {

using engine::Bounds;
using engine::Vector3;
using Tolvane::CameraUtils;

// The tests compare results with values worked out by hand from a known camera, so they share one
// way of making it.
class CameraUtilsTest : public engine::testing::EngineFixture {
protected:
    // Sets the projection and angle explicitly so the expected numbers don't rest on engine
    // defaults. A view angle of 60 degrees gives the half angle of 30 that the distance formula
    // uses.
    engine::Camera* MakeCamera(const char* name = "Camera") {
        auto* c = engine::GameObject::Create(name)->AddComponent<engine::Camera>();
        c->orthographic = false;
        c->fieldOfView = 60.0f;
        return c;
    }
};

TEST_F(CameraUtilsTest, DistanceFramesTheSpaceDiagonalAndPaddingScales) {
    engine::Camera* cam = MakeCamera();
    const Bounds cube(Vector3(), Vector3(1, 1, 1));
    // The unit cube's space diagonal is √3, about 1.732. Half of it, 0.866, divided by tan 30°
    // (0.577) gives a distance of 1.5. The factor 0.017453292 turns degrees into radians.
    EXPECT_NEAR(CameraUtils::GetDistanceOfCameraFromObject(*cam, cube, Vector3(0, 0, 1), 0.0f),
                0.8660254f / std::tan(30.0f * 0.017453292f), 1e-4f);
    const float base = CameraUtils::GetDistanceOfCameraFromObject(*cam, cube, {}, 0.0f);
    // Padding is a fraction added on top, so 0.5 means one and a half times the unpadded result,
    // for the distance and for the orthographic size alike.
    EXPECT_NEAR(CameraUtils::GetDistanceOfCameraFromObject(*cam, cube, {}, 0.5f), base * 1.5f, 1e-4f);
    EXPECT_NEAR(CameraUtils::GetOrthographicSizeForObject(cube, 0.5f),
                CameraUtils::GetOrthographicSizeForObject(cube) * 1.5f, 1e-5f);
    // A flat 2 × 1 sprite: half the diagonal √5, more than the half height.
    EXPECT_NEAR(CameraUtils::GetOrthographicSizeForObject(Bounds(Vector3(), Vector3(2, 1, 0))), 1.118034f, 1e-5f);
}

TEST_F(CameraUtilsTest, PositionBacksOffAgainstTheDirectionWhateverItsLength) {
    engine::Camera* cam = MakeCamera();
    const Bounds box(Vector3(3, 4, 5), Vector3(1, 1, 1));
    const float d = CameraUtils::GetDistanceOfCameraFromObject(*cam, box, {}, 0.0f);
    const Vector3 p = CameraUtils::GetCameraPositionFromObject(*cam, box, Vector3(0, 0, 1), 0.0f);
    // The camera stands at the centre minus the direction times the distance: looking along +z at
    // a unit box centred on z = 5, it sits at 5 - 1.5 = 3.5.
    EXPECT_NEAR(p.z, 5.0f - d, 1e-4f);
    EXPECT_NEAR(p.x, 3.0f, 1e-5f);
    // If the direction were not normalised, a length of 7 would put the camera seven times as far
    // away.
    const Vector3 q = CameraUtils::GetCameraPositionFromObject(*cam, box, Vector3(0, 0, 7), 0.0f);
    EXPECT_NEAR((p - q).magnitude(), 0.0f, 1e-4f);
    const Vector3 side = CameraUtils::GetCameraPositionFromObject(*cam, box, Vector3(-2, 0, 0), 0.0f);
    // Looking towards -x places the camera on the +x side, at 3 + 1.5 = 4.5.
    EXPECT_NEAR(side.x, 3.0f + d, 1e-4f);
}

TEST_F(CameraUtilsTest, ObjectFormsUseTheRenderersOfActiveDescendants) {
    engine::Camera* cam = MakeCamera();
    // The test owns the texture and the sprite while the renderers are given a plain pointer, so
    // both must live until the last bounds query.
    auto texture = std::make_unique<engine::Texture2D>(200, 100);
    auto sprite = engine::Sprite::Create(texture.get(), engine::Rect(0, 0, 200, 100));
    engine::GameObject* root = engine::GameObject::Create("Root");
    root->transform()->SetPosition({10, 0, 0});
    engine::GameObject* child = engine::GameObject::Create("Child");
    // Passing false keeps the child's local position rather than its world position, so it moves
    // along with the root to x = 10.
    child->transform()->SetParent(root->transform(), false);
    child->AddComponent<engine::SpriteRenderer>()->sprite = sprite.get(); // 2 × 1 units at (10, 0)
    // A hidden child and an empty renderer must not widen the box.
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform(), false);
    // That is (60, 50) in the world. If this sprite were counted, the box would run from x = 9 to
    // 61 instead of 9 to 11.
    hidden->transform()->SetLocalPosition({50, 50, 0});
    hidden->AddComponent<engine::SpriteRenderer>()->sprite = sprite.get();
    hidden->SetActive(false);
    engine::GameObject* empty = engine::GameObject::Create("Empty");
    empty->transform()->SetParent(root->transform(), false);
    empty->AddComponent<engine::SpriteRenderer>();

    const Bounds b = CameraUtils::ObjectBounds(*root);
    EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(b.size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(CameraUtils::GetOrthographicSizeForObject(*root), 1.118034f, 1e-5f);
    // The object form must agree with the box form on the same bounds, so the framing rules exist
    // only once.
    EXPECT_NEAR(CameraUtils::GetDistanceOfCameraFromObject(*cam, *root, {}, 0.0f),
                CameraUtils::GetDistanceOfCameraFromObject(*cam, b, {}, 0.0f), 1e-5f);
    EXPECT_NEAR(CameraUtils::GetCameraPositionFromObject(*cam, *root, Vector3(0, 0, 1), 0.0f).x, 10.0f, 1e-5f);
}

TEST_F(CameraUtilsTest, CopyTakesEveryCoreSetting) {
    // Both cameras start as the same 60-degree perspective camera, so values such as orthographic
    // and fieldOfView below can only have reached the second one through the copy.
    engine::Camera* from = MakeCamera("From");
    engine::Camera* to = MakeCamera("To");
    engine::RenderTexture target(8, 8);
    from->clearFlags = engine::CameraClearFlags::Depth;
    from->backgroundColor = engine::Color(0.1f, 0.2f, 0.3f, 1);
    // Binary 101, which selects layers 0 and 2.
    from->cullingMask = 0x5;
    from->orthographic = true;
    from->orthographicSize = 7;
    from->fieldOfView = 33;
    from->usePhysicalProperties = true;
    from->focalLength = 35;
    from->sensorSize = {10, 20};
    from->lensShift = {0.1f, 0.2f};
    from->gateFit = engine::CameraGateFit::Fill;
    from->nearClipPlane = 0.5f;
    from->farClipPlane = 50;
    from->rect = engine::Rect(0.1f, 0.2f, 0.3f, 0.4f);
    from->SetDepth(4);
    from->renderingPath = engine::RenderingPath::Forward;
    from->useOcclusionCulling = false;
    from->allowHDR = true;
    from->allowMSAA = true;
    from->allowDynamicResolution = true;
    from->targetDisplay = 2;
    from->targetTexture = &target; // not a core setting
    CameraUtils::CopyCoreCameraValues(*from, *to);
    EXPECT_EQ(to->clearFlags, engine::CameraClearFlags::Depth);
    EXPECT_EQ(to->backgroundColor, from->backgroundColor);
    EXPECT_EQ(to->cullingMask, 0x5);
    EXPECT_TRUE(to->orthographic);
    EXPECT_EQ(to->orthographicSize, 7);
    EXPECT_EQ(to->fieldOfView, 33);
    EXPECT_TRUE(to->usePhysicalProperties);
    EXPECT_EQ(to->focalLength, 35);
    // For sensorSize, lensShift and rect one component is checked in place of the whole value.
    EXPECT_EQ(to->sensorSize.y, 20);
    EXPECT_EQ(to->lensShift.x, 0.1f);
    EXPECT_EQ(to->gateFit, engine::CameraGateFit::Fill);
    EXPECT_EQ(to->nearClipPlane, 0.5f);
    EXPECT_EQ(to->farClipPlane, 50);
    EXPECT_EQ(to->rect.height, 0.4f);
    EXPECT_EQ(to->depth(), 4);
    EXPECT_EQ(to->renderingPath, engine::RenderingPath::Forward);
    EXPECT_FALSE(to->useOcclusionCulling);
    EXPECT_TRUE(to->allowHDR && to->allowMSAA && to->allowDynamicResolution);
    EXPECT_EQ(to->targetDisplay, 2);
    // The copy must not carry the target over, or both cameras would draw into the same texture.
    EXPECT_EQ(to->targetTexture.Get(), nullptr);
}

} // namespace cameratest
