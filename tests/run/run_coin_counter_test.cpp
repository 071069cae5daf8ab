/*
 * Checks that the coin label shows the run's coins when enabled and then catches up by polling on
 * real time, apart from the saved balance.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gui/Text.h"
#include "run/GameController.h"
#include "run/hud/InGameCoinUI.h"
#include "tests/economy/EconomyFixture.h"

namespace {

class RunCoinCounterTest : public EconomyTest {};

TEST_F(RunCoinCounterTest, FollowsTheRunsCoinsWithinAFifthOfASecondEvenWhilePaused) {
    auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    Step();
    controller->SetCoins(7);
    engine::GameObject* go = engine::GameObject::Create("RunCoins");
    go->SetActive(false);
    auto* label = go->AddComponent<engine::Text>();
    go->AddComponent<InGameCoinUI>()->_coinAmountText = label;
    go->SetActive(true);
    EXPECT_EQ(label->text, "7") << "shown at once when enabled";

    // At scale 0 game time stands still, so a poll timed by it would not come round.
    engine::Time::SetTimeScale(0);
    controller->SetCoins(12);
    Step(6, 0.03); // 0.18 s
    EXPECT_EQ(label->text, "7") << "the counter polls, it is not told";
    // 8 steps make 0.24 s, past the 0.2 s poll that 0.18 s had not reached.
    Step(2, 0.03);
    EXPECT_EQ(label->text, "12");
    EXPECT_EQ(CurrencyManager::coinCount(), 0) << "the run's coins are not the balance";
}

} // namespace
