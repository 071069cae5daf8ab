// Icons rendered from templates: the framing of the worked example and its limits,
// the aspect, pixels per unit and names, nothing left behind after DestroySprite,
// the leak check, failures, and (on the software backend) that only the template's
// copy reaches the icon.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlBackend.h"
#include "tests/support/EngineFixture.h"
#include "ui/render/PrefabToImage.h"

namespace {

using namespace engine;
using Tolvane::PrefabToImage;

// Renders templates to icons through PrefabToImage and checks camera framing, ownership, error
// handling and the resulting pixels. The fixture builds switched-off templates and owns the meshes
// and sprites that their renderers point to, while PrefabToImage works on a copy placed far from
// the origin. Most checks read the camera, the object and texture counts or the log; the last test
// installs a software backend and looks at real pixels. Sprites made here are one world unit wide
// whatever their pixel size, because the size is also passed as pixels per unit.
std::unique_ptr<Sprite> SolidSprite(Color c, int size = 8) {
    auto t = std::make_unique<Texture2D>(size, size);
    std::vector<Color32> px(static_cast<std::size_t>(size * size), Color32(c));
    t->SetPixels32(px);
    t->Apply();
    return Sprite::Create(std::move(t), {0.5f, 0.5f}, static_cast<float>(size));
}

class PrefabToImageTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Written before a test creates its first PrefabToImage; the layer and culling mask checks
        // further down expect this 17.
        WriteResource("PrefabToImageSettings.json",
                      R"({"type": "Tolvane.PrefabToImageSettings", "fields": {"cameraLayerMask": 17}})");
    }
    void TearDown() override {
        // Drops the references while the engine is still up, then removes the backend, which is
        // static and would carry over into later tests.
        templates.clear();
        Graphics::SetBackend(nullptr);
        EngineFixture::TearDown();
    }
    // A switched-off template holding a 10 x 10 x 10 box mesh centred on its origin.
    GameObject* BoxTemplate() {
        box = std::make_unique<Mesh>();
        // The three low bits of i choose the sign on x, y and z: i = 5 is binary 101 and gives (5,
        // -5, 5). The eight corners set the bounds; the two triangles cover just one face.
        for (int i = 0; i < 8; ++i) box->vertices.emplace_back(i & 1 ? 5.f : -5.f, i & 2 ? 5.f : -5.f, i & 4 ? 5.f : -5.f);
        box->triangles = {0, 1, 3, 0, 3, 2};
        box->RecalculateBounds();
        GameObject* g = GameObject::Create("Box");
        g->AddComponent<MeshRenderer>()->sharedMesh = box.get();
        // Switched off, so the template itself is not drawn and its copy has to be switched on to
        // appear.
        g->SetActive(false);
        templates.emplace_back(g);
        return g;
    }
    GameObject* SpriteTemplate(Color c, float size) {
        // The vector holds pointers, so growing it does not move the sprites and the raw pointer
        // given to the renderer stays valid.
        sprites.push_back(SolidSprite(c));
        GameObject* g = GameObject::Create("Coin");
        g->AddComponent<SpriteRenderer>()->sprite = sprites.back().get();
        // The sprite is one unit wide, so this scale is the template's size in world units.
        g->transform()->SetLocalScale({size, size, 1});
        g->SetActive(false);
        templates.emplace_back(g);
        return g;
    }
    // Holds one mesh at a time: a second BoxTemplate call frees the mesh that the first template
    // still points to.
    std::unique_ptr<Mesh> box;
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::vector<Ref<GameObject>> templates;
};

