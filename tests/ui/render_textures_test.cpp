// The scaled render texture per quality (size, name, rebuilt on a change, shown by
// every updater, and nothing without a camera), instant and one-frame snapshots with
// backdrop and watermark, numbered render textures, and the occlusion controller.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/gui/Graphic.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"
#include "services/settings/SettingManager.h"
#include "tests/support/EngineFixture.h"
#include "ui/render/RenderTextures.h"

namespace {

using namespace engine;
using Tolvane::ImageCreator;
using Tolvane::RenderTextureCreator;
using Tolvane::ScalingRenderTextureManager;
using Tolvane::SettingManager;
using Quality = Tolvane::SettingManager::GraphicsSetting;

// The tests drive static managers against a null or software backend and read back what they leave
// on cameras, images and pixels. The managers' state outlives a test, so the fixture resets it
// before each one and takes the backend out afterwards. Quality tests choose a level, step frames
// until it applies and then look at the camera's target. The derived snapshot fixture adds a
// software renderer and a prefab of known geometry, so single pixels can be predicted. The
// occlusion test moves a physics body in and out of contact and watches the object being switched.
class RenderTexturesTest : public engine::testing::EngineFixture {
protected:
    // The base and the default settings come first, then the managers are reset. The name counter
    // has its own reset, and without it the numbering test could not count on names starting at 0.
    void SetUp() override {
        EngineFixture::SetUp();
        UseDefaultSettings<Tolvane::SettingSettings>();
        ScalingRenderTextureManager::ResetForTests();
        ImageCreator::ResetForTests();
        RenderTextureCreator::ResetForTests();
        RenderTextureCreator::ResetCounterForTests();
    }
    // The texture manager is reset while a backend is still installed. Removing the backend
    // afterwards keeps one test's screen size, 1600 x 900 or 64 x 64, from reaching the next, and
    // the base goes last.
    void TearDown() override {
        ScalingRenderTextureManager::ResetForTests();
        Graphics::SetBackend(nullptr);
        SettingManager::ResetForTests();
        EngineFixture::TearDown();
    }
    // The tag is set before the Camera is added. The returned component belongs to its game
    // object, so callers do not delete it.
    Camera* MainCamera() {
        GameObject* g = GameObject::Create("Camera");
        g->tag = "MainCamera";
        return g->AddComponent<Camera>();
    }
};

TEST_F(RenderTexturesTest, ScaledTextureFollowsTheQualityAndEveryUpdaterShowsIt) {
    Graphics::SetBackend(std::make_unique<NullBackend>(1600, 900));
    // The settings are reset after the backend is installed, and the assert below makes sure they
    // report the new 16:9 ratio, because the widths expected later depend on it.
    SettingManager::ResetForTests();
    ASSERT_NEAR(SettingManager::screenRatio(), 16.0f / 9.0f, 1e-6f);
    Camera* camera = MainCamera();
    std::vector<RawImage*> shown;
    // Two images, so that a texture handed to just the first or the last updater would fail the
    // comparison below.
    for (int i = 0; i < 2; ++i) {
        GameObject* g = GameObject::Create("World" + std::to_string(i));
        shown.push_back(g->AddComponent<RawImage>());
        g->AddComponent<Tolvane::UI::ScalingRenderTextureUpdator>();
    }
    struct Case {
        Quality quality;
        int width, height;
        const char* name;
    };
    // The width is the height times the screen ratio, cut to whole pixels: 720 * 16 / 9 = 1280,
    // 480 * 16 / 9 = 853.33, which gives 853, and 360 * 16 / 9 = 640. Good and Fast share one
    // size, so that step also covers a quality change that leaves the size alone.
    for (const Case& c : {Case{Quality::Best, 1280, 720, "GameTexture1280_720"},
                          Case{Quality::Good, 853, 480, "GameTexture853_480"},
                          Case{Quality::Fast, 853, 480, "GameTexture853_480"},
                          Case{Quality::Fastest, 640, 360, "GameTexture640_360"}}) {
        SettingManager::SetGraphicsQuality(c.quality);
        // 70 frames are about 1.17 s, which leaves some ten frames after the change for the camera
        // to be switched off and on again.
        Step(70, 1.0 / 60.0); // the quality applies 1 s after it was chosen
        // Read afresh in each round, since a change of size may replace the texture and leave an
        // older pointer stale.
        RenderTexture* t = camera->targetTexture.Get();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), c.width);
        EXPECT_EQ(t->height(), c.height);
        EXPECT_EQ(t->name, c.name);
        EXPECT_EQ(t->antiAliasing, 8);
        for (RawImage* r : shown) EXPECT_EQ(r->texture.Get(), t);
        EXPECT_TRUE(camera->enabled()) << "back on after skipping one frame";
    }
    // Screen points stay the screen's although the camera draws into a smaller texture.
    const Vector3 p = camera->WorldToScreenPoint(camera->ViewportToWorldPoint({1, 1, 0}));
    // Viewport (1, 1) is the upper right corner. The target is 640 x 360 after the last case, so a
    // conversion by the target's size would give 640 and 360 here.
    EXPECT_NEAR(p.x, 1600.0f, 0.5f);
    EXPECT_NEAR(p.y, 900.0f, 0.5f);
}

