/*
 * Drives coins, gems and the bonus-gem spawner through physics steps and checks the counters and
 * stored preferences they change. Pickups stand at x = 0 with the player far off at x = -50, and a
 * separate moving object is placed on them to cause each touch. Weak references tell whether a
 * pickup was collected, since collecting destroys it. The bonus-gem tests add a template, a
 * spawner and a manager, and reach the spawner through marker events or directly.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "run/checkpoints/CheckpointMarker.h"
#include "run/pickups/CheckpointGemManager.h"
#include "run/pickups/Coin.h"
#include "run/pickups/GemPickup.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

class PickupsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        controller = Make<GameController>("GameController");
        player = Make<PlayerController>("Player", {-50, 0, 0});
        Step();
    }

    // A still coin or gem with its trigger at (x, 3).
    template <class T> T* Pickup(const char* name, float x) {
        // The object stays inactive until its layer, trigger collider and pickup component are in
        // place, so it never goes live half built.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(13);
        go->transform()->SetPosition({x, 3, 0});
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.5f);
        circle->SetIsTrigger(true);
        T* pickup = go->AddComponent<T>();
        go->SetActive(true);
        return pickup;
    }

    // A moving collider of the given layer and name that passes over x = 0 and on.
    engine::GameObject* Toucher(const char* name, int layer, float x = -5) {
        // At the default x of -5 the 1 x 1 box spans -5.5 to -4.5, clear of a pickup's 0.5 radius
        // at 0, so nothing touches until MoveTo. A kinematic body is not pulled down by gravity
        // and keeps its height of 3.
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->SetLayer(layer);
        go->transform()->SetPosition({x, 3, 0});
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
        go->SetActive(true);
        return go;
    }

    // Jumps rather than sweeps, so nothing between the two places is touched; the two steps let
    // physics notice the new overlap.
    void MoveTo(engine::GameObject* go, float x) {
        go->transform()->SetPosition({x, 3, 0});
        Step(2, 0.02);
    }

    GameController* controller = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(PickupsTest, ACoinIsWorthItsFactorsRoundedDown) {
    struct Case {
        bool doubled;
        float multiplier;
        int value;
    };
    // Doubling and the multiplier combine before rounding: 2 x 2.25 = 4.5 gives 4, where rounding
    // first would hide the half. A factor of 0.5 makes a coin worth 0.
    for (const Case& c : {Case{false, 1, 1}, Case{true, 1, 2}, Case{true, 2.25f, 4}, Case{false, 2.25f, 2},
                          Case{false, 0.5f, 0}}) {
        Coin::isDoubleValuePowerup = c.doubled;
        Coin::coinMultiplier = c.multiplier;
        EXPECT_EQ(Coin::Value(), c.value) << c.doubled << " x" << c.multiplier;
    }
}

TEST_F(PickupsTest, WhatTouchesACoinDecidesWhatHappens) {
    struct Case {
        const char* toucher;
        int layer;
        bool collected;
        bool flies;
        bool streakEnds;
    };
    // Player and CoinMissedDetector share layer 8 yet have opposite outcomes, so the layer alone
    // cannot decide.
    for (const Case& c : {Case{"Player", 8, true, false, false}, Case{"CoinMissedDetector", 8, false, false, true},
                          Case{"Magnet", 11, false, true, false}, Case{"Spikes", 12, false, false, false},
                          Case{"Ground", 0, false, false, false}}) {
        controller->cachedCoinCount = 0;
        controller->currentNotMissedCoinCount = 3;
        controller->maxNotMissedCoinCount = 0;
        Coin* coin = Pickup<Coin>("Coin", 0);
        engine::Ref<Coin> ref(coin);
        engine::GameObject* t = Toucher(c.toucher, c.layer);
        Step(2, 0.02);
        MoveTo(t, 0);
        EXPECT_EQ(ref.IsNull(), c.collected) << c.toucher;
        EXPECT_EQ(controller->cachedCoinCount, c.collected ? 1 : 0) << c.toucher;
        // From a streak of 3, a collected coin gives 4, a missed one 0, and other touches leave 3.
        // The ended streak is also kept as the maximum.
        EXPECT_EQ(controller->currentNotMissedCoinCount, c.streakEnds ? 0 : (c.collected ? 4 : 3)) << c.toucher;
        if (c.streakEnds) {
            EXPECT_EQ(controller->maxNotMissedCoinCount, 3);
        }
        EXPECT_EQ(ref && ref->followPlayer(), c.flies) << c.toucher;
        engine::Destroy(t);
        // A coin that was not collected has to go, or the next case's toucher would meet it at the
        // same spot.
        if (ref) engine::Destroy(ref->gameObject());
        Step(1, 0.02);
    }
}

TEST_F(PickupsTest, AnAttractedCoinFliesToAboveTheCharacterAndIsCollectedAfterItsLerpTime) {
    Coin* coin = Pickup<Coin>("Coin", 0);
    engine::Ref<Coin> ref(coin);
    engine::GameObject* field = Toucher("Magnet", 11);
    Step(2, 0.02);
    MoveTo(field, 0);
    ASSERT_TRUE(ref && ref->followPlayer());
    // Still uncollected here, it must have covered over 40 of the 50 units. Constant speed would
    // give only about 0.5 / 0.7 x 50 = 36, so the flight is fastest early on. Six more steps bring
    // the time to 0.8 s, past the 0.7.
    Step(10, 0.05); // about 0.5 s of 0.7
    ASSERT_TRUE(ref);
    EXPECT_LT(ref->transform()->position().x, -40) << "most of the way to the character at x -50";
    Step(6, 0.05);
    EXPECT_TRUE(ref.IsNull());
    EXPECT_EQ(controller->cachedCoinCount, 1);
}

TEST_F(PickupsTest, GemsCountOnceAndTheMissedCoinDetectorCollectsThem) {
    for (const char* toucher : {"Player", "CoinMissedDetector"}) {
        controller->cachedGemCount = 0;
        engine::Ref<GemPickup> gem(Pickup<GemPickup>("Gem", 0));
        engine::GameObject* t = Toucher(toucher, 8);
        Step(2, 0.02);
        MoveTo(t, 0);
        EXPECT_TRUE(gem.IsNull()) << toucher;
        // The overlap lasts more than one step, yet the gem counts once.
        EXPECT_EQ(controller->cachedGemCount, 1) << toucher;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("checkpointGemCollected", 0), 0) << "not a bonus gem";
        engine::Destroy(t);
        Step(1, 0.02);
    }
}

TEST_F(PickupsTest, ABonusGemFliesOnItsFirstTouchAndIsCollectedAtOnceOnTheSecond) {
    for (const bool touchAgain : {false, true}) {
        controller->cachedGemCount = 0;
        GemPickup* gem = Pickup<GemPickup>("Gem", 0);
        gem->_isCheckpointGem = true;
        engine::Ref<GemPickup> ref(gem);
        engine::GameObject* t = Toucher("Player", 8);
        Step(2, 0.02);
        MoveTo(t, 0);
        ASSERT_TRUE(ref) << "a bonus gem first flies";
        EXPECT_TRUE(ref->followPlayer());
        // The first touch widens the trigger from the 0.5 set in Pickup to 3.4.
        EXPECT_FLOAT_EQ(ref->GetComponent<engine::CircleCollider2D>()->radius(), 3.4f);
        if (touchAgain) {
            MoveTo(t, 20); // away, then over the gem again
            // The gem has moved since its first touch, so the toucher goes to its current
            // position; MoveTo would also force the height back to 3.
            t->transform()->SetPosition(ref->transform()->position());
            Step(2, 0.02);
            EXPECT_TRUE(ref.IsNull()) << "touched during its flight";
        } else {
            Step(10, 0.05);
            ASSERT_TRUE(ref) << "1 s of flight";
            // 0.5 s and then 0.6 s more make 1.1 s, just past the flight time.
            Step(12, 0.05);
            EXPECT_TRUE(ref.IsNull());
        }
        EXPECT_EQ(controller->cachedGemCount, 1);
        engine::Destroy(t);
        Step(1, 0.02);
    }
    // Unlike cachedGemCount, the stored count is not reset between the passes, so it holds one gem
    // from each.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("checkpointGemCollected", 0), 2);
}

class BonusGemTest : public PickupsTest {
protected:
    void SetUp() override {
        PickupsTest::SetUp();
        // The template stays inactive and is only the source for spawned gems; it has to outlive
        // them, as a later spawn uses it again.
        gemTemplate = engine::GameObject::Create("BonusGemTemplate");
        gemTemplate->SetActive(false);
        gemTemplate->AddComponent<GemPickup>()->_isCheckpointGem = true;
        spawner = Make<MovingGemSpawner>("MovingGemSpawner", {10, 14, 0});
        manager = Make<CheckpointGemManager>("BonusGem");
        manager->_gemGO = gemTemplate;
        Step();
    }
    engine::GameObject* gemTemplate = nullptr;
    MovingGemSpawner* spawner = nullptr;
    CheckpointGemManager* manager = nullptr;
};

TEST_F(BonusGemTest, MarkerMovesRollBelowTheStoredCapButNeverTheFirst) {
    // With the chance at 1 every roll spawns; at 0 none does.
    struct Case {
        int collected;
        float chance;
        bool spawns;
    };
    // The cap is 20 collected gems: 19 still allows a spawn, 20 blocks it even at chance 1.
    for (const Case& c : {Case{0, 1, true}, Case{19, 1, true}, Case{20, 1, false}, Case{0, 0, false}}) {
        engine::PlayerPrefs::SetInt("checkpointGemCollected", c.collected);
        BalanceSettings::current().GEM_CHECKPOINT_CHANCE = c.chance;
        // Clearing this makes the next marker move count as the first again in each case.
        manager->_init = false;
        CheckpointMarker::OnCheckpointMarkerMoved.Raise({0, 0, 0});
        // 70 steps are about 1.17 s, longer than the 1 s delay, so a gem due from the first move
        // would be visible by now.
        Step(70, 1.0 / 60);
        EXPECT_FALSE(spawner->_spawnedObj) << "the first move never yields a gem";
        CheckpointMarker::OnCheckpointMarkerMoved.Raise({0, 0, 0});
        Step(30, 1.0 / 60);
        EXPECT_FALSE(spawner->_spawnedObj) << "1 s before it shows";
        // 30 + 40 steps again pass the 1 s delay, after the check at 0.5 s found nothing.
        Step(40, 1.0 / 60);
        EXPECT_EQ(static_cast<bool>(spawner->_spawnedObj), c.spawns) << c.collected << " / " << c.chance;
        if (spawner->_spawnedObj) {
            EXPECT_EQ(spawner->_spawnedObj->transform()->parent(), spawner->transform()) << "moves with the spawner";
            engine::Destroy(spawner->_spawnedObj.Get());
            Step();
        }
    }
}

TEST_F(BonusGemTest, ASecondSpawnReplacesTheGemAndAnUncollectedGemGoesAfterItsTime) {
    // Calling the spawner directly skips the manager's chance and cap; 61 steps just pass the 1 s
    // delay.
    spawner->SpawnGem(gemTemplate);
    Step(61, 1.0 / 60);
    engine::Ref<engine::GameObject> first = spawner->_spawnedObj;
    ASSERT_TRUE(first);
    spawner->SpawnGem(gemTemplate);
    Step();
    EXPECT_TRUE(first.IsNull()) << "removed before the new one comes";
    EXPECT_FALSE(spawner->_spawnedObj);
    Step(61, 1.0 / 60);
    engine::Ref<engine::GameObject> second = spawner->_spawnedObj;
    ASSERT_TRUE(second);
    // 19 s keeps the gem inside its 20 s; the 70 steps after that take it to about 20.2 s.
    Step(19 * 60, 1.0 / 60);
    EXPECT_TRUE(second) << "on screen for 20 s";
    Step(70, 1.0 / 60);
    EXPECT_TRUE(second.IsNull());
    EXPECT_FALSE(spawner->_spawnedObj);
}

} // namespace
