/*
 * Checks the chaser that follows the player: its speed per checkpoint level, its catch-up at the
 * start of a run or on a snap slide, and its return behind the player after a death. The fixture
 * puts the player at x = 100 and the chaser at x = 0, and tests drive them through the game's
 * static events and fixed time steps. Most expected places come from one rule, a gap of 30 behind
 * the player.
 */
#include <gtest/gtest.h>

#include "run/chaser/BackDangerController.h"
#include "run/player/PlayerLandInteraction.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

TEST(ChaserSpeed, GrowsByTheIncrementPerCheckpointLevel) {
    // The speed is 25 plus 3 per level, so level 2 gives 25 + 2 * 3 = 31.
    EXPECT_FLOAT_EQ(BackDangerController::SpeedForLevel(0), 25);
    EXPECT_FLOAT_EQ(BackDangerController::SpeedForLevel(1), 28);
    EXPECT_FLOAT_EQ(BackDangerController::SpeedForLevel(2), 31);
}

class ChaserTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        player = Make<PlayerController>("Player", {100, 0, 0});
        body = engine::GameObject::Create("ChaserBody");
        // Starts switched off, so that a test can see the start of the run switch it on.
        body->SetActive(false);
        chaser = Make<BackDangerController>("Chaser", {0, 75, 0});
        chaser->chaserGO = body;
        Step(1, 0.02);
    }
    float x() const { return chaser->transform()->position().x; }
    PlayerController* player = nullptr;
    engine::GameObject* body = nullptr;
    BackDangerController* chaser = nullptr;
};

TEST_F(ChaserTest, WaitsForTheRunThenCatchesUpToThirtyBehindAndGoesOnAtItsSpeed) {
    Step(20, 0.02);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_FALSE(body->activeSelf());
    Tolvane::GameManager::StartGame();
    EXPECT_TRUE(body->activeSelf());
    float last = x();
    for (int i = 0; i < 95; ++i) { // 1.9 s of catch-up
        Step(1, 0.02);
        // The player stands still at 100, so the catch-up may bring the chaser to 100 - 30 = 70
        // and no further; it may not move backwards either.
        EXPECT_LE(x(), 70.0f + 1e-3f);
        EXPECT_GE(x(), last);
        last = x();
    }
    EXPECT_GT(x(), 60);
    // These 0.5 s carry the clock from 1.9 s to 2.4 s, past the end of the catch-up. The next 50
    // steps make one second, hence 25 units at level 0.
    Step(25, 0.02); // the catch-up ends after 2 s; from then on the plain speed
    const float before = x();
    Step(50, 0.02);
    EXPECT_NEAR(x() - before, 25.0f, 0.05f);
    EXPECT_FLOAT_EQ(chaser->transform()->position().y, 75);
}

TEST_F(ChaserTest, ASnapSlideCloseBehindStartsNoCatchUp) {
    // At 70 the chaser is exactly 30 behind, which starts nothing; at 60 it is 40 behind, and the
    // same event starts a catch-up.
    chaser->transform()->SetPosition({70, 75, 0});
    Tolvane::GameManager::StartGame();
    PlayerLandInteraction::playerSnapSliding.Raise();
    EXPECT_FLOAT_EQ(chaser->intensifiedTime, 0);
    chaser->transform()->SetPosition({60, 75, 0});
    PlayerLandInteraction::playerSnapSliding.Raise();
    EXPECT_GT(chaser->intensifiedTime, 0);
}

TEST_F(ChaserTest, CheckpointsSpeedItUpAndADeathPullsItBackBehindThePlayer) {
    // The level is set before the event is raised, since the expected speed follows from the level
    // (25 + 2 * 3) and not from the 2500 the event carries.
    CheckpointManager::level = 2;
    CheckpointManager::newCheckpointCreated.Raise(2500);
    EXPECT_FLOAT_EQ(chaser->speed, 31);
    player->transform()->SetPosition({500, 4, 0});
    PlayerController::died.Raise();
    Step(60, 1.0 / 60);
    // 500 - 30 = 470. Only x follows the player: the chaser keeps its own height of 75, not the
    // player's 4.
    EXPECT_EQ(chaser->transform()->position(), engine::Vector3(470, 75, 0));
}

} // namespace
