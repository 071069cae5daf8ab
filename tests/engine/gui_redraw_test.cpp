// A canvas whose drawn state stands still hands out what it drew before; any change a
// player would see (colour, sprite fill, text, place, size, a switched-off graphic, a
// group's alpha, a hidden object, a mask) draws it again, exactly as a fresh draw would.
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
        UIDrawList kept;
        UISystem::BuildDrawList(kept);
        EXPECT_EQ(UISystem::canvasesDrawn() - before, redrawn ? 1u : 0u);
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
};

TEST_F(RedrawTest, AnUnchangedCanvasIsNotDrawnAgain) {
    ExpectRedrawn(false);
    // The screen grows, but the panel keeps to its lower left corner: nothing moves.
    UISystem::SetScreenSize({420.0f, 320.0f});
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
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        ExpectRedrawn(true);
        ExpectRedrawn(false);
    }
}

} // namespace
