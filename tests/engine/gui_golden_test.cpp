// A test canvas drawn by the software render backend and compared with a committed image:
// panel, texts in three alignments, a radial fill at 0.3, a toggle, a slider and a
// scroll view clipping its content. Set QUILLRUN_UPDATE_GOLDEN=1 to rewrite the image.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/SdlBackend.h"
#include "tests/engine/gui_fixture.h"

namespace guitest {
namespace {

constexpr int W = 320;
constexpr int H = 240;

// Built from the assets directory given at compile time, so the test finds the image whatever
// directory it is run from.
const std::filesystem::path GOLDEN =
    std::filesystem::path(QUILLRUN_ASSETS_DIR) / ".." / "tests" / "engine" / "golden" / "ui_canvas.png";

class GoldenCanvas : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Must follow the base SetUp, which sets 400 × 300 and would otherwise override the
        // backend's size.
        UISystem::SetScreenSize({0, 0}); // the backend's size
        auto backend = SdlBackend::CreateSoftware(W, H);
        // Leaves SetUp before a null backend can be handed to Graphics.
        ASSERT_NE(backend, nullptr);
        Graphics::SetBackend(std::move(backend));
    }
    void TearDown() override {
        Graphics::SetBackend(nullptr);
        UiFixture::TearDown();
    }

    // Makes a plain coloured rectangle. As in Rect, pos counts from the parent's lower left, so
    // the numbers in BuildTestCanvas are relative to each parent.
    Image* Box(const std::string& name, Vector2 pos, Vector2 size, Color c, Component* parent = nullptr) {
        Image* i = Rect(name, pos, size, parent)->gameObject()->AddComponent<Image>();
        i->color = c;
        return i;
    }
    Text* Label(const std::string& name, Vector2 pos, Vector2 size, std::string text, TextAnchor a, int fontSize,
                Color c, Component* parent = nullptr) {
        Text* t = Rect(name, pos, size, parent)->gameObject()->AddComponent<Text>();
        t->text = std::move(text);
        t->alignment = a;
        t->fontSize = fontSize;
        t->color = c;
        return t;
    }

