// What the software backend draws: sorting, meshes, text, shape sprites, visibility
// hooks and screen captures, read back as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RendererGroup.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "tests/engine/render_fixture.h"

namespace rendertest {

using engine::Color;
using engine::Color32;

class DrawTest : public RenderFixture {};

constexpr Color32 RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), BLACK(0, 0, 0, 255);

TEST_F(DrawTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    // Same place, created in the order blue, red, green with orders 2, 0, 1.
    AddSprite("Blue", SolidSprite(100, Color::blue()), {0, 0, 0}, 2);
    AddSprite("Red", SolidSprite(200, Color::red()), {0, 0, 0}, 0);
    AddSprite("Green", SolidSprite(150, Color::green()), {0, 0, 0}, 1);
    Step();
    EXPECT_EQ(Pixel(240, 400), BLUE);       // centre: all three, blue on top
    EXPECT_EQ(Pixel(240 + 60, 400), GREEN); // inside green (75 px), outside blue (50 px)
    EXPECT_EQ(Pixel(240 + 90, 400), RED);
    EXPECT_EQ(Pixel(240 + 110, 400), BLACK);
}

TEST_F(DrawTest, SortingLayerWinsOverOrderAndEqualOrdersDrawFartherFirst) {
    engine::SortingLayer::SetLayers({"Default", "Front"});
    auto* low = AddSprite("Front layer, low order", SolidSprite(100, Color::red()), {0, 0, 0}, -5);
    low->SetSortingLayerName("Front");
    AddSprite("Default layer, high order", SolidSprite(100, Color::green()), {0, 0, 0}, 50);
    // Same layer and order: the nearer one (smaller z, toward the camera) is drawn last.
    AddSprite("Near", SolidSprite(100, Color::blue()), {2, 0, -1}, 0);
    AddSprite("Far", SolidSprite(100, Color::green()), {2, 0, 1}, 0);
    Step();
    EXPECT_EQ(Pixel(240, 400), RED);
    EXPECT_EQ(Pixel(240 + 200, 400), BLUE);
    engine::SortingLayer::SetLayers({"Default", "UI"});
}

TEST_F(DrawTest, ASortingGroupSortsItsRenderersAsOneUnitAtItsOrder) {
    auto* front = AddSprite("Front group's", SolidSprite(100, Color::red()), {0, 0, 0}, -100);
    auto* frontTop = AddSprite("Front group's top", SolidSprite(40, Color::blue()), {0, 0, 0}, -99);
    auto* back = AddSprite("Back group's", SolidSprite(200, Color::green()), {0, 0, 0}, 100);
    engine::GameObject* a = engine::GameObject::Create("FrontGroup");
    a->AddComponent<engine::SortingGroup>()->sortingOrder = 5;
    engine::GameObject* b = engine::GameObject::Create("BackGroup");
    b->AddComponent<engine::SortingGroup>()->sortingOrder = 0;
    front->transform()->SetParent(a->transform());
    frontTop->transform()->SetParent(a->transform());
    back->transform()->SetParent(b->transform());
    Step();
    EXPECT_EQ(Pixel(240, 400), BLUE) << "inside a group its renderers keep their own order";
    EXPECT_EQ(Pixel(240 + 35, 400), RED) << "the group's order, not the renderer's";
    EXPECT_EQ(Pixel(240 + 75, 400), GREEN);
    // Switched off, the group no longer sorts: the renderers' own orders again.
    a->GetComponent<engine::SortingGroup>()->SetEnabled(false);
    Step();
    EXPECT_EQ(Pixel(240 + 35, 400), GREEN);
}

TEST_F(DrawTest, ATiledSpriteRepeatsAcrossItsBoxAndCutsTheLastColumnFromItsLeft) {
    // 20 x 20 pixels, red on the left half and blue on the right: 0.2 units.
    auto texture = std::make_unique<engine::Texture2D>(20, 20);
    std::vector<Color32> pixels(400, RED);
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x) pixels[static_cast<std::size_t>(y * 20 + x)] = BLUE;
    texture->SetPixels32(pixels);
    sprites.push_back(engine::Sprite::Create(std::move(texture)));
    // Scaled to 2 x 1 units (pixels 140..340 across, 100 per unit).
    engine::SpriteRenderer* r = AddSprite("Earth", sprites.back().get(), {0, 0, 0});
    r->transform()->SetLocalScale({10, 5, 1});
    Step();
    EXPECT_EQ(Pixel(185, 400), RED) << "stretched once";
    EXPECT_EQ(Pixel(335, 400), BLUE);

    r->tileSize = {0.06f, 0.2f}; // tiles 0.6 units wide: 60 pixels, the fourth cut to 20
    Step();
    struct Case {
        int x;
        Color32 color;
    } cases[] = {{150, RED}, {185, BLUE}, {210, RED}, {245, BLUE}, {275, RED}, {305, BLUE}, {335, RED}, {345, BLACK}};
    for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, 400), c.color) << c.x;

    r->tileSize = {1e-6f, 1e-6f}; // far too many tiles: drawn once
    Step();
    EXPECT_EQ(Pixel(335, 400), BLUE);
}

