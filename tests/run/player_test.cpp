#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "run/camera/CameraFollow.h"
#include "run/player/PlayerAnimationController.h"
#include "run/player/PlayerLandInteraction.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

class PlayerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        player = Make<PlayerController>("Player", {10, 0, 0});
        Step(1);
    }
    PlayerController* player = nullptr;
};

TEST_F(PlayerTest, HazardRulesByHeightInvincibilityAndWhatAbsorbsAHit) {
    EXPECT_EQ(player->DecideHazard(-15.01f, 5), HitOutcome::Death) << "a fall";
    PlayerController::invincible = true;
    EXPECT_EQ(player->DecideHazard(-15, 5), HitOutcome::Ignored) << "-15 itself is a hit";
    EXPECT_EQ(player->DecideHazard(-20, 5), HitOutcome::Death) << "a fall ignores invincibility";
    PlayerController::invincible = false;

    player->AddPetShield();
    EXPECT_EQ(player->DecideHazard(0, 10), HitOutcome::Shield);
    EXPECT_EQ(player->DecideHazard(0, 11), HitOutcome::Ignored) << "exactly the interval after";
    player->SetFreeReviveCount(2);
    EXPECT_EQ(player->DecideHazard(0, 11.01f), HitOutcome::FreeRevive);
    EXPECT_EQ(player->DecideHazard(0, 12.5f), HitOutcome::FreeRevive);
    EXPECT_EQ(player->DecideHazard(0, 14), HitOutcome::Death);
    EXPECT_EQ(player->currentFreeReviveCount, 0);
}

TEST_F(PlayerTest, ASecondFatalContactChangesNothing) {
    int hits = 0, deaths = 0;
    auto a = PlayerController::hitDie.Subscribe([&] { ++hits; });
    auto b = PlayerController::died.Subscribe([&] { ++deaths; });
    player->OnHazardContact("Spikes");
    player->OnHazardContact("Spikes2");
    EXPECT_TRUE(PlayerController::playerDead);
    EXPECT_EQ(player->killedByEnemyName, "Spikes");
    player->rb.SetVelocity({0, 0}); // the tossed body has come to rest
    Step(120);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(PlayerController::invincible);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PlayerTest, SpeedUpgradesAreBoundedByCheckpointLevelAndWorldLimit) {
    EXPECT_FLOAT_EQ(player->speed, 800);
    LandLoader::speedLimit = 62;
    for (int i = 0; i < 6; ++i) player->UpgradeSpeed();
    EXPECT_FLOAT_EQ(player->speed, 801) << "start + 8 x level 0 + 1";
    EXPECT_FLOAT_EQ(player->maxSpeed, 62);
    EXPECT_FLOAT_EQ(player->startMaxSpeed, 66);
    CheckpointManager::level = 1;
    for (int i = 0; i < 40; ++i) player->UpgradeSpeed();
    EXPECT_FLOAT_EQ(player->speed, 809);
    player->_fixMaxSpeed = true;
    player->UpgradeSpeed();
    EXPECT_FLOAT_EQ(player->speed, 809);
    EXPECT_FLOAT_EQ(player->startMaxSpeed, 106);
}

TEST_F(PlayerTest, TheCeilingHoldsAtHeight43) {
    player->rb.SetVelocity({5, 9});
    player->transform()->SetPosition({10, 43, 0});
    Step(1, 0.02);
    EXPECT_FLOAT_EQ(player->rb.velocity().y, 9);
    player->transform()->SetPosition({10, 43.01f, 0});
    Step(1, 0.02);
    EXPECT_FLOAT_EQ(player->transform()->position().y, 43);
    EXPECT_FLOAT_EQ(player->rb.velocity().y, 0);
    EXPECT_FLOAT_EQ(player->rb.velocity().x, 5);
}

