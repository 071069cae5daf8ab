// The shipped main canvas carries the game's other screens as hidden panels under
// their own names, so later work fills them in place, and they stay hidden while
// the run plays.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/services/ServicesFixture.h"
#include "ui/Panel.h"

namespace {

TEST_F(ServicesTest, MainCanvasHoldsTheOtherScreensAsHiddenPanels) {
    ASSERT_NE(engine::SceneManager::LoadSceneNow("Main"), nullptr);
    Step(30);
    engine::GameObject* canvas = engine::GameObject::Find("MainCanvas");
    ASSERT_NE(canvas, nullptr);
    for (const char* name : {"MainMenuPanel", "InGamePanel", "PausePanel", "GameEndPanel", "ContinuePanel",
                             "LevelEndPanel", "ShopHolderPanel", "InventoryPanel", "RewardPanel", "DailyLoginPanel",
                             "IdleLoginPanel", "AchievementPanel", "FortuneWheelPanel", "TutorialPanel"}) {
        SCOPED_TRACE(name);
        engine::Transform* t = canvas->transform()->Find(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->parent(), canvas->transform()) << "a direct child, so the registry initialises it";
        auto* panel = t->gameObject()->GetComponent<Tolvane::UI::Panel>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->isShown());
    }
    EXPECT_TRUE(Tolvane::UI::Panel::shownPanels().empty());
}

} // namespace