    // An anti-aliased white ring: opaque between inner × radius and the radius.
    Sprite* Ring(int size, float inner) {
        auto t = std::make_unique<Texture2D>(size, size);
        const float r = size * 0.5f;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Distance from the pixel's centre, hence the 0.5, to the middle of the texture.
                const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
                // One clamp fades the outer edge over a pixel, the other the inner edge. With size
                // 64 and inner 0.70 the radii are 32 and 22.4: d = 27 gives 1 × 1, d = 31.6 gives
                // 0.4 × 1, d = 22.6 gives 1 × 0.2 and d = 10 gives 0.
                const float a = std::clamp(r - d, 0.0f, 1.0f) * std::clamp(d - inner * r, 0.0f, 1.0f);
                // White throughout, so the colour of the Image that uses the sprite decides how
                // the ring looks.
                t->SetPixel(x, y, Color(1, 1, 1, a));
            }
        }
        t->Apply();
        sprites_.push_back(Sprite::Create(std::move(t)));
        return sprites_.back().get();
    }
    // Owns the sprites that the images refer to by plain pointer. A growing vector moves the
    // unique_ptrs but not the sprites, so pointers returned by Ring stay valid until the fixture
    // object is destroyed.
    std::vector<std::unique_ptr<Sprite>> sprites_;

    void BuildTestCanvas() {
        const Color ink{0.90f, 0.92f, 0.96f, 1};
        const Color muted{0.62f, 0.67f, 0.76f, 1};
        const Color accent{0.30f, 0.56f, 0.95f, 1};
        const Color field{0.15f, 0.17f, 0.22f, 1};
        // Covers the full canvas and is created first, so everything else is drawn over it.
        Box("Backdrop", {0, 0}, {W, H}, {0.09f, 0.10f, 0.13f, 1});
        Image* panel = Box("Panel", {10, 10}, {300, 220}, {0.19f, 0.21f, 0.27f, 1});
        Image* header = Box("Header", {0, 190}, {300, 30}, {0.24f, 0.30f, 0.42f, 1}, panel);
        Label("Title", {0, 0}, {300, 30}, "Quillrun <color=#ffd25a>Settings</color>", TextAnchor::MiddleCenter, 16, ink,
              header);

        const char* words[3] = {"Left", "Center", "Right"};
        // Each entry differs from the others in both directions, so three cells cover the left,
        // centre and right as well as the top, middle and bottom positions.
        const TextAnchor anchors[3] = {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight};
        for (int i = 0; i < 3; ++i) {
            // Cells start at x = 10, 106 and 202. With a width of 88 the gaps are 8, and the last
            // ends at 290, leaving the same margin of 10 on both sides of the panel.
            Image* cell = Box(std::string("Cell ") + words[i], {10.0f + 96.0f * i, 148}, {88, 34}, field, panel);
            Label(words[i], {4, 2}, {80, 30}, words[i], anchors[i], 13, ink, cell);
        }

        // A ring with 30% of it filled, clockwise from the top.
        Sprite* ring = Ring(64, 0.70f);
        Box("Dial", {20, 70}, {64, 64}, {0.28f, 0.31f, 0.38f, 1}, panel)->sprite = ring;
        // Same ring in the same place as the dial and created after it, so the grey shows wherever
        // the fill stops: 0.3 of a turn is 108 degrees.
        Image* fill = Box("Fill", {20, 70}, {64, 64}, {1.0f, 0.60f, 0.20f, 1}, panel);
        fill->sprite = ring;
        fill->type = Image::Type::Filled;
        fill->fillMethod = Image::FillMethod::Radial360;
        fill->fillOrigin = 2;
        fill->SetFillAmount(0.3f);
        Label("Percent", {0, 0}, {64, 64}, "30%", TextAnchor::MiddleCenter, 13, ink, fill);

        auto* toggle = Rect("Toggle", {100, 108}, {80, 22}, panel)->gameObject()->AddComponent<Toggle>();
        Image* box = Box("Background", {0, 2}, {18, 18}, {0.85f, 0.88f, 0.93f, 1}, toggle);
        toggle->targetGraphic = box;
        toggle->graphic = Box("Checkmark", {4, 4}, {10, 10}, {0.20f, 0.70f, 0.40f, 1}, box);
        // Done once the box and the checkmark are both assigned, so the toggle has its graphics
        // when its state is set.
        toggle->SetIsOn(true);
        Label("Label", {26, 0}, {54, 22}, "Sound", TextAnchor::MiddleLeft, 13, ink, toggle);

        auto* slider = Rect("Slider", {100, 80}, {80, 16}, panel)->gameObject()->AddComponent<Slider>();
        Box("Track", {0, 5}, {80, 6}, {0.30f, 0.33f, 0.40f, 1}, slider);
        RectTransform* fillArea = Rect("Fill Area", {0, 5}, {80, 6}, slider);
        Image* sliderFill = Box("Fill", {0, 0}, {0, 6}, accent, fillArea);
        sliderFill->rectTransform()->SetAnchors({0, 0}, {0, 1});
        // Replaces the size given to Box. With the anchors stretched from bottom to top the size
        // is added to the parent's height, so keeping 6 would make the bar 12 high in an area of
        // 6.
        sliderFill->rectTransform()->SetSizeDelta({0, 0});
        RectTransform* handleArea = Rect("Handle Slide Area", {0, 0}, {80, 16}, slider);
        Image* handle = Box("Handle", {0, 0}, {10, 16}, ink, handleArea);
        // Pivot in the middle of the width, so the handle is centred on the value instead of
        // starting at it.
        handle->rectTransform()->SetPivot({0.5f, 0});
        slider->fillRect = sliderFill->rectTransform();
        slider->handleRect = handle->rectTransform();
        // After both rects are assigned, as the slider has to move them. At 0.6 the bar fills 48
        // of the 80 pixels.
        slider->SetValue(0.6f);
        Label("Volume", {100, 56}, {80, 18}, "Volume 60", TextAnchor::MiddleLeft, 12, muted, panel);

        // A scroll view whose rows run past its viewport and are clipped at its edge.
        Image* viewport = Box("Scroll View", {196, 12}, {96, 126}, field, panel);
        viewport->gameObject()->AddComponent<Mask>();
        auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
        RectTransform* content = Rect("Content", {0, 0}, {96, 0}, viewport);
        // Stretched across the viewport and held at its top edge; with the pivot at the top too,
        // the content grows downwards as rows are added.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        content->SetAnchoredPosition({0, 0});
        auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 4;
        layout->padding = {6, 6, 6, 6};
        // Keeps the rows at their preferred 22 rather than spreading them over spare height.
        layout->childForceExpandHeight = false;
        // Takes the height from the layout, replacing the 0 set above. The result is 216 in a
        // viewport of 126, so 90 pixels have to be clipped.
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        for (int i = 1; i <= 8; ++i) {
            // The layout group sets the final position. A width of 84 is what the padding leaves
            // of 96.
            Image* row = Box("Row " + std::to_string(i), {0, 0}, {84, 22},
                             i % 2 ? Color{0.26f, 0.29f, 0.36f, 1} : Color{0.22f, 0.25f, 0.31f, 1}, content);
            row->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(22);
            Label("Text", {6, 0}, {78, 22}, "Item " + std::to_string(i), TextAnchor::MiddleLeft, 12, ink, row);
        }
        scroll->content = content;
        scroll->horizontal = false;
    }

    // One frame drawn by the backend, read back (rows bottom to top).
    std::vector<Color32> Render() {
        // Draws the frame that is read back next.
        Step();
        std::unique_ptr<Texture2D> shot = ScreenCapture::ReadScreen();
        // An ASSERT cannot be used in a function that returns a value. A failed read gives an
        // empty vector, which the size check in the caller stops.
        EXPECT_NE(shot, nullptr);
        return shot ? shot->GetPixels32() : std::vector<Color32>{};
    }
};

