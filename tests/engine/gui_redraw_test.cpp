// A canvas whose drawn state stands still is neither listed nor drawn again and hands
// out what it drew before; any change a player would see (colour, sprite fill, text,
// place, size, a switched-off graphic or group, a group's alpha, a hidden, added,
// destroyed or re-ordered object, a mask) lists and draws it again, exactly as a fresh
// draw would, in the next drawn frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/gui_fixture.h"

namespace {

using namespace engine;

// Two draw lists hold the same commands over the same triangles.
void ExpectSameList(const UIDrawList& a, const UIDrawList& b) {
    ASSERT_EQ(a.commands.size(), b.commands.size());
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const UIDrawCommand& x = a.commands[i];
        const UIDrawCommand& y = b.commands[i];
        EXPECT_EQ(x.kind, y.kind) << i;
        EXPECT_EQ(x.text, y.text) << i;
        EXPECT_EQ(x.texture, y.texture) << i;
        EXPECT_EQ(x.clipped, y.clipped) << i;
        ASSERT_EQ(x.indexCount, y.indexCount) << i;
        for (std::uint32_t k = 0; k < x.indexCount; ++k) {
            const UIVertex& u = a.vertices[a.indices[x.firstIndex + k]];
            const UIVertex& v = b.vertices[b.indices[y.firstIndex + k]];
            EXPECT_EQ(u.position, v.position) << i;
            EXPECT_EQ(u.color, v.color) << i;
            EXPECT_EQ(u.uv, v.uv) << i;
        }
    }
}

class RedrawTest : public guitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        panel = Rect("Panel", {10, 10}, {200, 120});
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        back = panel->gameObject()->AddComponent<Image>();
        icon = Rect("Icon", {5, 5}, {40, 40}, panel)->gameObject()->AddComponent<Image>();
        icon->type = Image::Type::Filled;
        label = Rect("Label", {50, 5}, {140, 30}, panel)->gameObject()->AddComponent<Text>();
        label->text = "Coins 40";
        Step();
    }

    // The list as built now, and as a build that remembers nothing draws it.
    void ExpectRedrawn(bool redrawn) {
        const std::uint64_t before = UISystem::canvasesDrawn();
        const std::uint64_t gatheredBefore = UISystem::canvasesGathered();
        UIDrawList kept;
        UISystem::BuildDrawList(kept);
        EXPECT_EQ(UISystem::canvasesDrawn() - before, redrawn ? 1u : 0u);
        // A change is listed again (its graphics gathered); nothing else is.
        EXPECT_EQ(UISystem::canvasesGathered() - gatheredBefore, redrawn ? 1u : 0u);
        UISystem::ForgetDrawnCanvases();
        UIDrawList fresh;
        UISystem::BuildDrawList(fresh);
        ExpectSameList(kept, fresh);
    }

    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    Image* back = nullptr;
    Image* icon = nullptr;
    Text* label = nullptr;
    std::unique_ptr<Sprite> sprite;
};

TEST_F(RedrawTest, AnUnchangedCanvasIsNotDrawnAgain) {
    ExpectRedrawn(false);
    // Whole frames (events, scripts, layout, the draw): the canvas is neither listed nor drawn.
    const std::uint64_t gathered = UISystem::canvasesGathered(), drawn = UISystem::canvasesDrawn();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(UISystem::canvasesGathered(), gathered);
    EXPECT_EQ(UISystem::canvasesDrawn(), drawn);
    // The screen grows, but the panel keeps to its lower left corner: nothing it draws moves.
    UISystem::SetScreenSize({420.0f, 320.0f});
    UIDrawList list;
    UISystem::BuildDrawList(list);
    ExpectRedrawn(false);
}

// Counts its label up in every Update, after the event system has listed the canvases.
class CountingLabel : public Script {
public:
    Text* label = nullptr;
    int count = 0;
    void Update() override { label->text = "Coins " + std::to_string(++count); }
};

TEST_F(RedrawTest, ACanvasChangedEveryFrameIsListedOnceAFrame) {
    auto* counter = panel->gameObject()->AddComponent<CountingLabel>();
    counter->label = label;
    Step();
    const std::uint64_t gathered = UISystem::canvasesGathered(), drawn = UISystem::canvasesDrawn();
    for (int i = 0; i < 4; ++i) Step();
    EXPECT_EQ(UISystem::canvasesGathered() - gathered, 4u);
    EXPECT_EQ(UISystem::canvasesDrawn() - drawn, 4u);
    ExpectRedrawn(false);
}

TEST_F(RedrawTest, EveryVisibleChangeDrawsTheCanvasAgain) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"colour", [&] { back->color = Color(1, 0, 0, 1); }},
        {"tint", [&] { back->SetTint(Color(0.5f, 0.5f, 0.5f, 1)); }},
        {"fill", [&] { icon->SetFillAmount(0.25f); }},
        {"fill method", [&] { icon->fillMethod = Image::FillMethod::Horizontal; }},
        {"text", [&] { label->text = "Coins 41"; }},
        {"font size", [&] { label->fontSize = 20; }},
        {"alignment", [&] { label->alignment = TextAnchor::MiddleCenter; }},
        {"moved", [&] { icon->rectTransform()->SetAnchoredPosition({7, 5}); }},
        {"resized", [&] { icon->rectTransform()->SetSizeDelta({30, 40}); }},
        {"parent moved", [&] { panel->SetAnchoredPosition({20, 10}); }},
        {"switched off", [&] { icon->SetEnabled(false); }},
        {"switched on", [&] { icon->SetEnabled(true); }},
        {"group alpha", [&] { group->alpha = 0.5f; }},
        {"object hidden", [&] { label->gameObject()->SetActive(false); }},
        {"object shown", [&] { label->gameObject()->SetActive(true); }},
        {"mask", [&] { panel->gameObject()->AddComponent<Mask>()->showMaskGraphic = false; }},
        {"mask graphic shown", [&] { panel->gameObject()->GetComponent<Mask>()->showMaskGraphic = true; }},
        {"not maskable", [&] { icon->maskable = false; }},
        {"group switched off", [&] { group->SetEnabled(false); }},
        {"group switched on", [&] { group->SetEnabled(true); }},
        {"added", [&] { Rect("Extra", {60, 60}, {20, 20}, panel)->gameObject()->AddComponent<Image>(); }},
        {"re-ordered", [&] { label->transform()->SetAsFirstSibling(); }},
        {"re-parented", [&] { label->transform()->SetParent(canvas->transform(), false); }},
        {"destroyed", [&] { Destroy(panel->transform()->Find("Extra")->gameObject()); }},
        {"sprite", [&] {
             sprite = Sprite::Create(std::make_unique<Texture2D>(4, 4));
             icon->sprite = sprite.get();
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        ExpectRedrawn(true);
        ExpectRedrawn(false);
    }
}

} // namespace
