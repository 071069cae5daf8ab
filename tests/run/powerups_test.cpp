/*
 * Runs the power-ups on a simulated clock and checks when they start, overlap and end. SetUp
 * builds a character with a body and a child collider, and a switchboard whose objects start off;
 * the buff bar's two callbacks record into shown and removed. Tests trigger a power-up through an
 * item, the switchboard or the character, advance time with Step() or Seconds(), and look just
 * before and just after the moment a change is due. Several flags and durations are static, so
 * order matters both within a test and between tests.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/hud/AbilityBars.h"
#include "run/core/RunLayers.h"
#include "run/pickups/Coin.h"
#include "run/player/PlayerCompanions.h"
#include "run/powerups/PowerUpController.h"
#include "run/powerups/PowerUpItem.h"
#include "run/powerups/PowerUpObjects.h"
#include "run/powerups/Vehicle.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

namespace {

// A character with a body, the switchboard with its objects, and the buff bar's calls.
class PowerUpsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        StateManager::Set(State::Game);
        engine::GameObject* go = engine::GameObject::Create("Player");
        // Off while the tag, layer, body, collider and child are put on, so the character comes up
        // complete.
        go->SetActive(false);
        go->tag = "Player";
        go->SetLayer(RunLayers::CHARACTER);
        go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
        player = go->AddComponent<PlayerController>();
        // A second collider on a child object, also on the character's layer. The toss test
        // fetches it as child 0 and checks that it changes layer with its parent.
        engine::GameObject* reach = engine::GameObject::Create("PickupReach");
        reach->SetLayer(RunLayers::CHARACTER);
        reach->transform()->SetParent(go->transform());
        auto* box = reach->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        go->SetActive(true);

        engine::GameObject* board = engine::GameObject::Create("PowerUpController");
        switchboard = board->AddComponent<PowerUpController>();
        switchboard->tinyDashGO = Object("TinyDashPowerUp");
        switchboard->tinyDashGO->AddComponent<TinyDash>();
        switchboard->magnetGO = Object("MagnetPowerUp");
        switchboard->magnetGO->AddComponent<Magnet>();
        switchboard->bikeGO = Object("BikePowerUp");
        // The bike itself is on, but its parent is off, so it comes up only when the switchboard
        // turns the parent on.
        engine::GameObject* bike = engine::GameObject::Create("Bike");
        bike->transform()->SetParent(switchboard->bikeGO->transform());
        vehicle = bike->AddComponent<Vehicle>();
        vehicle->vehicleType = VehicleType::Bike;
        // The callbacks are static and capture this fixture. TearDown clears them, since a call
        // after the fixture is gone would write into destroyed vectors.
        BuffBar::OnAddBuff = [this](PowerUP p, float t) { shown.emplace_back(p, t); };
        BuffBar::OnRemoveBuff = [this](PowerUP p) { removed.push_back(p); };
        Step();
    }
    void TearDown() override {
        BuffBar::OnAddBuff = nullptr;
        BuffBar::OnRemoveBuff = nullptr;
        RunFixture::TearDown();
    }
    static engine::GameObject* Object(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }
    // Advances in steps of 0.02 s, 50 to the second. Adding 0.5 rounds to the nearest count, so a
    // product that lands just under a whole number does not lose a step; 0.84 s gives 42 steps.
    void Seconds(float s) { Step(static_cast<int>(s * 50 + 0.5f), 0.02); }

    PlayerController* player = nullptr;
    PowerUpController* switchboard = nullptr;
    Vehicle* vehicle = nullptr;
    std::vector<std::pair<PowerUP, float>> shown;
    std::vector<PowerUP> removed;
};

TEST_F(PowerUpsTest, ADoubleCoinItemStartsNothingButShowsItsEffectSlowsTimeAndIsGone) {
    engine::GameObject* fx = Object("Sparkle");
    engine::GameObject* go = engine::GameObject::Create("Item");
    auto* item = go->AddComponent<PowerUpItem>();
    item->powerUP = PowerUP::DoubleCoin;
    item->collectFx = fx;
    // A kinematic body would ignore forces, and the last part of the test expects the burst to
    // move it.
    player->rb.SetKinematic(false);
    item->DoPowerUp();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "not implemented powerUP"));
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    Step(6, 0.02); // 0.12 s of real time is 0.048 s of game time at 0.4
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    // 16 steps in all, 0.32 s of real time, so normal speed returns somewhere between 0.12 s and
    // 0.32 s.
    Step(10, 0.02);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_GT(player->rb.velocity().x, 0) << "the burst's push";
    EXPECT_FALSE(Coin::isDoubleValuePowerup);
    EXPECT_TRUE(shown.empty());
}

TEST_F(PowerUpsTest, EachItemKindReachesItsSwitch) {
    struct Case {
        PowerUP kind;
        engine::GameObject* (*switched)(PowerUpController*);
    };
    for (const Case& c : {Case{PowerUP::Magnet, [](PowerUpController* s) { return s->magnetGO.Get(); }},
                          Case{PowerUP::Bike, [](PowerUpController* s) { return s->bikeGO.Get(); }},
                          Case{PowerUP::TinyDash, [](PowerUpController* s) { return s->tinyDashGO.Get(); }}}) {
        engine::GameObject* go = engine::GameObject::Create("Item");
        go->SetActive(false);
        go->transform()->SetPosition({5, 0, 0});
        go->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
        go->AddComponent<PowerUpItem>()->powerUP = c.kind;
        go->SetActive(true);
        // One step with the item on and the character still away from it, so that the move below
        // is what brings them into contact.
        Step(1, 0.02);
        player->transform()->SetPosition({5, 0, 0}); // the character's touch
        Step(2, 0.02);
        EXPECT_FALSE(go->activeSelf()) << static_cast<int>(c.kind);
        EXPECT_TRUE(c.switched(switchboard)->activeSelf()) << static_cast<int>(c.kind);
        // Back to the start, so that the next item does not appear on top of the character.
        player->transform()->SetPosition({0, 0, 0});
        // With the 2 steps above this makes 0.34 s, longer than the 0.32 s by which the test above
        // sees an item's slowdown over.
        Seconds(0.3f);
    }
}

TEST_F(PowerUpsTest, FatModeTwiceExtendsTheCountdownAndScalesOnce) {
    int started = 0;
    int finished = 0;
    engine::EventTokenList tokens;
    tokens += PlayerController::onPowerupProc.Subscribe([&](PowerUP) { ++started; });
    tokens += PlayerController::onPowerupFinishProc.Subscribe([&](PowerUP) { ++finished; });
    player->fatModeDuration = 2;
    player->DoFatMode();
    EXPECT_TRUE(PlayerController::invincible);
    Seconds(1);
    EXPECT_FLOAT_EQ(player->transform()->localScale().x, 2);
    player->DoFatMode();
    // The second call reports to the buff bar again, giving two entries, but does not raise the
    // start event again.
    EXPECT_EQ(started, 1);
    EXPECT_EQ((shown), (std::vector<std::pair<PowerUP, float>>{{PowerUP::FatMode, 2.0f}, {PowerUP::FatMode, 2.0f}}));
    Seconds(2.8f); // 0.5 s to grow, then 2 + 2 s of countdown in all: until 4.5 s
    EXPECT_TRUE(player->isFatMode());
    // The checks fall at 1 + 2.8 = 3.8 s, before the end at 4.5 s, and at 4.6 s, just after it.
    // Without the extension the mode would be over by 2.5 s.
    Seconds(0.8f);
    EXPECT_FALSE(player->isFatMode());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(player->transform()->localScale().x, 1);
    EXPECT_FALSE(PlayerController::invincible);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(PowerUpsTest, TheSuperDashTimeline) {
    player->transform()->SetPosition({10, 0, 0});
    player->DoSuperDash(100);
    struct Point {
        float at;
        bool invincible;
        bool dashing;
        float x;
    };
    // At 1 s the character hangs at (10, 12); 3.5 s later it is 100 further; 0.3 s on it is hit again.
    float now = 0;
    // Times count from the start of the dash, and the loop advances by the difference: 0.5 to 1.02
    // is 26 steps. The dash ends at 1 + 3.5 = 4.5 s and invincibility at 4.8 s, so 4.6 s sees one
    // without the other. An x of -1 skips the position check.
    for (const Point& p : {Point{0.5f, true, true, 10}, Point{1.02f, true, true, 10}, Point{4.6f, true, false, 110},
                           Point{4.9f, false, false, -1}}) {
        Seconds(p.at - now);
        now = p.at;
        EXPECT_EQ(PlayerController::invincible, p.invincible) << p.at;
        EXPECT_EQ(player->isSuperDashing, p.dashing) << p.at;
        if (p.x >= 0) {
            EXPECT_NEAR(player->transform()->position().x, p.x, 5.0f) << p.at;
        }
    }
    EXPECT_EQ(shown, (std::vector<std::pair<PowerUP, float>>{{PowerUP::SuperDash, 5.0f}}));
}

TEST_F(PowerUpsTest, ATinyDashDuringASuperDashOnlyShowsItsIconAndGoesOffAfterItsTime) {
    player->DoSuperDash(100);
    Seconds(1.0f);
    switchboard->DoTinyDash();
    Seconds(1.0f);
    EXPECT_NEAR(player->transform()->position().y, 12, 0.1f) << "on the super dash's line, not the tiny dash's";
    EXPECT_TRUE(switchboard->tinyDashGO->activeSelf());
    // 1.9 s after the switch, just past the 1.8 s the object stays on.
    Seconds(0.9f);
    EXPECT_FALSE(switchboard->tinyDashGO->activeSelf()) << "off after 0.8 + 1 s";
    EXPECT_EQ(shown.back(), (std::pair<PowerUP, float>{PowerUP::TinyDash, 0.8f}));
}

TEST_F(PowerUpsTest, ASecondMagnetWhileTheFirstIsOnDoesNotExtendIt) {
    Magnet::duration = 2;
    switchboard->DoMagnet();
    Seconds(1.5f);
    switchboard->DoMagnet();
    // This is 2.1 s after the first magnet: past its 2 s, but well before the 3.5 s that a restart
    // at 1.5 s would give.
    Seconds(0.6f);
    EXPECT_FALSE(switchboard->magnetGO->activeSelf());
    EXPECT_EQ(shown.size(), 1u);
    // The duration is static and outlives this test, so the 2 s set above must not stay behind.
    Magnet::duration = 15;
}

TEST_F(PowerUpsTest, ABikeWithABonusRidesItsTimePlusTheBonusAndAHitEndsItAtOnce) {
    player->bonusVehicleDuration = 5;
    switchboard->DoBike();
    Seconds(0.6f);
    ASSERT_TRUE(player->hasVehicle()) << "mounted 0.5 s after the switch";
    EXPECT_GE(player->maxSpeed, 60 + 35);
    // Mounted at 0.5 s, the ride should last until 35.5 s. It is checked at 34.6 s and 35.6 s;
    // without the bonus it would have ended at 30.5 s.
    Seconds(34.0f);
    EXPECT_TRUE(player->hasVehicle()) << "30 + 5 s from mounting";
    Seconds(1.0f);
    EXPECT_FALSE(player->hasVehicle());
    EXPECT_FALSE(switchboard->bikeGO->activeSelf());
    EXPECT_EQ(removed, std::vector<PowerUP>{PowerUP::Bike});

    int cleared = 0;
    engine::EventToken token = PlayerController::screenCleared.Subscribe([&] { ++cleared; });
    switchboard->DoBike();
    Seconds(0.6f);
    ASSERT_TRUE(player->hasVehicle());
    // Zeroed after mounting, so that only a clearing caused by the hit is counted.
    cleared = 0;
    player->OnHazardContact("Spikes");
    EXPECT_FALSE(player->hasVehicle());
    EXPECT_FALSE(PlayerController::playerDead);
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(player->rb.isKinematic()) << "the small boost";
}

TEST_F(PowerUpsTest, NoBikeForTheDeadAndNoRideOutsideARun) {
    PlayerController::playerDead = true;
    switchboard->DoBike();
    EXPECT_FALSE(switchboard->bikeGO->activeSelf());
    PlayerController::playerDead = false;
    StateManager::Set(State::Menu);
    switchboard->DoBike();
    // Well past the 0.5 s at which the bike is mounted during a run.
    Seconds(1);
    EXPECT_FALSE(player->hasVehicle());
}

TEST_F(PowerUpsTest, OverlappingTossesPutEachColliderBackOnItsOwnLayer) {
    engine::GameObject* reach = player->transform()->GetChild(0)->gameObject();
    player->TossPlayer({0, 1});
    EXPECT_EQ(player->gameObject()->layer(), RunLayers::TOSSED);
    EXPECT_EQ(reach->layer(), RunLayers::TOSSED);
    // Invincible for 0.5 s of real time at 0.75 and 0.3 s more (0.8 s); the layers
    // come back after 0.8 s of game time (0.94 s).
    Seconds(0.84f);
    ASSERT_FALSE(PlayerController::invincible);
    // At 0.84 s the first toss still has its layers to put back, at 0.94 s, so the two overlap.
    // The second must restore CHARACTER, not the TOSSED layer it finds the colliders on.
    player->TossPlayer({0, 1});
    Seconds(0.3f);
    EXPECT_EQ(reach->layer(), RunLayers::TOSSED) << "the second toss still holds it";
    // 1.84 s from the start; the second toss lets go at 0.84 + 0.94 = 1.78 s.
    Seconds(0.7f);
    EXPECT_EQ(player->gameObject()->layer(), RunLayers::CHARACTER);
    EXPECT_EQ(reach->layer(), RunLayers::CHARACTER);
}

} // namespace