TEST_F(PrefabToImageTest, WorkedExampleFramesTheBoxAndLimitsClampDistanceAndSize) {
    struct Case {
        float min, max;
        float distance, size;
    };
    // Half the box's diagonal is sqrt(3 * 25) = 8.660254, which becomes the size; at 60 degrees
    // the distance is 8.660254 / tan(30) = 15. A minimum of 20 raises both values and a maximum of
    // 5 lowers both. In these rows -1 sets no limit, whereas 0 is a real one and brings both to
    // zero.
    const Case cases[] = {
        {PrefabToImage::NO_LIMIT_MIN, PrefabToImage::NO_LIMIT_MAX, 15.0f, 8.660254f},
        {20.0f, -1.0f, 20.0f, 20.0f},
        {-1.0f, 5.0f, 5.0f, 5.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},
    };
    GameObject* prefab = BoxTemplate();
    for (const Case& c : cases) {
        PrefabToImage image(prefab, nullptr, nullptr);
        image.SetOrthographic(false);
        ASSERT_FLOAT_EQ(image.camera()->fieldOfView, 60.0f);
        image.AutoPositionCamera({0, 0, -1}, c.min, c.max);
        const Vector3 p = image.camera()->transform()->position();
        // The 1000 is the offset at which the copy is placed. The box is centred on its origin, so
        // x and y show no further shift.
        EXPECT_NEAR(p.x, 1000.0f, 1e-3f);
        EXPECT_NEAR(p.y, 1000.0f, 1e-3f);
        EXPECT_NEAR(p.z - 1000.0f, c.distance, 1e-3f) << "the camera stands on the +z side";
        EXPECT_NEAR(image.camera()->orthographicSize, c.size, 1e-4f);
        const Vector3 forward = image.camera()->transform()->forward();
        EXPECT_NEAR(forward.z, -1.0f, 1e-5f);
    }
    // No switched-on renderer: the bounds sit at the origin with size 0.
    prefab->GetComponent<MeshRenderer>()->SetEnabled(false);
    PrefabToImage empty(prefab, nullptr, nullptr);
    empty.AutoPositionCamera({0, 0, -1}, 3.0f, -1.0f);
    // Measured from the world origin and not from the 1000 offset, since there are no bounds to
    // follow. Distance and size both start at 0 and are raised to the minimum of 3.
    EXPECT_NEAR(empty.camera()->transform()->position().z, 3.0f, 1e-4f);
    EXPECT_NEAR(empty.camera()->orthographicSize, 3.0f, 1e-6f);
}

TEST_F(PrefabToImageTest, IconsAreOwnedByTheCallerAndLeaveNothingBehind) {
    ExpectErrorLog("PrefabToImage: Prefab to image is not null and is more than 1 second old");
    GameObject* prefab = SpriteTemplate(Color::red(), 2.0f);
    Step();
    // Baselines are taken once the template exists, so any later difference comes from the
    // rendering calls.
    const int objects = CountObjectsOfType<GameObject>(true);
    const int textures = Texture::liveCount();
    std::unique_ptr<Sprite> icon = PrefabToImage::GetSpriteWithAlphaInstant(prefab, 64, 32, true, {0, 0, -1});
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->texture()->width(), 64);
    EXPECT_EQ(icon->texture()->height(), 32);
    // The smaller of 64 and 32 is 32, which makes the icon 2 by 1 units.
    EXPECT_FLOAT_EQ(icon->pixelsPerUnit, 32.0f) << "the smaller side is one unit";
    EXPECT_EQ(icon->name, "[PrefabToImage] - Prefab: Coin(Clone)");
    EXPECT_EQ(icon->texture()->name, icon->name);
    EXPECT_EQ(CountObjectsOfType<GameObject>(true), objects) << "the holder went with the call";
    // Takes the owning pointer by reference, frees the sprite together with its texture and leaves
    // the pointer null, so a repeated call is harmless.
    PrefabToImage::DestroySprite(icon);
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(Texture::liveCount(), textures);
    PrefabToImage::DestroySprite(icon); // nothing for none

    // 80 steps of 1/60 second are about 1.33 seconds, past the one-second age at which a live
    // instance is reported.
    Step(80, 1.0 / 60.0);
    EXPECT_FALSE(log().Contains(LogLevel::Error, "leaked")) << "a disposed instance is not a leak";
    {
        // The inner block sets the lifetime: the instance lives through 70 steps, about 1.17
        // seconds, so the report appears, and its destructor runs before the objects are counted.
        PrefabToImage kept(prefab, false, false);
        Step(70, 1.0 / 60.0);
        EXPECT_TRUE(log().Contains(LogLevel::Error, "PrefabToImage: Prefab to image is not null and is more than 1 "
                                                    "second old"));
    }
    EXPECT_EQ(CountObjectsOfType<GameObject>(true), objects) << "going out of scope disposes";
}