TEST_F(RenderTexturesTest, WithoutACameraNothingIsBuiltAndTheErrorIsLoggedOnce) {
    ExpectErrorLog("ScalingRenderTextureManager:SetRendererTexture - No camera to render into the texture");
    ScalingRenderTextureManager::InitRenderTexture();
    ScalingRenderTextureManager::SetRendererTexture(0, 10);
    EXPECT_EQ(ScalingRenderTextureManager::renderTexture(), nullptr);
    // The count covers both calls above together, so a message from each of them would give 2.
    EXPECT_EQ(engine::testing::Occurrences(Errors(), "No camera to render into the texture"), 1);
    Camera* camera = MainCamera();
    // The same call that built nothing before now succeeds, so the earlier failure does not block
    // a later try. The requested 0 becomes a width of 1.
    ScalingRenderTextureManager::SetRendererTexture(0, 10);
    ASSERT_NE(camera->targetTexture.Get(), nullptr);
    EXPECT_EQ(camera->targetTexture->width(), 1) << "never below one pixel";
}

// Draws real pixels in software. Both extras start inactive in the prefab, so they appear in a
// picture only if the creator switches them on.
class SnapshotTest : public RenderTexturesTest {
protected:
    void SetUp() override {
        RenderTexturesTest::SetUp();
        Graphics::SetBackend(SdlBackend::CreateSoftware(64, 64));
        LayerMask::SetLayerName(17, "Icons");
        WriteResource("Sprites/Square.json", R"({"type": "engine.Sprite", "fields": {"shape": "Rectangle",
            "width": 16, "height": 16, "color": [1, 1, 1, 1], "pixelsPerUnit": 16}})");
        // An orthographic size of 2 makes the view 4 units high, and 4 wide for a square picture.
        // The 16-pixel sprite at 16 pixels per unit is 1 unit wide, so the backdrop scaled by 8
        // overfills the view and the watermark covers x 1 to 2 and y -2 to -1.
        WriteResource("Prefabs/Singletons/ImageCreator.json", R"({"root": {"id": 1, "name": "ImageCreator",
            "transform": {"position": [0, 0, -10]},
            "components": [
              {"id": 2, "type": "engine.Camera", "fields": {"orthographic": true, "orthographicSize": 2,
                "backgroundColor": [0, 0, 0, 1]}},
              {"id": 3, "type": "Tolvane.ImageCreator", "fields": {"_camera": {"ref": 2},
                "_backgroundGO": {"ref": 4}, "_watermarkGO": {"ref": 6}, "_defaultWidth": 32, "_defaultHeight": 32}}],
            "children": [
              {"id": 4, "name": "Background", "active": false, "transform": {"position": [0, 0, 5], "scale": [8, 8, 1]},
               "components": [{"id": 5, "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": "Sprites/Square"},
                 "color": [0.2, 0.4, 0.9, 1]}}]},
              {"id": 6, "name": "Watermark", "active": false, "transform": {"position": [1.5, -1.5, 4]},
               "components": [{"id": 7, "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": "Sprites/Square"},
                 "color": [1, 1, 1, 1]}}]}]}})");
    }
};

TEST_F(SnapshotTest, InstantAndOneFrameSnapshotsShowTheBackdropAndTheWatermarkOnRequest) {
    std::unique_ptr<Texture2D> instant;
    // The cast picks the Transform overload. No size is passed, so the prefab's default of 32 x 32
    // applies.
    ImageCreator::CreateImage(static_cast<const Transform*>(nullptr), true, true,
                              [&](std::unique_ptr<Texture2D> t) { instant = std::move(t); });
    ASSERT_NE(instant, nullptr) << "an instant snapshot calls back before it returns";
    EXPECT_EQ(instant->width(), 32);
    // Rows count from the bottom. At 8 pixels per unit the watermark fills x 24 to 31 and y 0 to
    // 7, so (8, 24) shows the backdrop, whose blue of 0.9 is about 230 against 0 for the clear
    // colour, and (28, 3) lies inside the watermark.
    const Color32 middle = instant->GetPixel32(8, 24);
    EXPECT_GT(middle.b, 200);
    EXPECT_EQ(middle.a, 255) << "snapshots carry no transparency";
    const Color32 corner = instant->GetPixel32(28, 3);
    EXPECT_GT(corner.r, 240) << "the watermark at the lower right";

    std::unique_ptr<Texture2D> later;
    GameObject* spot = GameObject::Create("Spot");
    spot->transform()->SetPosition({0, 0, -10});
    // The callback writes to a local by reference, so that local has to outlive the frame step
    // below.
    ImageCreator::CreateImage(spot->transform(), 16, 16, false, [&](std::unique_ptr<Texture2D> t) { later = std::move(t); });
    EXPECT_EQ(later, nullptr) << "waits one frame";
    Step();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->width(), 16);
    // At 4 pixels per unit a watermark would cover (14, 1) with red 255, while the backdrop's red
    // of 0.2 is about 51.
    EXPECT_LT(later->GetPixel32(14, 1).r, 100) << "no watermark asked";

    // Into a larger texture of the caller's: only the overlap is written; the target in
    // force before is put back.
    RenderTexture outer(8, 8);
    // A target set by the caller serves as a marker: the snapshot needs a target of its own and
    // must put this one back.
    RenderTexture::SetActive(&outer);
    Texture2D big(40, 40);
    ImageCreator::CreateImage(big, false, true, nullptr);
    EXPECT_EQ(RenderTexture::active(), &outer);
    // Cleared while outer still exists, since it is a local and must not stay the active target
    // after the test ends.
    RenderTexture::SetActive(nullptr);
    EXPECT_GT(big.GetPixel32(2, 2).b, 200);
    EXPECT_EQ(big.GetPixel32(39, 39).a, 0) << "outside the 16 x 16 render";
}

