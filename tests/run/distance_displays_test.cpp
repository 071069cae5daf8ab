/*
 * Checks how the run's distance, the overall progress and the best distance reach sliders and
 * texts, and how one floor is picked from a list. The displays read shared static or stored state,
 * so a test sets that state first, then activates or steps the component and reads its slider or
 * text. TotalProgressBar::Percentage is also checked by itself, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "run/GameModeLoader.h"
#include "run/world/DistanceDisplays.h"
#include "run/world/SpecialWorldLoader.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

class DistanceDisplayTest : public RunFixture {
protected:
    engine::Text* MakeText() { return engine::GameObject::Create("Text")->AddComponent<engine::Text>(); }
    engine::Slider* MakeSlider() {
        auto* s = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
        s->maxValue = 100000;
        return s;
    }
};

TEST_F(DistanceDisplayTest, TheDistanceBarFollowsTheRunUnlessPaused) {
    auto* bar = Make<ProgressManager>("Progress");
    bar->percText = MakeText();
    bar->slider = MakeSlider();
    DistanceManager::inGameDistance = 2599;
    Step(2, 0.02);
    EXPECT_FLOAT_EQ(bar->slider->value(), 2599);
    // The 25 fits a full length of 10000: 2599 is 25.99% of it, which rounding would have shown as
    // 26%.
    EXPECT_EQ(bar->percText->text, "25%") << "the percentage is cut, not rounded";
    Tolvane::GameManager::isGamePaused = true;
    DistanceManager::inGameDistance = 4000;
    Step(2, 0.02);
    EXPECT_EQ(bar->percText->text, "25%");
    Tolvane::GameManager::isGamePaused = false;
    bar->UpdateMaxVal(5000);
    EXPECT_FLOAT_EQ(bar->slider->maxValue, 5000);
}

// The expected values fit level × 100/7 plus a tenth of the level's progress: level 1 at 50 gives
// 14.29 + 5 = 19.29, so 19, and level 3 at 99 gives 42.86 + 9.9 = 52.76, so 53. At level 0, 25 and
// 35 give 2.5 and 3.5, exact halves that go to the even 2 and 4.
TEST(TotalProgress, SevenLevelsMakeTheWholeAndHalvesRoundToEven) {
    struct Case {
        int level;
        float progress;
        int percent;
    } cases[] = {{0, 0, 0}, {0, 25, 2}, {0, 35, 4}, {1, 50, 19}, {3, 99, 53}, {7, 0, 100}};
    for (const Case& c : cases) EXPECT_EQ(TotalProgressBar::Percentage(c.level, c.progress), c.percent) << c.level;
}

TEST_F(DistanceDisplayTest, TheTotalProgressCountsUpInEndlessModeAndHidesInLevelMode) {
    engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_CURRENT_MODE, 0);
    CheckpointManager::level = 1;
    CheckpointManager::progressPerc = 50;
    engine::GameObject* go = engine::GameObject::Create("Total");
    // Built inactive, so slider and text are in place before activation, when the percentage is
    // worked out.
    go->SetActive(false);
    auto* total = go->AddComponent<TotalProgressBar>();
    total->slider = MakeSlider();
    total->text = MakeText();
    go->SetActive(true);
    EXPECT_EQ(total->percInt, 19);
    EXPECT_EQ(total->text->text, "0%");
    Step(36); // 0.6 s: about halfway
    EXPECT_GT(total->slider->value(), 5);
    EXPECT_LT(total->slider->value(), 14);
    Step(60);
    EXPECT_EQ(total->text->text, "19%");
    EXPECT_FLOAT_EQ(total->slider->value(), 19);

    // Switching off and on again makes the bar read the stored mode afresh; with mode 1 it turns
    // its own object off.
    go->SetActive(false);
    engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_CURRENT_MODE, 1);
    go->SetActive(true);
    EXPECT_FALSE(go->activeSelf()) << "level mode hides it";
}

TEST_F(DistanceDisplayTest, BestDistanceTextsOnScreenAndInTheWorld) {
    // The record is set before either object is activated: both texts are read without a frame in
    // between, so activation has to fill them.
    DistanceManager::SetMaxDistance(1234);
    engine::GameObject* screen = engine::GameObject::Create("Best");
    screen->SetActive(false);
    auto* label = screen->AddComponent<HighScoreText>();
    label->text = MakeText();
    engine::GameObject* world = engine::GameObject::Create("BestSign");
    world->SetActive(false);
    auto* sign = world->AddComponent<HighScoreTMPro>();
    sign->text = world->AddComponent<engine::TextRenderer>();
    screen->SetActive(true);
    world->SetActive(true);
    EXPECT_EQ(label->text->text, "1234m");
    EXPECT_EQ(sign->text->text, "1234m");
}

TEST_F(DistanceDisplayTest, AHeavenFloorIsOneOfTheListAndAnEmptyListGivesNone) {
    auto* special = Make<SpecialWorldLoader>("Special");
    EXPECT_EQ(SpecialWorldLoader::instance.Get(), special);
    EXPECT_EQ(special->GetHeavenFloors(), nullptr);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no heaven floors"));
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    special->heavenFloors = {a, b};
    bool sawA = false, sawB = false;
    // If both floors are equally likely, the chance that 40 draws miss one is 2 × 0.5^40, too
    // small to make the check flaky.
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* f = special->GetHeavenFloors();
        sawA |= f == a;
        sawB |= f == b;
        EXPECT_TRUE(f == a || f == b);
    }
    EXPECT_TRUE(sawA && sawB);
}

} // namespace