TEST_F(DrawTest, RunTimeMeshDrawsItsTrianglesWithVertexColours) {
    engine::GameObject* go = engine::GameObject::Create("Mesh");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    engine::Mesh* m = r->mesh();
    m->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->colors = {Color::red(), Color::red(), Color::red(), Color::red()};
    m->triangles = {0, 1, 2}; // only the lower-right half
    m->RecalculateBounds();
    Step();
    EXPECT_EQ(Pixel(240 + 40, 400 - 40), RED);   // below the diagonal
    EXPECT_EQ(Pixel(240 - 40, 400 + 40), BLACK); // above it
    // Bad indices are skipped, not read past the vertices.
    m->triangles = {0, 1, 7, 0, 2, 3};
    Step();
    EXPECT_EQ(Pixel(240 - 40, 400 + 40), RED);
    EXPECT_EQ(Pixel(240 + 40, 400 - 40), BLACK);
}

TEST_F(DrawTest, TextRendererDrawsGlyphsAndFollowsItsText) {
    engine::GameObject* go = engine::GameObject::Create("Label");
    auto* text = go->AddComponent<engine::TextRenderer>();
    text->text = "Hello";
    text->fontSize = 48;
    text->color = Color::white();
    Step();
    auto count = [&] {
        auto shot = engine::ScreenCapture::ReadScreen();
        int lit = 0;
        for (const Color32& c : shot->GetPixels32()) lit += c.r > 128 ? 1 : 0;
        return lit;
    };
    const int hello = count();
    EXPECT_GT(hello, 200);
    const engine::Bounds b = text->bounds();
    EXPECT_GT(b.size().x, b.size().y); // a line is wider than tall
    text->text = "Hello, wider world";
    Step();
    EXPECT_GT(count(), hello);
    text->text.clear();
    Step();
    EXPECT_EQ(count(), 0);
}