TEST_F(PrefabToImageTest, MissingTemplatesTinySizesAndRigsWithoutACameraAreHandled) {
    ExpectErrorLog("PrefabToImage: No prefab to render");
    ExpectErrorLog("PrefabToImage: Cannot render an image of 0 x 64 pixels");
    ExpectErrorLog("does not have a Camera Component");
    EXPECT_EQ(PrefabToImage::GetTextureWithAlphaInstant(nullptr, 64, 64, true, {}), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "PrefabToImage: No prefab to render"));
    GameObject* prefab = SpriteTemplate(Color::red(), 1.0f);
    EXPECT_EQ(PrefabToImage::GetTextureWithAlphaInstant(prefab, 0, 64, true, {}), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Cannot render an image of 0 x 64 pixels"));

    GameObject* rig = GameObject::Create("EmptyRig");
    rig->SetActive(false);
    templates.emplace_back(rig);
    // A rig without a camera is reported but not fatal: a default rig takes its place, and
    // rendering still works.
    PrefabToImage image(prefab, rig, nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "our provided rig 'EmptyRig' does not have a Camera Component"));
    ASSERT_NE(image.camera(), nullptr);
    EXPECT_EQ(image.cameraRig()->name, "Camera Rig");
    EXPECT_NE(image.ToTexture(16, 16), nullptr);
    image.SetToLayer();
    EXPECT_EQ(image.prefabInstance()->layer(), 17);
    // One bit, 1 << 17 = 131072, so the camera sees the copy's layer and no other.
    EXPECT_EQ(image.camera()->cullingMask, 1 << 17);
}

TEST_F(PrefabToImageTest, OnlyTheCopyReachesTheIconWhateverElseLiesInView) {
    Graphics::SetBackend(SdlBackend::CreateSoftware(200, 200));
    // A bright wall right behind the icon's subject, on the same layer and in view.
    sprites.push_back(SolidSprite(Color::white()));
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<SpriteRenderer>()->sprite = sprites.back().get();
    // The camera stands on the +z side looking towards -z, so 5 units down z is behind the
    // subject. At 50 units wide, the wall would fill the background if it were drawn.
    wall->transform()->SetPosition(PrefabToImage::PLACEMENT_OFFSET + Vector3(0, 0, -5));
    wall->transform()->SetLocalScale({50, 50, 1});
    GameObject* prefab = SpriteTemplate(Color::red(), 1.0f);
    Step();
    std::unique_ptr<Texture2D> icon = PrefabToImage::GetTextureWithAlphaInstant(prefab, 32, 32, true, {0, 0, -1});
    ASSERT_NE(icon, nullptr);
    int red = 0;
    for (const Color32& p : icon->GetPixels32()) {
        // White has green 255 and the red subject 0, so the limit of 40 allows for slight colour
        // error and still catches the wall.
        ASSERT_FALSE(p.a > 0 && p.g > 40) << "a pixel of the wall reached the icon";
        red += p.a > 0 && p.r > 200 ? 1 : 0;
    }
    // Without this count, out of 1024 pixels, an empty icon would pass the wall check.
    EXPECT_GT(red, 200) << "the subject is drawn";
    EXPECT_EQ(icon->GetPixel32(0, 0).a, 0) << "transparent corners";
}

} // namespace