TEST_F(GoldenCanvas, TestCanvasMatchesTheCommittedImage) {
    BuildTestCanvas();
    Step(2); // layouts and scroll views settle
    const std::vector<Color32> actual = Render();
    ASSERT_EQ(actual.size(), static_cast<std::size_t>(W * H));
    // What was drawn, for a look when the comparison fails (kept out of the source tree).
    const std::filesystem::path drawn = std::filesystem::temp_directory_path() / "ui_canvas_actual.png";
    // Written before the golden image is read, so the picture is there even if that read fails.
    ImageCodec::WriteFile(drawn, engine::PixelImage{W, H, actual});

    const char* update = std::getenv("QUILLRUN_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        // A rewriting run ends as skipped, not passed, since nothing was compared.
        ASSERT_TRUE(ImageCodec::WriteFile(GOLDEN, engine::PixelImage{W, H, actual}));
        GTEST_SKIP() << "golden image rewritten: " << GOLDEN;
    }
    engine::PixelImage expected;
    ASSERT_TRUE(ImageCodec::ReadFile(GOLDEN, expected)) << "no golden image at " << GOLDEN;
    ASSERT_EQ(expected.width, W);
    ASSERT_EQ(expected.height, H);
    // The loop indexes both images by actual's size, so the sizes must agree first.
    ASSERT_EQ(expected.pixels.size(), actual.size());
    // Small tolerance: a channel may differ a little (font hinting, blending); few pixels may differ more.
    int off = 0;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Color32 a = actual[i], e = expected.pixels[i];
        const int worst =
            std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
        // The largest channel difference decides: 24 is still accepted, 25 counts the pixel as
        // off.
        if (worst > 24) ++off;
    }
    // 76800 / 200 allows 384 pixels, half a percent of the image.
    EXPECT_LE(off, W * H / 200) << off << " pixels differ; see " << drawn;
}

TEST_F(GoldenCanvas, ScrollViewClipsItsRowsToTheViewport) {
    BuildTestCanvas();
    Step(2);
    UIDrawList list;
    UISystem::BuildDrawList(list);
    // Goes up from the backdrop to the canvas and down again by path. Row 8 begins 6 + 7 × 26 =
    // 188 below the content's top, wholly outside the 126 of the viewport; row 5, at 110 to 132,
    // is the one cut through.
    auto* row8 = GameObject::Find("Canvas/Backdrop")->transform()->root()->Find("Panel/Scroll View/Content/Row 8");
    ASSERT_NE(row8, nullptr);
    // The rows lie in the content sized by its layout: 8 × 22 + 7 × 4 + 12 = 216 high.
    EXPECT_FLOAT_EQ(dynamic_cast<RectTransform*>(row8->parent())->rect().height, 216.0f);
    // Every row's triangles carry the viewport's clip: (10 + 196, 10 + 12) in screen pixels, 96 × 126.
    int clippedRows = 0;
    for (const UIDrawCommand& c : list.commands) {
        // Commands without a clip belong to the rest of the canvas and are passed over.
        if (c.clipped) {
            ++clippedRows;
            EXPECT_FLOAT_EQ(c.clip.x, 206.0f);
            EXPECT_FLOAT_EQ(c.clip.y, 22.0f);
            EXPECT_FLOAT_EQ(c.clip.height, 126.0f);
        }
    }
    // Without this the test would pass if nothing were clipped, as the checks in the loop would
    // not run.
    EXPECT_GT(clippedRows, 0);
}

} // namespace
} // namespace guitest