TEST_F(DrawTest, ShapeSpritesLoadFromJsonAndImagesFromPng) {
    WriteResource("Sprites/Dot.json", R"({"type": "engine.Sprite", "fields": {"shape": "Circle", "width": 40,
        "height": 40, "color": [0, 1, 0, 1]}})");
    WriteResource("Sprites/Tri.json", R"({"type": "engine.Sprite", "fields": {"shape": "Polygon", "width": 40,
        "height": 40, "points": [[0, 0], [40, 0], [0, 40]], "color": [1, 0, 0, 1], "pivot": [0, 0]}})");
    engine::PixelImage image{2, 2, {RED, GREEN, BLUE, Color32(255, 255, 255, 255)}};
    const auto png = engine::ImageCodec::EncodePNG(image);
    ASSERT_FALSE(png.empty());
    {
        std::filesystem::create_directories(assetsDir() / "Resources/Sprites");
        FILE* f = std::fopen((assetsDir() / "Resources/Sprites/Checker.png").c_str(), "wb");
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
    auto* dot = engine::Resources::Load<engine::Sprite>("Sprites/Dot");
    auto* tri = engine::Resources::Load<engine::Sprite>("Sprites/Tri");
    auto* checker = engine::Resources::Load<engine::Sprite>("Sprites/Checker");
    ASSERT_TRUE(dot && tri && checker) << Errors();
    ASSERT_NE(dot->texture(), nullptr);
    EXPECT_EQ(dot->texture()->GetPixel32(20, 20), GREEN);
    EXPECT_EQ(dot->texture()->GetPixel32(1, 1).a, 0); // corner outside the circle
    EXPECT_EQ(tri->texture()->GetPixel32(5, 5), RED);
    EXPECT_EQ(tri->texture()->GetPixel32(35, 35).a, 0);
    EXPECT_EQ(checker->texture()->GetPixel32(0, 0), RED); // row 0 is the bottom
    EXPECT_EQ(checker->texture()->GetPixel32(1, 1), Color32(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(dot->worldSize().x, 0.4f);
}

namespace {

// The plain reading of a polygon shape: every sample tested against every edge.
std::vector<Color32> WalkPolygon(int width, int height, const std::vector<engine::Vector2>& poly, Color fill,
                                 Color outline, int outlineWidth) {
    std::vector<Color32> out(static_cast<std::size_t>(width * height));
    const float border = static_cast<float>(std::max(0, outlineWidth));
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; ++px) {
            float fillCover = 0, outlineCover = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4;
                    const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4;
                    bool inside = false;
                    float edge = 1e9f;
                    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                        const engine::Vector2 a = poly[i], b = poly[j];
                        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
                        const engine::Vector2 ab = a - b, p(x, y);
                        const float len2 = ab.sqrMagnitude();
                        const float t =
                            len2 > 0.0f ? std::clamp(engine::Vector2::Dot(p - b, ab) / len2, 0.0f, 1.0f) : 0.0f;
                        edge = std::min(edge, (p - (b + ab * t)).magnitude());
                    }
                    if (!inside) continue;
                    (edge < border ? outlineCover : fillCover) += 1.0f;
                }
            }
            const float cover = (fillCover + outlineCover) / 16.0f;
            if (cover <= 0.0f) continue;
            Color c = Color::LerpUnclamped(fill, outline, outlineCover / (fillCover + outlineCover));
            c.a *= cover;
            out[static_cast<std::size_t>(py * width + px)] = Color32(c);
        }
    }
    return out;
}

} // namespace

