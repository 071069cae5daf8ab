// Floating texts: banner lines that show the latest request for their position and
// hide after its duration, and rising HUD texts spaced at least the minimum interval
// apart, in posting order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"

#include "engine/core/Time.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/FloatingTextPanel.h"

namespace uitest {
namespace {

using Tolvane::UI::FloatingText;
using Tolvane::UI::FloatingTextHudPanel;
using Tolvane::UI::FloatingTextHudSlot;
using Tolvane::UI::FloatingTextManager;
using Tolvane::UI::FloatingTextPanel;
using Tolvane::UI::FloatingTextPosition;

// Builds a request without posting it; nothing appears before Show or ShowOnTop. On a banner a
// duration of 0 sets no time limit: the text stays until it is hidden or replaced.
FloatingText Request(std::string text, FloatingTextPosition position, float duration = 0.0f) {
    FloatingText t;
    t.text = std::move(text);
    t.position = position;
    t.duration = duration;
    return t;
}

class FloatingTextTest : public UiFrameFixture {
protected:
    // Call it before StartRegistry, so the panel is there to be registered. The label has to be
    // set by then too, because a banner without one removes itself.
    FloatingTextPanel* Banner(const std::string& name, FloatingTextPosition position) {
        auto* p = AddPanel<FloatingTextPanel>(name, false);
        p->_position = position;
        p->_text = Label("Text", p->gameObject());
        return p;
    }
    // Seconds of game time since the fixture started.
    static float Now() { return engine::Time::time(); }
    // Turns seconds into whole frames of 0.05 s. Adding 0.5 rounds to the nearest frame, so 1.9 s
    // gives 38 frames even when the float quotient falls just below 38.
    void RunFor(float seconds) { Step(static_cast<int>(seconds / 0.05f + 0.5f), 0.05); }
};

TEST_F(FloatingTextTest, BannerShowsTheLatestTextForItsPositionAndHidesAfterItsDuration) {
    FloatingTextPanel* top = Banner("Top", FloatingTextPosition::Top);
    FloatingTextPanel* bottom = Banner("Bottom", FloatingTextPosition::Bottom);
    StartRegistry(LastBackClickAction::None);
    Step();

    Request("Saved", FloatingTextPosition::Top, 2.0f).Show();
    EXPECT_TRUE(top->isShown());
    EXPECT_FALSE(bottom->isShown()) << "another position's panel stays out";
    EXPECT_EQ(top->_text->text, "Saved");
    // 38 frames reach 1.9 s, inside the 2 s duration; the 4 frames of the next run reach 2.1 s,
    // past it. The margin of two frames on either side keeps float rounding of the clock from
    // deciding the result.
    RunFor(1.9f);
    EXPECT_TRUE(top->isShown());
    RunFor(0.2f);
    EXPECT_FALSE(top->isShown()) << "hidden after 2 s of game time";
    EXPECT_EQ(top->_text->text, "") << "a hidden banner keeps no text";

    // A text until hidden stays until its position is named.
    Request("Offline", FloatingTextPosition::Bottom).Show();
    // 200 frames with no duration set, so a hide in this stretch could only come from a timer that
    // should not exist.
    RunFor(10.0f);
    EXPECT_TRUE(bottom->isShown());
    FloatingTextManager::Hide(FloatingTextPosition::Top);
    EXPECT_TRUE(bottom->isShown());
    FloatingTextManager::Hide(FloatingTextPosition::Bottom);
    EXPECT_FALSE(bottom->isShown());
}

// Both halves replace a text while its timer is still running, first with an untimed text and then
// with a shorter one, and look at the banner around the moment the old or new timer ends.
TEST_F(FloatingTextTest, ANewerBannerTextIsNotHiddenByTheOlderOnesTimer) {
    FloatingTextPanel* top = Banner("Top", FloatingTextPosition::Top);
    StartRegistry(LastBackClickAction::None);
    Step();
    Request("Two seconds", FloatingTextPosition::Top, 2.0f).Show();
    RunFor(1.0f);
    Request("Until hidden", FloatingTextPosition::Top, 0.0f).Show();
    // The first text would have ended at 2 s. This run goes from 1 s to 4 s and so passes that
    // moment with the newer text showing.
    RunFor(3.0f);
    EXPECT_TRUE(top->isShown());
    EXPECT_EQ(top->_text->text, "Until hidden");

    // A newer timed text restarts the timer from its own showing.
    Request("Three seconds", FloatingTextPosition::Top, 3.0f).Show();
    RunFor(1.0f);
    Request("One second", FloatingTextPosition::Top, 1.0f).Show();
    // The replacement came at 1 s with a duration of 1 s, so it ends at 2 s: still shown at 1.9 s,
    // gone at 2.1 s. The older text's timer would have kept the banner up until 3 s.
    RunFor(0.9f);
    EXPECT_TRUE(top->isShown());
    RunFor(0.2f);
    EXPECT_FALSE(top->isShown());
}

TEST_F(FloatingTextTest, ShowOnTopMovesABottomRequestToTheTop) {
    FloatingTextPanel* top = Banner("Top", FloatingTextPosition::Top);
    FloatingTextPanel* bottom = Banner("Bottom", FloatingTextPosition::Bottom);
    StartRegistry(LastBackClickAction::None);
    // No frame has run since the registry was added, so the panels must be listening as soon as
    // StartRegistry returns. The request is a named variable because ShowOnTop changes its
    // position, which is checked below.
    FloatingText t = Request("Level up", FloatingTextPosition::Bottom);
    t.ShowOnTop();
    EXPECT_EQ(t.position, FloatingTextPosition::Top);
    EXPECT_TRUE(top->isShown());
    EXPECT_EQ(top->_text->text, "Level up");
    EXPECT_FALSE(bottom->isShown());
}

TEST_F(FloatingTextTest, BannerWithoutALabelLogsOnceAndTakesNoPart) {
    // Announced before the registry starts, so the expectation is in place when the error is
    // logged.
    ExpectErrorLog("FloatingTextPanel:Init - Bare has no text label; it shows no floating");
    // Built without the Banner helper, which would give it a label.
    auto* p = AddPanel<FloatingTextPanel>("Bare", false);
    p->_position = FloatingTextPosition::Middle;
    // The component is destroyed during start-up, after which p must not be used; the handle turns
    // null instead.
    const Ref<FloatingTextPanel> ref(p);
    StartRegistry(LastBackClickAction::None);
    Step();
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Bare"));
    EXPECT_EQ(ref.Get(), nullptr) << "the panel component removed itself";
    // A request for the removed panel's position must not log a second error, so the count stays
    // at 1.
    Request("Nobody listens", FloatingTextPosition::Middle).Show();
    Step();
    EXPECT_EQ(log().Count(LogLevel::Error), 1);
}

// Starts the registry in its own SetUp, so tests based on it post texts straight away and do not
// call StartRegistry again.
class FloatingTextHudTest : public FloatingTextTest {
protected:
    void SetUp() override {
        FloatingTextTest::SetUp();
        hud = AddPanel<FloatingTextHudPanel>("Hud", false);
        hud->_position = FloatingTextPosition::Middle;
        // The template hangs under the canvas and not under the hud, so a search for slots below
        // the hud does not find it.
        GameObject* slot = Child("SlotTemplate", root, false);
        slot->AddComponent<FloatingTextHudSlot>()->_text = Label("Text", slot);
        hud->_floatingTextHudSlotPrefab = slot;
        StartRegistry(LastBackClickAction::None);
        // Longer than the spacing between texts, so the first text of a test is free to appear at
        // once.
        RunFor(5.0f); // an idle stretch
    }
    // Records each slot's text and game time as it appears.
    void Watch(float seconds) {
        // Looks first and steps afterwards, so a slot created by Show just before the call is
        // noted with the time of its posting. A slot that appears in the last step is picked up by
        // the next call. Zero seconds means no pass at all.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) {
            for (FloatingTextHudSlot* s : hud->gameObject()->GetComponentsInChildren<FloatingTextHudSlot>()) {
                bool known = false;
                // A removed slot's handle gives null and matches no live slot, so a new slot
                // counts as new even if it reuses an old address.
                for (const auto& r : seen) known = known || r.slot.Get() == s;
                if (!known) seen.push_back({Ref<FloatingTextHudSlot>(s), s->_text->text, Now() - start});
            }
            Step(1, 0.05);
        }
    }
    // Holds a copy of the text because a slot may have risen out and gone before the checks read
    // the record.
    struct Seen {
        Ref<FloatingTextHudSlot> slot;
        std::string text;
        float at;
    };
    FloatingTextHudPanel* hud = nullptr;
    std::vector<Seen> seen;
    // The zero point for Seen::at, set anew for each case.
    float start = 0.0f;
};

TEST_F(FloatingTextHudTest, TextsRiseInPostingOrderAtLeastTheIntervalApart) {
    // Times are seconds from the start of the case. postedAt must not decrease, since the
    // differences between its entries are the stretches to watch.
    struct Case {
        const char* what;
        std::vector<float> postedAt;
        std::vector<float> expectedAt;
    };
    // Texts appear at least 1.5 s apart: posts at 0 and 0.2 appear at 0 and 1.5, whereas a post at
    // 2 finds the interval already over and is not delayed.
    const Case cases[] = {
        {"two texts 0.2 s apart", {0.0f, 0.2f}, {0.0f, 1.5f}},
        {"three texts at once", {0.0f, 0.0f, 0.0f}, {0.0f, 1.5f, 3.0f}},
        {"texts further apart than the interval", {0.0f, 2.0f}, {0.0f, 2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        start = Now();
        float posted = 0.0f;
        for (std::size_t i = 0; i < c.postedAt.size(); ++i) {
            Watch(c.postedAt[i] - posted);
            posted = c.postedAt[i];
            Request("text " + std::to_string(i), FloatingTextPosition::Middle).Show();
        }
        // Watches until 0.3 s after the last expected text; in the first case that is 1.5 - 0.2 +
        // 0.3 = 1.6 s. A surplus slot in that time would break the size check.
        Watch(c.expectedAt.back() - posted + 0.3f);
        // Stops the test on a mismatch, because the loop below uses the index into seen for
        // expectedAt as well.
        ASSERT_EQ(seen.size(), c.expectedAt.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen[i].text, "text " + std::to_string(i));
            // Slots are sampled once per 0.05 s frame, so a time may be off by one frame, plus a
            // little for rounding.
            EXPECT_NEAR(seen[i].at, c.expectedAt[i], 0.051f) << "text " << i;
        }
        EXPECT_TRUE(hud->queue().empty());
        // Lets the last slots finish their 3 s rise and the spacing run out. Otherwise the next
        // case, which starts with an empty record, would take leftover slots for new ones.
        RunFor(5.0f);
    }
}

TEST_F(FloatingTextHudTest, ASlotPopsInRisesAndRemovesItself) {
    Request("+5", FloatingTextPosition::Middle).Show();
    Request("other position", FloatingTextPosition::Top).Show();
    // No frame has run since Show, so the slot must have been created inside that call, still at
    // half size and at height 0.
    auto slots = hud->gameObject()->GetComponentsInChildren<FloatingTextHudSlot>();
    ASSERT_EQ(slots.size(), 1u);
    const Ref<FloatingTextHudSlot> slot(slots[0]);
    EXPECT_EQ(slot->_text->text, "+5");
    EXPECT_FLOAT_EQ(slot->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(slot->transform()->localPosition().y, 0.0f);
    RunFor(0.35f);
    EXPECT_FLOAT_EQ(slot->transform()->localScale().x, 1.0f);
    // Together with the 0.35 s above this makes 59 frames or 2.95 s, one frame short of the full 3
    // s. A steady climb of 65 units would stand at about 63.9 there, between the two bounds.
    RunFor(2.6f);
    ASSERT_TRUE(slot.Get());
    EXPECT_GT(slot->transform()->localPosition().y, 60.0f);
    EXPECT_LT(slot->transform()->localPosition().y, 65.0f);
    RunFor(0.2f);
    EXPECT_EQ(slot.Get(), nullptr) << "gone once it has risen 65 units over 3 s";
}

TEST_F(FloatingTextHudTest, HidingDropsTheWaitingTexts) {
    // Three posts without a frame between them: the first goes up at once and the other two wait,
    // hence a queue of 2.
    for (int i = 0; i < 3; ++i) Request("queued", FloatingTextPosition::Middle).Show();
    EXPECT_EQ(hud->queue().size(), 2u);
    FloatingTextManager::Hide(FloatingTextPosition::Middle);
    EXPECT_FALSE(hud->isShown());
    EXPECT_TRUE(hud->queue().empty());
    // Longer than both the 3 s rise and the spacing, so nothing from before the hide can hold back
    // the next text.
    RunFor(4.0f);
    Request("after", FloatingTextPosition::Middle).Show();
    EXPECT_TRUE(hud->isShown());
    int fresh = 0;
    // Counts by text and not by number of slots, so the result depends on the new request alone.
    for (auto* s : hud->gameObject()->GetComponentsInChildren<FloatingTextHudSlot>())
        fresh += s->_text->text == "after";
    EXPECT_EQ(fresh, 1);
}

// The shipped templates: a banner and the rising-text layer placed under a registry.
TEST_F(FloatingTextTest, ShippedTemplatesShowTheirTexts) {
    // Copies the templates to the resource paths that Load reads from. The slot template is copied
    // as well, although the test does not load it itself, because the hud makes its slots from
    // one.
    for (const char* name : {"FloatingTextBanner", "FloatingTextHud", "FloatingTextHudSlot"}) {
        std::ifstream in(std::filesystem::path(QUILLRUN_ASSETS_DIR) / "Resources" / "Prefabs" / "UI" /
                         (std::string(name) + ".json"));
        // A file that cannot be opened gives an empty text here and no error at this step.
        std::stringstream text;
        text << in.rdbuf();
        WriteResource(std::string("Prefabs/UI/") + name + ".json", text.str());
    }
    auto backend = SdlBackend::CreateSoftware(480, 800);
    ASSERT_NE(backend, nullptr);
    // Ownership of the painter passes to Graphics, so the local pointer is empty from here on; the
    // null backend at the end of the test lets it go again.
    Graphics::SetBackend(std::move(backend));
    UISystem::SetScreenSize({0, 0});
    GameObject* banner = Instantiate(Resources::Load<GameObject>("Prefabs/UI/FloatingTextBanner"), root->transform());
    GameObject* layer = Instantiate(Resources::Load<GameObject>("Prefabs/UI/FloatingTextHud"), root->transform());
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(layer, nullptr);
    // Added after both templates have been placed, so their panels are among those it registers.
    StartRegistry(LastBackClickAction::None);
    Step();
    Request("Welcome back!", FloatingTextPosition::Top, 2.0f).Show();
    Request("+25 ink", FloatingTextPosition::Middle).Show();
    // At 0.5 s both texts are still up: the banner has 2 s and a slot rises for 3 s. The later run
    // of 2 s brings the clock to 2.5 s, past the banner's end.
    RunFor(0.5f);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(banner->GetComponent<FloatingTextPanel>()->_text->text, "Welcome back!");
    auto slots = layer->GetComponentsInChildren<FloatingTextHudSlot>();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->_text->text, "+25 ink");
    EXPECT_NE(ScreenCapture::ReadScreen(), nullptr) << "drawn by the software painter";
    RunFor(2.0f);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(Errors(), "");
    Graphics::SetBackend(nullptr);
}

} // namespace
} // namespace uitest