TEST_F(RenderTexturesTest, GeneratedRenderTexturesAreNumbered) {
    WriteResource("Prefabs/Singletons/RenderTextureCreator.json", R"({"root": {"id": 1, "name": "RenderTextureCreator",
        "components": [{"id": 2, "type": "engine.Camera"},
                       {"id": 3, "type": "Tolvane.RenderTextureCreator", "fields": {"_myCamera": {"ref": 2}}}]}})");
    // A null transform yields no texture and uses up no number, as the first real texture below is
    // still number 0.
    EXPECT_EQ(RenderTextureCreator::GetRenderTexture(nullptr, {8, 8, 16}, RenderTextureFormat::Default, false), nullptr);
    GameObject* thing = GameObject::Create("Thing");
    RenderTexture* a = RenderTextureCreator::GetRenderTexture(thing->transform(), {8, 4, 16},
                                                              RenderTextureFormat::Default, true);
    // The overload without an object also points the camera at its texture, so the target checked
    // below is b and no longer a.
    RenderTexture* b = RenderTextureCreator::GetRenderTexture({2, 2, 0}, RenderTextureFormat::Default);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name, "GeneratedRenderTexture0");
    EXPECT_EQ(b->name, "GeneratedRenderTexture1");
    EXPECT_EQ(a->width(), 8);
    EXPECT_EQ(a->depth, 16);
    EXPECT_EQ(thing->transform()->parent(), RenderTextureCreator::instance()->holderTF());
    EXPECT_EQ(RenderTextureCreator::instance()->_myCamera->targetTexture.Get(), b);
    RenderTextureCreator::Reset();
    EXPECT_EQ(RenderTextureCreator::instance()->_myCamera->targetTexture.Get(), nullptr);
}

TEST_F(RenderTexturesTest, OcclusionControllerSwitchesItsOccludeeOnOffAndOnAgain) {
    LayerMask::SetLayerName(16, "OcclusionCulling");
    // Without gravity the seer stays where the test puts it during the physics steps.
    Physics2D::SetGravity({0, 0});
    GameObject* occludee = GameObject::Create("Tree");
    occludee->transform()->SetPosition({10, 0, 0});
    auto* controller = Tolvane::OcclusionCullingController::Init(occludee, 2.0f);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject()->name, "OcclusionCullingTree");
    EXPECT_EQ(controller->gameObject()->layer(), 16);
    ASSERT_NE(controller->GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_TRUE(controller->GetComponent<CircleCollider2D>()->isTrigger());

    GameObject* seer = GameObject::Create("Seer");
    seer->transform()->SetPosition({0, 0, 0});
    auto* body = seer->AddComponent<Rigidbody2D>();
    seer->AddComponent<CircleCollider2D>()->SetRadius(1.0f);
    // Places the body directly and then runs three steps of 0.02 s, so that the physics can notice
    // a contact that began or ended.
    auto at = [&](float x) {
        body->transform()->SetPosition({x, 0, 0});
        Step(3, 0.02);
    };
    // The start is 10 units away and out of contact, so the move to 10 is a real entry and the
    // move to -20 a real exit.
    at(0);
    at(10);
    EXPECT_TRUE(occludee->activeSelf());
    at(-20);
    EXPECT_FALSE(occludee->activeSelf()) << "off when the contact ends";
    // A child of an inactive object is inactive too, so the controller has to leave the occludee
    // before switching it off, or its trigger could not sense the seer coming back.
    EXPECT_EQ(controller->transform()->parent(), nullptr);
    EXPECT_NEAR(controller->transform()->position().x, 10.0f, 1e-4f) << "left where the occludee stood";
    at(10);
    EXPECT_TRUE(occludee->activeSelf()) << "on again";
    EXPECT_EQ(controller->transform()->parent(), occludee->transform());
}

} // namespace