TEST(ShapeRasterTest, PolygonsDrawAsASampleBySampleWalkWould) {
    using engine::Vector2;
    struct Case {
        const char* what;
        int width, height;
        std::vector<Vector2> points;
        int outlineWidth;
    };
    const Case cases[] = {
        {"hills with a flat run", 96, 24, {{0, 0}, {0, 10}, {20, 18}, {40, 10}, {60, 10}, {96, 22}, {96, 0}}, 0},
        {"concave, outlined", 40, 40, {{0, 0}, {40, 0}, {40, 40}, {20, 10}, {0, 40}}, 3},
        {"self-crossing star", 48, 48, {{24, 47}, {10, 2}, {46, 30}, {2, 30}, {38, 2}}, 2},
        {"repeated corners and points past the box", 32, 32, {{-4, -4}, {-4, -4}, {36, 16}, {16, 16}, {16, 36}}, 1},
    };
    const Color fill(0.2f, 0.6f, 1.0f, 1.0f), outline(0.1f, 0.1f, 0.1f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto texture = engine::Sprite::Rasterize(engine::SpriteShape::Polygon, c.width, c.height, fill, c.points,
                                                 outline, c.outlineWidth);
        ASSERT_NE(texture, nullptr);
        const auto expected = WalkPolygon(c.width, c.height, c.points, fill, outline, c.outlineWidth);
        int differing = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (!(texture->GetPixel32(x, y) == expected[static_cast<std::size_t>(y * c.width + x)])) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(DrawTest, ImageCodingRoundTripsAndRejectsBadData) {
    engine::Texture2D texture(3, 2);
    texture.SetPixel32(0, 0, RED);
    texture.SetPixel32(2, 1, Color32(10, 20, 30, 128));
    engine::Texture2D back;
    ASSERT_TRUE(back.LoadImage(texture.EncodeToPNG()));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.GetPixels32(), texture.GetPixels32());
    // JPG is lossy and has no alpha: colours come back close, alpha opaque.
    engine::Texture2D solid(16, 16);
    solid.SetPixels32(std::vector<Color32>(256, Color32(200, 100, 50, 255)));
    ASSERT_TRUE(back.LoadImage(solid.EncodeToJPG(90)));
    EXPECT_NEAR(back.GetPixel32(8, 8).r, 200, 6);
    EXPECT_NEAR(back.GetPixel32(8, 8).g, 100, 6);
    EXPECT_EQ(back.GetPixel32(8, 8).a, 255);
    // Garbage leaves the texture as it was.
    EXPECT_FALSE(back.LoadImage({1, 2, 3, 4}));
    EXPECT_FALSE(back.LoadImage({}));
    EXPECT_EQ(back.width(), 16);
    EXPECT_TRUE(engine::Texture2D().EncodeToPNG().empty());
}

class VisibilityProbe : public engine::Script {
public:
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
    std::vector<std::string> events;
};

TEST_F(DrawTest, VisibilityHooksFireOnChangesOnly) {
    auto* r = AddSprite("Probe", SolidSprite(100, Color::red()), {0, 0, 0});
    auto* probe = r->gameObject()->AddComponent<VisibilityProbe>();
    Step(2);
    EXPECT_TRUE(r->isVisible());
    // Just outside the right edge (2.4 + half width 0.5), then back; then switched off.
    r->transform()->SetPosition({2.95f, 0, 0});
    Step(2);
    EXPECT_FALSE(r->isVisible());
    r->transform()->SetPosition({2.85f, 0, 0});
    Step();
    r->SetEnabled(false);
    Step();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
    // A layer the camera does not see counts as not drawn.
    r->SetEnabled(true);
    r->gameObject()->SetLayer(4);
    camera->cullingMask = ~(1 << 4);
    Step();
    EXPECT_FALSE(r->isVisible());
}

TEST_F(DrawTest, ScreenshotIsWrittenAtTheEndOfTheFrame) {
    ExpectErrorLog("does not exist");
    ExpectErrorLog("[ScreenCapture] Could not save");
    AddSprite("Red", SolidSprite(100, Color::red()), {0, 0, 0});
    const std::filesystem::path file = dataDir() / "shots" / "frame.png";
    // Only into a folder that exists: none is made.
    std::optional<bool> saved;
    engine::ScreenCapture::CaptureScreenshot(file.string(), [&](bool ok) { saved = ok; });
    Step();
    EXPECT_EQ(saved, false);
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "does not exist"));
    std::filesystem::create_directory(file.parent_path());
    engine::ScreenCapture::CaptureScreenshot(file.string(), [&](bool ok) { saved = ok; });
    EXPECT_FALSE(std::filesystem::exists(file));
    Step();
    EXPECT_EQ(saved, true);
    engine::PixelImage image;
    ASSERT_TRUE(engine::ImageCodec::ReadFile(file, image));
    EXPECT_EQ(image.width, 480);
    EXPECT_EQ(image.height, 800);
    EXPECT_EQ(image.pixels[400 * 480 + 240], RED);
    EXPECT_EQ(image.pixels[10], BLACK);
    // Taken once: the next frame writes nothing new.
    std::filesystem::remove(file);
    Step();
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace rendertest