TEST(GroundContact, TiltBandsWallsAndTheClimbBonus) {
    struct Case {
        float tilt;
        LandMotion motion;
    } cases[] = {{-1, LandMotion::Climbing}, {0, LandMotion::Climbing},     {69.9f, LandMotion::Climbing},
                 {70, LandMotion::None},     {-1.01f, LandMotion::Sliding}, {-89.9f, LandMotion::Sliding},
                 {-90, LandMotion::None},    {120, LandMotion::None}};
    for (const Case& c : cases) EXPECT_EQ(PlayerLandInteraction::Classify(c.tilt), c.motion) << c.tilt;
    EXPECT_FLOAT_EQ(PlayerLandInteraction::NormalizeTilt(350), -10);
    EXPECT_FLOAT_EQ(PlayerLandInteraction::NormalizeTilt(180), 180);
    EXPECT_FLOAT_EQ(PlayerLandInteraction::NormalizeTilt(-190), 170);
    EXPECT_TRUE(PlayerLandInteraction::IsWallContact({1, 0}));
    EXPECT_TRUE(PlayerLandInteraction::IsWallContact({0.9397f, 0.3420f}));   // 70 degrees off up
    EXPECT_FALSE(PlayerLandInteraction::IsWallContact({0.9816f, -0.1908f})); // 101 degrees
    EXPECT_FALSE(PlayerLandInteraction::IsWallContact({0, 1}));
    PlayerLandInteraction::UpdateClimbSpeed(0.5f);
    EXPECT_FLOAT_EQ(PlayerLandInteraction::bonusClimbSpeed, 1);
    PlayerLandInteraction::UpdateClimbSpeed(2);
    EXPECT_FLOAT_EQ(PlayerLandInteraction::bonusClimbSpeed, 1.3f);
    PlayerLandInteraction::UpdateClimbSpeed(1);
}

TEST_F(PlayerTest, AgeLookAndClipRules) {
    engine::GameObject* sets[6];
    auto* anim = Make<PlayerAnimationController>("Model");
    std::vector<engine::Ref<engine::GameObject>>* lists[6] = {
        &anim->babySet, &anim->teenSet, &anim->youngAdultSet, &anim->adultSet, &anim->elderAdultSet, &anim->oldmanSet};
    for (int i = 0; i < 6; ++i) {
        sets[i] = engine::GameObject::Create("Set");
        lists[i]->push_back(sets[i]);
    }
    sets[5]->SetActive(false);
    anim->SetAnimSet(7);
    EXPECT_EQ(anim->animSet(), 5);
    anim->SetAnimSet(-1);
    EXPECT_EQ(anim->animSet(), 0);
    anim->SetAnimSet(3);
    anim->SetAgeLook();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(sets[i]->activeSelf()) << i;
    EXPECT_TRUE(sets[3]->activeSelf());
    EXPECT_TRUE(sets[4]->activeSelf()) << "sets above are untouched";
    EXPECT_FALSE(sets[5]->activeSelf());

    PlayerLandInteraction::playerSliding.Raise();
    EXPECT_EQ(anim->currentClip(), "3_Slide");
    anim->PlayRiding();
    PlayerLandInteraction::playerClimbingUp.Raise();
    EXPECT_EQ(anim->currentClip(), "Ride");
    anim->StopRiding();
    PlayerLandInteraction::playerFalling.Raise();
    EXPECT_EQ(anim->currentClip(), "3_Falling");

    CheckpointManager::level = 9;
    AgeStageManager::OnAgeStageUp.Raise(AgeStage::Elder);
    EXPECT_EQ(anim->animSet(), 5);
    EXPECT_EQ(anim->currentClip(), "5_Run");
}

TEST_F(PlayerTest, TheCameraKeepsItsHeightAndAFullParallaxLayerMovesWithIt) {
    auto* follow = Make<CameraFollow>("Camera", {0, 10, -10});
    follow->gameObject()->tag = "MainCamera";
    follow->_target = player->transform();
    auto* layer = Make<ParallaxBackground>("Layer", {0, 3, 0});
    layer->parallaxEffectMultiplier = {1, 1};
    layer->textureUnitSizeX = 50;
    Step(1);
    for (float y : {-30.0f, 40.0f}) {
        player->transform()->SetPosition({player->transform()->position().x + 120, y, 0});
        Step(2);
        EXPECT_FLOAT_EQ(follow->transform()->position().y, 10);
    }
    EXPECT_NEAR(follow->transform()->position().x, player->transform()->position().x + 15, 0.01f);
    // Started level with the camera, a factor-1 layer stays level with it and never wraps.
    EXPECT_NEAR(layer->transform()->position().x, follow->transform()->position().x, 1e-3f);
    EXPECT_FLOAT_EQ(layer->transform()->position().y, 3);
}

} // namespace
