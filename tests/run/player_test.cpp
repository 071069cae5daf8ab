/*
 * Checks the player's hazard, speed and ability rules, the ground contact maths, the age sets with
 * their clips, and the parts that follow the player, such as the camera and the pushing force.
 * Tests call methods or raise static events directly, then advance frames with Step and read the
 * result. PlayerTest adds a controller to the run fixture, and CharacterAnimationTest adds an
 * animated model to that. Flags such as invincible and playerDead, the checkpoint level and the
 * speed limit are static, so a value set in the middle of a test governs what follows it, and the
 * order of the lines matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/motion/Animation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "run/camera/CameraFollow.h"
#include "run/player/PlayerAnimationController.h"
#include "run/player/PlayerCompanions.h"
#include "run/player/PlayerLandInteraction.h"
#include "services/game/BalanceSettings.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

class PlayerTest : public RunFixture {
protected:
    // The base fixture has to be ready before Make is used. The player starts at x 10, which later
    // distances count from, and one frame passes before a test body begins.
    void SetUp() override {
        RunFixture::SetUp();
        player = Make<PlayerController>("Player", {10, 0, 0});
        Step(1);
    }
    PlayerController* player = nullptr;
};

// DecideHazard takes the height and the time of the contact. An absorbed hit uses up what absorbed
// it and starts a short interval in which further hits are ignored, so these calls depend on their
// order.
TEST_F(PlayerTest, HazardRulesByHeightInvincibilityAndWhatAbsorbsAHit) {
    EXPECT_EQ(player->DecideHazard(-15.01f, 5), HitOutcome::Death) << "a fall";
    PlayerController::invincible = true;
    EXPECT_EQ(player->DecideHazard(-15, 5), HitOutcome::Ignored) << "-15 itself is a hit";
    EXPECT_EQ(player->DecideHazard(-20, 5), HitOutcome::Death) << "a fall ignores invincibility";
    PlayerController::invincible = false;

    player->AddPetShield();
    EXPECT_EQ(player->DecideHazard(0, 10), HitOutcome::Shield);
    // The shield took the hit at 10, and a contact 1 second later still falls inside the interval;
    // 11.01 is the first one past it.
    EXPECT_EQ(player->DecideHazard(0, 11), HitOutcome::Ignored) << "exactly the interval after";
    player->SetFreeReviveCount(2);
    EXPECT_EQ(player->DecideHazard(0, 11.01f), HitOutcome::FreeRevive);
    EXPECT_EQ(player->DecideHazard(0, 12.5f), HitOutcome::FreeRevive);
    // The two revives went at 11.01 and 12.5. At 14 the interval has run out again and nothing is
    // left to absorb the hit.
    EXPECT_EQ(player->DecideHazard(0, 14), HitOutcome::Death);
    EXPECT_EQ(player->currentFreeReviveCount, 0);
}

// The first contact decides the death: the second neither raises the events again nor replaces the
// recorded killer.
TEST_F(PlayerTest, ASecondFatalContactChangesNothing) {
    int hits = 0, deaths = 0;
    auto a = PlayerController::hitDie.Subscribe([&] { ++hits; });
    auto b = PlayerController::died.Subscribe([&] { ++deaths; });
    player->OnHazardContact("Spikes");
    player->OnHazardContact("Spikes2");
    EXPECT_TRUE(PlayerController::playerDead);
    EXPECT_EQ(player->killedByEnemyName, "Spikes");
    player->rb.SetVelocity({0, 0}); // the tossed body has come to rest
    // Two seconds of frames give the death sequence time to finish, so a second died event would
    // be counted and the time scale is back at 1.
    Step(120);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(PlayerController::invincible);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PlayerTest, SpeedUpgradesAreBoundedByCheckpointLevelAndWorldLimit) {
    EXPECT_FLOAT_EQ(player->speed, 800);
    LandLoader::speedLimit = 62;
    // Three values move differently here: speed stops at its checkpoint cap, maxSpeed stops at the
    // world's limit of 62, and startMaxSpeed goes on rising by one per upgrade.
    for (int i = 0; i < 6; ++i) player->UpgradeSpeed();
    EXPECT_FLOAT_EQ(player->speed, 801) << "start + 8 x level 0 + 1";
    EXPECT_FLOAT_EQ(player->maxSpeed, 62);
    EXPECT_FLOAT_EQ(player->startMaxSpeed, 66);
    // One level lifts the cap by 8, so speed ends at 800 + 8 + 1 = 809 however many upgrades
    // follow. The forty calls take startMaxSpeed from 66 to 106.
    CheckpointManager::level = 1;
    for (int i = 0; i < 40; ++i) player->UpgradeSpeed();
    EXPECT_FLOAT_EQ(player->speed, 809);
    // With the maximum fixed, an upgrade has no effect on startMaxSpeed either: it stays at 106.
    player->_fixMaxSpeed = true;
    player->UpgradeSpeed();
    EXPECT_FLOAT_EQ(player->speed, 809);
    EXPECT_FLOAT_EQ(player->startMaxSpeed, 106);
}

// The limit is exclusive: at exactly 43 the upward speed of 9 survives, while at 43.01 the player
// is put back to 43 and loses the vertical speed but keeps the horizontal 5.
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
    // The cases sit on the edges of the bands: climbing runs from -1 up to but not including 70,
    // sliding from below -1 down to but not including -90, and anything steeper is neither.
    struct Case {
        float tilt;
        LandMotion motion;
    } cases[] = {{-1, LandMotion::Climbing}, {0, LandMotion::Climbing},     {69.9f, LandMotion::Climbing},
                 {70, LandMotion::None},     {-1.01f, LandMotion::Sliding}, {-89.9f, LandMotion::Sliding},
                 {-90, LandMotion::None},    {120, LandMotion::None}};
    for (const Case& c : cases) EXPECT_EQ(PlayerLandInteraction::Classify(c.tilt), c.motion) << c.tilt;
    // Angles are brought into the half turn on either side of zero: 350 - 360 = -10 and -190 + 360
    // = 170, while 180 stays positive.
    EXPECT_FLOAT_EQ(PlayerLandInteraction::NormalizeTilt(350), -10);
    EXPECT_FLOAT_EQ(PlayerLandInteraction::NormalizeTilt(180), 180);
    EXPECT_FLOAT_EQ(PlayerLandInteraction::NormalizeTilt(-190), 170);
    // The argument is the contact normal. A normal pointing sideways is a wall, one pointing
    // straight up is floor, and one tilted well past horizontal belongs to an overhang and does
    // not count.
    EXPECT_TRUE(PlayerLandInteraction::IsWallContact({1, 0}));
    EXPECT_TRUE(PlayerLandInteraction::IsWallContact({0.9397f, 0.3420f}));   // 70 degrees off up
    EXPECT_FALSE(PlayerLandInteraction::IsWallContact({0.9816f, -0.1908f})); // 101 degrees
    EXPECT_FALSE(PlayerLandInteraction::IsWallContact({0, 1}));
    // Inputs of 0.5 and 2 end at 1 and 1.3, so a slow climb never gives less than the plain speed
    // and a fast one gains at most 30 percent.
    PlayerLandInteraction::UpdateClimbSpeed(0.5f);
    EXPECT_FLOAT_EQ(PlayerLandInteraction::bonusClimbSpeed, 1);
    PlayerLandInteraction::UpdateClimbSpeed(2);
    EXPECT_FLOAT_EQ(PlayerLandInteraction::bonusClimbSpeed, 1.3f);
    // The bonus is static and would otherwise stay at 1.3 for the tests that run after this one.
    PlayerLandInteraction::UpdateClimbSpeed(1);
}

// The index is the age number that prefixes the clip names, and the names are also the paths
// inside the clips' curves. They differ from the controller's fields: index 1, ChildSet, fills
// teenSet, and index 2, TeenSet, fills youngAdultSet. Go by the index.
const char* const AGE_SET_NAMES[6] = {"BabySet", "ChildSet", "TeenSet", "AdultSet", "OldSet", "ElderSet"};
const char* const AGE_CLIP_SUFFIXES[4] = {"_Run", "_Slide", "_Falling", "_Death"};

// The character's model as the scene builds it: six age sets below a model that holds
// the clip player with the authored clips, then the controller.
class CharacterAnimationTest : public PlayerTest {
protected:
    // Loads 26 clips: two shared ones and four for each of six ages. An ASSERT that fails here
    // leaves the set-up early, with the later pointers still null.
    void SetUp() override {
        PlayerTest::SetUp();
        std::vector<std::string> names = {"Ride", "hanging"};
        for (int n = 0; n < 6; ++n) {
            for (const char* suffix : AGE_CLIP_SUFFIXES) names.push_back(std::to_string(n) + suffix);
        }
        model = engine::GameObject::Create("Model");
        for (int i = 0; i < 6; ++i) {
            sets[i] = engine::GameObject::Create(AGE_SET_NAMES[i]);
            sets[i]->transform()->SetParent(model->transform(), false);
        }
        // The clip player sits on the parent of the sets, so a curve path such as BabySet names a
        // direct child.
        clips = model->AddComponent<engine::Animation>();
        for (const std::string& name : names) {
            // The file is copied into place before the load that looks for it.
            ASSERT_TRUE(CopyResource("Animations/Character/" + name + ".anim")) << name;
            auto* clip = engine::Resources::Load<engine::AnimationClip>("Animations/Character/" + name);
            ASSERT_NE(clip, nullptr) << name;
            clips->AddClip(clip);
        }
        // The controller is added after the clip player and its clips, which it plays by name.
        anim = model->AddComponent<PlayerAnimationController>();
        std::vector<engine::Ref<engine::GameObject>>* lists[6] = {&anim->babySet,       &anim->teenSet,
                                                                  &anim->youngAdultSet, &anim->adultSet,
                                                                  &anim->elderAdultSet, &anim->oldmanSet};
        for (int i = 0; i < 6; ++i) lists[i]->push_back(sets[i]);
    }
    engine::GameObject* model = nullptr;
    engine::GameObject* sets[6] = {};
    engine::Animation* clips = nullptr;
    PlayerAnimationController* anim = nullptr;
};

TEST_F(CharacterAnimationTest, EveryAgeHasItsFourClipsPosingOnlyItsOwnSet) {
    for (int n = 0; n < 6; ++n) {
        for (const char* suffix : AGE_CLIP_SUFFIXES) {
            const std::string name = std::to_string(n) + suffix;
            engine::AnimationState* state = clips->GetState(name);
            ASSERT_NE(state, nullptr) << name;
            EXPECT_GT(state->length(), 0) << name;
            ASSERT_FALSE(state->clip->curves.empty()) << name;
            // A curve with another set's path would make one age's clip move a different age's
            // model.
            for (const engine::ClipCurve& curve : state->clip->curves) EXPECT_EQ(curve.path, AGE_SET_NAMES[n]) << name;
        }
    }
    EXPECT_EQ(clips->GetState("Ride")->layer, PlayerAnimationController::RIDE_LAYER);
    EXPECT_EQ(clips->GetState("0_Run")->layer, 0);
}

TEST_F(CharacterAnimationTest, AgeLookAndThePlayRule) {
    // Switching the last set off beforehand shows that SetAgeLook(3) leaves higher sets alone in
    // both directions: set 4 stays on and set 5 stays off.
    sets[5]->SetActive(false);
    // Numbers outside 0 to 5 are clamped to the nearest end.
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

    // A motion event cross-fades; the same event again does not restart the clip.
    PlayerLandInteraction::playerClimbingUp.Raise();
    EXPECT_TRUE(clips->IsPlaying("3_Run"));
    // Twelve frames are about 0.2 seconds. No frame passes between the second event and the next
    // reading, so a restarted clip would show a smaller time.
    Step(12);
    const float runTime = clips->GetState("3_Run")->time;
    EXPECT_GT(runTime, 0.15f);
    PlayerLandInteraction::playerClimbingUp.Raise();
    EXPECT_FLOAT_EQ(clips->GetState("3_Run")->time, runTime);

    // Riding plays over the motion clips and suppresses them until it stops.
    PlayerLandInteraction::playerSliding.Raise();
    anim->PlayRiding();
    EXPECT_TRUE(clips->IsPlaying("Ride"));
    EXPECT_TRUE(clips->IsPlaying("3_Slide")) << "riding is on a layer of its own";
    PlayerLandInteraction::playerFalling.Raise();
    EXPECT_FALSE(clips->IsPlaying("3_Falling"));
    anim->StopRiding();
    EXPECT_FALSE(clips->IsPlaying("Ride"));
    // Snap sliding shares the falling clip. The falling event raised during the ride was dropped,
    // so the clip playing now comes from this event.
    PlayerLandInteraction::playerSnapSliding.Raise();
    EXPECT_TRUE(clips->IsPlaying("3_Falling"));
    EXPECT_FALSE(clips->IsPlaying("3_Slide"));

    // Level 9 lies beyond the six sets, and the look ends on the last one, with its run clip
    // playing straight away.
    CheckpointManager::level = 9;
    AgeStageManager::OnAgeStageUp.Raise(AgeStage::Elder);
    EXPECT_EQ(anim->animSet(), 5);
    EXPECT_TRUE(clips->IsPlaying("5_Run"));
}

TEST_F(CharacterAnimationTest, TheGrowthFlashClearsTheScreenAndSwitchesSetsOneAndTwoForThreeSeconds) {
    int cleared = 0;
    auto token = PlayerController::screenCleared.Subscribe([&] { ++cleared; });
    std::vector<int> shown; // the set shown after each frame, when it changed
    auto record = [&] {
        int now = -1;
        for (int i = 0; i < 6; ++i) {
            // Two sets showing together are recorded as 99, which matches neither expected value
            // and so fails the comparison below.
            if (sets[i]->activeSelf() && i > 0) now = now < 0 ? i : 99; // set 0 stays as it was
        }
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    };
    // New objects start active, so the sets are hidden first; otherwise the first record would see
    // several at once.
    for (int i = 1; i < 6; ++i) sets[i]->SetActive(false);
    anim->FlashGrow();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(anim->animSet(), 1);
    EXPECT_TRUE(clips->IsPlaying("1_Run")) << "each switch plays the set's run clip at once";
    record();
    for (int frame = 0; frame < 200; ++frame) { // 4 s at 50 frames a second
        Step(1, 0.02);
        record();
    }
    // Thirty switches in three seconds are one every 0.1 seconds. Even entries are set 1 and odd
    // ones set 2, so the last, entry 29, is set 2. The fourth second shows that no switch follows.
    ASSERT_EQ(shown.size(), 30u) << "fifteen times each, one set at a time";
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], i % 2 == 0 ? 1 : 2) << i;
    EXPECT_EQ(anim->animSet(), 2) << "it ends on set 2";
    EXPECT_TRUE(clips->IsPlaying("2_Run"));
    EXPECT_EQ(cleared, 1);
}

TEST_F(CharacterAnimationTest, DeathTipsTheCharacterOverAndReviveStandsItUpAtOnce) {
    anim->SetAnimSet(2);
    anim->SetAgeLook();
    PlayerLandInteraction::playerSliding.Raise();
    Step(30);
    // The flag is set by hand because PlayDead is called without a hazard contact; the motion
    // event below is to arrive while the player counts as dead.
    PlayerController::playerDead = true;
    anim->PlayDead();
    EXPECT_TRUE(clips->IsPlaying("2_Death"));
    EXPECT_FALSE(clips->IsPlaying("2_Slide")) << "the death clip starts at once";
    PlayerLandInteraction::playerClimbingUp.Raise();
    EXPECT_FALSE(clips->IsPlaying("2_Run")) << "no motion clips while dead";
    Step(60);
    EXPECT_NEAR(sets[2]->transform()->localEulerAngles().z, 85, 0.5f) << "lying down, held";

    // The flag is cleared before PlayRevive, the reverse of the death. The slide comes back
    // because it was the motion before the death; the climb raised in between left no trace.
    PlayerController::playerDead = false;
    anim->PlayRevive();
    EXPECT_TRUE(clips->IsPlaying("2_Slide"));
    EXPECT_FALSE(clips->IsPlaying("2_Death"));
    Step(1);
    // Euler angles can wrap, so an upright pose may read as 359. DeltaAngle turns that into -1
    // before the comparison.
    EXPECT_LT(std::abs(engine::Mathf::DeltaAngle(0, sets[2]->transform()->localEulerAngles().z)), 5)
        << "standing again";
    anim->PlayRiding();
    PlayerController::playerDead = true;
    anim->PlayDead();
    PlayerController::playerDead = false;
    anim->PlayRevive();
    EXPECT_TRUE(clips->IsPlaying("Ride")) << "a rider revives riding";
}

TEST_F(PlayerTest, TheCameraKeepsItsHeightAndAFullParallaxLayerMovesWithIt) {
    auto* follow = Make<CameraFollow>("Camera", {0, 10, -10});
    follow->gameObject()->tag = "MainCamera";
    follow->_target = player->transform();
    auto* layer = Make<ParallaxBackground>("Layer", {0, 3, 0});
    layer->parallaxEffectMultiplier = {1, 1};
    // The moves of 120 are longer than this texture width of 50, so a layer that wrapped by the
    // camera's travel, not by its own offset from it, would jump here.
    layer->textureUnitSizeX = 50;
    Step(1);
    // Heights well below and above the camera show that it follows sideways only, 15 ahead of the
    // player.
    for (float y : {-30.0f, 40.0f}) {
        player->transform()->SetPosition({player->transform()->position().x + 120, y, 0});
        Step(2);
        EXPECT_FLOAT_EQ(follow->transform()->position().y, 10);
    }
    EXPECT_NEAR(follow->transform()->position().x, player->transform()->position().x + 15, 0.01f);
    // Started level with the camera, a factor-1 layer stays level with it and never wraps.
    EXPECT_NEAR(layer->transform()->position().x, follow->transform()->position().x, 1e-3f);
    // The vertical factor is 1 as well, but the camera's height never changes, so the layer's does
    // not either.
    EXPECT_FLOAT_EQ(layer->transform()->position().y, 3);
}

} // namespace

namespace {

TEST_F(PlayerTest, TheEyeShowsDeathUntilTheRevive) {
    auto* eye = Make<engine::SpriteRenderer>("Eye");
    // The test owns both sprites and hands out raw pointers, so they have to outlive the eye,
    // which is destroyed before the end.
    auto alive = std::make_unique<engine::Sprite>();
    auto dead = std::make_unique<engine::Sprite>();
    eye->sprite = alive.get();
    // The renderer already has its living sprite when this component arrives; that is the one the
    // revive must bring back.
    auto* deadEye = eye->gameObject()->AddComponent<PlayerDeadEye>();
    deadEye->sprite = dead.get();
    Step(1);
    PlayerController::hitDie.Raise();
    EXPECT_EQ(eye->sprite.Get(), dead.get());
    PlayerController::revived.Raise();
    EXPECT_EQ(eye->sprite.Get(), alive.get());
    engine::DestroyImmediate(eye->gameObject());
    // A subscription that outlived its component would be called on a destroyed object here.
    PlayerController::hitDie.Raise(); // no one listens any more
}

TEST_F(PlayerTest, TheHeadIsPublishedAndTheForceAdderPushesContinuously) {
    auto* head = Make<PlayerHeadTransform>("Head");
    EXPECT_EQ(PlayerHeadTransform::tf.Get(), head->transform());
    PlayerHeadTransform::tf = nullptr;
    Tolvane::GameManager::gameStarted.Raise();
    EXPECT_EQ(PlayerHeadTransform::tf.Get(), head->transform()) << "set again when a run starts";

    // Without gravity the push is the only thing that changes the body's vertical speed.
    engine::Physics2D::SetGravity({0, 0});
    engine::GameObject* go = engine::GameObject::Create("Runner");
    // The object stays inactive until body, collider and controller are all on it, so none of them
    // wakes without the others.
    go->SetActive(false);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    body->SetMass(1);
    go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
    go->AddComponent<PlayerController>();
    go->SetActive(true);
    // The fixture already made a player, so the static instance is pointed at this one before the
    // force adder looks for its target.
    PlayerController::instance = go->GetComponent<PlayerController>();
    Step(1);
    PlayerController::instance->rb.SetKinematic(false); // as when the run starts
    Make<PlayerForceAdder>("Push");
    Step(60);
    // A force, not an impulse: each second the frames' forces (forceVector * dt each) add
    // up to forceVector, acting over a physics step: forceVector * fixed step / mass more
    // speed. Impulses of forceVector * dt would add 20 a second.
    const engine::Vector2 afterOne = body->velocity();
    Step(60);
    // Measuring the gain over the second sixty frames leaves out whatever happened while the push
    // was starting up.
    const engine::Vector2 gained = body->velocity() - afterOne;
    const float step = engine::Time::fixedDeltaTime();
    // With a fixed step of 0.02 and mass 1, the expected gain is 20 x 0.02 = 0.4 sideways and 0.02
    // upwards, within five percent.
    EXPECT_NEAR(gained.x, 20 * step, 0.05f * 20 * step);
    EXPECT_NEAR(gained.y, 1 * step, 0.05f * step);
}

} // namespace

namespace {

TEST_F(PlayerTest, TheAbilitySettersAndTheirResetsToTheTuning) {
    player->SetFatModeDuration(9);
    // The super dash setter writes tinyDashDistance, the field its reset restores from the dash
    // setting.
    player->SetSuperDashDistance(400);
    player->SetBlackholeDistance(800);
    player->SetVehicleBonusDuration(4);
    player->SetFreeReviveCount(2);
    player->SetDeathBoostCount(1);
    player->SetDeathBoostForce(350);
    player->SetPlayerWeight(3);
    EXPECT_EQ(player->currentWeight, 3);
    EXPECT_EQ(player->fatModeDuration, 9);
    EXPECT_EQ(player->tinyDashDistance, 400);
    EXPECT_EQ(player->blackHoleDashDistance, 800);
    EXPECT_EQ(player->currentDeathBoostForce, 350);
    player->ResetWeightMultiplier();
    player->ResetFatModeDuration();
    player->ResetSuperDashDistance();
    player->ResetBlackholeDistance();
    player->ResetVehicleBonusDuration();
    player->ResetFreeReviveCount();
    player->ResetDeathBoostCount();
    player->ResetDeathBoostForce();
    // Defaults are read from the current settings, so retuning them does not break the test. The
    // vehicle bonus and the death boost count go back to plain zero instead.
    const BalanceSettings& s = BalanceSettings::current();
    EXPECT_EQ(player->currentWeight, s.DEFAULT_PLAYER_WEIGHT);
    EXPECT_EQ(player->fatModeDuration, s.DEFAULT_FAT_MODE_DURATION);
    EXPECT_EQ(player->tinyDashDistance, s.DEFAULT_DASH_DISTANCE);
    EXPECT_EQ(player->blackHoleDashDistance, s.DEFAULT_BLACKHOLE_DISTANCE);
    EXPECT_EQ(player->bonusVehicleDuration, 0);
    EXPECT_EQ(player->currentFreeReviveCount, s.DEFAULT_FREE_REVIVES);
    EXPECT_EQ(player->currentDeathBoostCount, 0);
    EXPECT_EQ(player->currentDeathBoostForce, s.DEFAULT_DEATH_BOOST_STRENGTH);
}

TEST_F(PlayerTest, TheScreenClearShowsItsBlastAndAWonLevelRunsOutAndStops) {
    engine::GameObject* blast = engine::GameObject::Create("Blast");
    // Both effects start switched off, so finding them active later proves that the calls switched
    // them on.
    blast->SetActive(false);
    engine::GameObject* finish = engine::GameObject::Create("Finish");
    finish->SetActive(false);
    player->clearScreenExplosionGO = blast;
    player->finishParticlesGO = finish;
    int cleared = 0;
    auto token = PlayerController::screenCleared.Subscribe([&] { ++cleared; });
    player->ClearScreenEnemy();
    EXPECT_TRUE(blast->activeSelf());
    EXPECT_EQ(cleared, 1);

    player->DoWinning();
    EXPECT_TRUE(PlayerController::invincible);
    EXPECT_TRUE(finish->activeSelf());
    // The run-out covers 100 units from x 10 in about a second. Halfway through the time, x must
    // lie between 60 and 110, where a run at constant speed would be at about 60.
    Step(30); // half a second of an ease-out run
    const float x = player->transform()->position().x;
    EXPECT_GT(x, 10 + 50) << "ease-out: more than half the way in half the time";
    EXPECT_LT(x, 10 + 100);
    EXPECT_TRUE(player->rb.simulated());
    // Together with the first thirty this makes 62 frames, just over a second, so the run-out has
    // ended. The body was still simulated midway, so it is the end that stops it.
    Step(32);
    EXPECT_NEAR(player->transform()->position().x, 110, 1e-3f);
    EXPECT_FALSE(player->rb.simulated()) << "it stops at the end of the run-out";
}

} // namespace