namespace rendertest {

TEST_F(DrawTest, OverlaysDrawInScreenPixelsAfterTheCameras) {
    AddSprite("Red", SolidSprite(480, Color::red()), {0, 0, 0}); // fills the middle of the view
    engine::EventToken overlay = engine::Engine::hooks().render.Add(
        engine::RenderSlot::Overlays, 0.0,
        [] {
            engine::Graphics::DrawRect(engine::Rect(0, 0, 100, 50), Color::green()); // bottom-left corner
            engine::Graphics::DrawText("Hi", {200, 380}, 40, Color::white());
        },
        "test overlay");
    Step();
    EXPECT_EQ(Pixel(50, 25), GREEN);
    EXPECT_EQ(Pixel(50, 60), BLACK);
    int white = 0;
    auto shot = engine::ScreenCapture::ReadScreen();
    for (int y = 380; y < 430; ++y) {
        for (int x = 200; x < 260; ++x) white += shot->GetPixel32(x, y).g > 200 ? 1 : 0;
    }
    EXPECT_GT(white, 50); // glyphs over the red sprite
    overlay.Release();
    Step();
    EXPECT_EQ(Pixel(50, 25), BLACK);
}

// The software backend draws scaled, tinted and mirrored quads from copies prepared at
// their drawn size: they follow the texture's changes, a texture that replaces a dead
// one, and the tint, and an opaque texture made see-through by its tint still blends.
TEST_F(DrawTest, PreparedCopiesFollowTheirTextureTintAndMirror) {
    auto texture = std::make_unique<engine::Texture2D>(2, 1);
    texture->SetPixels32({RED, GREEN});
    texture->filterMode = engine::FilterMode::Point;
    Color tint = Color::white();
    engine::Rect uv(0, 0, 1, 1);
    engine::Texture2D* drawn = texture.get();
    engine::EventToken overlay = engine::Engine::hooks().render.Add(
        engine::RenderSlot::Overlays, 0.0,
        [&] {
            engine::Graphics::DrawRect(engine::Rect(0, 0, 480, 100), Color::blue());
            engine::Graphics::DrawTexture(engine::Rect(10, 10, 40, 20), drawn, tint, uv);
        },
        "test overlay");
    Step();
    EXPECT_EQ(Pixel(15, 20), RED) << "left half, scaled up";
    EXPECT_EQ(Pixel(45, 20), GREEN);
    uv = engine::Rect(1, 0, -1, 1); // mirrored
    Step();
    EXPECT_EQ(Pixel(15, 20), GREEN);
    EXPECT_EQ(Pixel(45, 20), RED);
    uv = engine::Rect(0, 0, 1, 1);
    texture->SetPixels32({BLUE, RED});
    texture->Apply();
    Step();
    EXPECT_EQ(Pixel(15, 20), BLUE) << "a changed texture is prepared again";
    // A new texture that may take the dead one's place shows its own pixels.
    texture = std::make_unique<engine::Texture2D>(2, 1);
    texture->SetPixels32({GREEN, GREEN});
    texture->filterMode = engine::FilterMode::Point;
    drawn = texture.get();
    Step();
    EXPECT_EQ(Pixel(15, 20), GREEN);
    EXPECT_EQ(Pixel(45, 20), GREEN);
    tint = Color(1, 1, 1, 0.5f); // opaque pixels, half see-through tint: over the blue
    Step();
    const Color32 mixed = Pixel(15, 20);
    EXPECT_NEAR(mixed.g, 128, 3);
    EXPECT_NEAR(mixed.b, 128, 3);
    overlay.Release();
}

// A quad that is an axis-aligned rectangle goes to the software renderer as a rectangle
// (copied or filled, not rasterised): it covers the pixels its two triangles cover, whichever
// diagonal splits it, in their colour, texture and mirror; a quad that is no rectangle
// still draws as triangles.
TEST_F(DrawTest, RectangleQuadsDrawAsTheirTrianglesWould) {
    auto texture = std::make_unique<engine::Texture2D>(2, 1);
    texture->SetPixels32({RED, GREEN});
    texture->filterMode = engine::FilterMode::Point;
    const Color32 white(255, 255, 255, 255), halfWhite(255, 255, 255, 128);
    const Color32 redOverBlue(128, 0, 127, 255), greenOverBlue(0, 128, 127, 255);
    struct Case {
        const char* name;
        const engine::Texture* texture;
        Color32 color;
        float u0, u1;           // texture coordinate at the left and right edges
        std::vector<int> order; // the two triangles over corners 0..3 (counter-clockwise from bottom left)
        Color32 left, right;    // expected in the left and right halves
    };
    const Case cases[] = {
        {"textured", texture.get(), white, 0, 1, {0, 1, 2, 0, 2, 3}, RED, GREEN},
        {"mirrored", texture.get(), white, 1, 0, {0, 1, 2, 0, 2, 3}, GREEN, RED},
        {"other diagonal", texture.get(), white, 0, 1, {0, 1, 3, 1, 2, 3}, RED, GREEN},
        {"tinted see-through", texture.get(), halfWhite, 0, 1, {0, 1, 2, 0, 2, 3}, redOverBlue, greenOverBlue},
        {"plain colour see-through", nullptr, Color32(0, 255, 0, 128), 0, 1, {0, 1, 2, 0, 2, 3}, greenOverBlue,
         greenOverBlue},
    };
    const Case* drawn = &cases[0];
    engine::EventToken overlay = engine::Engine::hooks().render.Add(
        engine::RenderSlot::Overlays, 0.0,
        [&] {
            engine::RenderBackend* b = engine::Graphics::backend();
            b->Clear(Color::blue());
            const Color32 c = drawn->color;
            const engine::RenderVertex quad[4] = {{{10, 10}, c, {drawn->u0, 0}},
                                                  {{50, 10}, c, {drawn->u1, 0}},
                                                  {{50, 30}, c, {drawn->u1, 1}},
                                                  {{10, 30}, c, {drawn->u0, 1}}};
            b->DrawGeometry(drawn->texture, quad, drawn->order);
            // A diamond: four corners, but no rectangle.
            const engine::RenderVertex diamond[4] = {{{130, 10}, c, {drawn->u0, 0}},
                                                     {{150, 20}, c, {drawn->u1, 0}},
                                                     {{130, 30}, c, {drawn->u1, 1}},
                                                     {{110, 20}, c, {drawn->u0, 1}}};
            b->DrawGeometry(drawn->texture, diamond, drawn->order);
        },
        "test overlay");
    const auto near = [](Color32 a, Color32 b) {
        return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawn = &c;
        Step();
        auto shot = engine::ScreenCapture::ReadScreen();
        ASSERT_NE(shot, nullptr);
        for (int y = 10; y < 30; ++y) {
            for (const int x : {10, 15, 29}) EXPECT_PRED2(near, shot->GetPixel32(x, y), c.left) << x << "," << y;
            for (const int x : {30, 45, 49}) EXPECT_PRED2(near, shot->GetPixel32(x, y), c.right) << x << "," << y;
        }
        for (const auto& [x, y] : {std::pair{9, 20}, std::pair{50, 20}, std::pair{30, 9}, std::pair{30, 30}}) {
            EXPECT_EQ(shot->GetPixel32(x, y), BLUE) << "outside the rectangle at " << x << "," << y;
        }
        EXPECT_NE(shot->GetPixel32(130, 20), BLUE) << "the diamond's middle";
        EXPECT_EQ(shot->GetPixel32(112, 12), BLUE) << "the diamond's box corner";
    }
    overlay.Release();
}

// A group's members are culled by its one box, which follows every change below it:
// moves, a member's sprite swapped for a larger one, members switched off or taken out.
TEST_F(DrawTest, AGroupCullsItsRenderersByOneBoxThatFollowsChangesBelowIt) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    auto* group = floor->AddComponent<engine::RendererGroup>();
    engine::Sprite* small = SolidSprite(20, Color::red());
    auto* a = AddSprite("A", small, {-1, 0, 0});
    auto* b = AddSprite("B", small, {1, 0, 0});
    a->transform()->SetParent(floor->transform());
    b->transform()->SetParent(floor->transform());
    auto* sparks = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    sparks->transform()->SetParent(floor->transform(), false);
    Step();
    ASSERT_EQ(group->members().size(), 2u); // the particles' box moves by itself: culled alone
    EXPECT_EQ(sparks->group(), nullptr);
    EXPECT_TRUE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(Pixel(240 + 100, 400), Color32(255, 0, 0, 255));

