// The shipped main canvas carries the game's other screens as hidden panels under
// their own names, so later work fills them in place, and they stay hidden while
// the run plays.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Text.h"
#include "tests/services/ServicesFixture.h"
#include "ui/FloatingText.h"
#include "ui/Panel.h"

namespace {

TEST_F(ServicesTest, MainCanvasHoldsTheOtherScreensAsHiddenPanels) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
    Step(30);
    engine::GameObject* canvas = engine::GameObject::Find("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    // The menu is the one screen up when "Main" comes up on its own.
    engine::Transform* menu = canvas->transform()->Find("MainMenuPanel");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->gameObject()->GetComponent<Tolvane::UI::Panel>(), nullptr);
    EXPECT_TRUE(menu->gameObject()->GetComponent<Tolvane::UI::Panel>()->isShown());
    for (const char* name : {"InGamePanel", "PausePanel", "GameEndPanel", "ContinuePanel",
                             "LevelEndPanel", "ShopHolderPanel", "InventoryPanel", "RewardPanel", "RewardSubPanel",
                             "IdleLoginPanel", "IdleMissionPanel", "FortuneWheelPanel"}) {
        SCOPED_TRACE(name);
        engine::Transform* t = canvas->transform()->Find(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->parent(), canvas->transform()) << "a direct child, so the registry initialises it";
        auto* panel = t->gameObject()->GetComponent<Tolvane::UI::Panel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isShown());
    }
    // The daily login, the calendar and the achievements are tabs of the reward holder,
    // which initialises them.
    for (const char* name : {"DailyLoginPanel", "MonthLoginPanel", "AchievementPanel"}) {
        engine::Transform* t = canvas->transform()->Find(std::string("RewardSubPanel/") + name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_FALSE(t->gameObject()->activeInHierarchy()) << name;
    }
    EXPECT_TRUE(Tolvane::UI::Panel::shownPanels().empty());
    EXPECT_EQ(canvas->transform()->Find("TutorialPanel"), nullptr) << "the overlay comes from its own template";
}

TEST_F(ServicesTest, AFloatingTextPostedInMainShowsOnItsBanner) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
    Step(3);
    engine::Transform* at = engine::GameObject::Find("MainCanvas")->transform()->Find("FloatingTextBanner");
    ASSERT_NE(at, nullptr);
    engine::GameObject* banner = at->gameObject();
    EXPECT_FALSE(banner->activeSelf());
    Tolvane::UI::FloatingText{"New record!", Tolvane::UI::FloatingTextPosition::Top, 2.0f}.Show();
    Step();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(banner->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text, "New record!");
    Step(3 * 60);
    EXPECT_FALSE(banner->activeSelf()) << "hidden after its two seconds";
}

} // namespace