    // Off screen as one: both turn invisible; a member moved back alone is seen again.
    floor->transform()->SetPosition({0, 20, 0});
    Step();
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(b->isVisible());
    b->transform()->SetPosition({1, 0, 0});
    Step();
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());

    // A swapped sprite large enough to reach into the view grows the box.
    b->transform()->SetLocalPosition({1, 0, 0});
    a->transform()->SetPosition({0, 5.2f, 0}); // 1.2 above the view's top edge
    Step();
    EXPECT_FALSE(a->isVisible());
    a->sprite = SolidSprite(300, Color::green());
    Step();
    EXPECT_TRUE(a->isVisible());

    // A renderer two levels down (its part is the child above it) moved into view.
    engine::GameObject* row = engine::GameObject::Create("Row");
    row->transform()->SetParent(floor->transform(), false);
    auto* c = AddSprite("C", small, {0, 30, 0});
    c->transform()->SetParent(row->transform());
    Step();
    EXPECT_FALSE(c->isVisible());
    c->transform()->SetPosition({-0.5f, 0, 0});
    Step();
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->group(), group);
    c->transform()->SetPosition({-0.5f, 30, 0});

    // Switched off, it leaves the group; taken out from under it, it is culled alone.
    b->SetEnabled(false);
    Step();
    EXPECT_EQ(group->members().size(), 2u);
    EXPECT_EQ(b->group(), nullptr);
    b->SetEnabled(true);
    b->transform()->SetParent(nullptr);
    b->transform()->SetPosition({0, 0, 0});
    floor->transform()->SetPosition({0, 40, 0});
    Step();
    EXPECT_EQ(b->group(), nullptr);
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());

    // The group gone, its renderers are culled one by one again.
    engine::Destroy(group);
    Step();
    EXPECT_EQ(a->group(), nullptr);
    a->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_TRUE(a->isVisible());
}

} // namespace rendertest
