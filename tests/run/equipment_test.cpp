// The equipment's run-time parts on the manual clock: the coin doubler's cycle (the coin
// multiplier at each edge and after an unload mid-doubling), the shield's first and later
// appearances, the prop destroyer's seeded chance, cooldown and a target gone before the
// shot lands, a buff icon's countdown, blink, re-add and fill, the pet's follow limits,
// the smoothing's speed limit, and an applier's model swap and its show-only mode.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "progression/equippables/EquippableManager.h"
#include "run/abilities/ActiveAbilities.h"
#include "run/collection/DataAppliers.h"
#include "run/core/RunLayers.h"
#include "run/core/Smoothing.h"
#include "run/hazards/Hazards.h"
#include "run/hud/AbilityBars.h"
#include "progression/abilities/AbilityTargets.h"
#include "run/pickups/Coin.h"
#include "run/powerups/PowerUpObjects.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;
using Abilities::Ability;

namespace {

// Records ability icons as they are added and removed: + or - before the ability's name, in order
// of arrival, so a test can compare a whole history at once. The recording replaces AbilityBar's
// static handlers.
class EquipmentTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        AbilityBar::OnAddAbility = [this](Ability a) { icons.push_back("+" + std::string(engine::EnumName(a))); };
        AbilityBar::OnRemoveAbility = [this](Ability a) { icons.push_back("-" + std::string(engine::EnumName(a))); };
    }
    void TearDown() override {
        // The handlers capture this fixture and are static, so they are emptied while it still
        // exists and before the base teardown. The multiplier is static as well and would carry
        // into the next test.
        AbilityBar::OnAddAbility = nullptr;
        AbilityBar::OnRemoveAbility = nullptr;
        Coin::coinMultiplier = 1;
        RunFixture::TearDown();
    }
    // Whole seconds of game time in 0.02 s frames.
    void Seconds(float s) { Step(static_cast<int>(s * 50 + 0.5f), 0.02); }
    PlayerController* MakePlayer() {
        engine::GameObject* go = engine::GameObject::Create("Player");
        // Kept inactive until tag and body are in place, so the character comes up complete. Zero
        // gravity scale keeps it from falling, as there is no ground under it.
        go->SetActive(false);
        go->tag = "Player";
        go->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
        auto* player = go->AddComponent<PlayerController>();
        go->SetActive(true);
        return player;
    }
    std::vector<std::string> icons;
};

TEST_F(EquipmentTest, TheCoinDoublerCyclesAndLeavesTheMultiplierAtOneAfterAnUnloadMidDoubling) {
    auto* doubler = Make<DoubleCoinActiveAbility>("DoubleCoinActiveAbility");
    // The arguments are 3 s of doubling, 10 s of waiting and the factor 2. The waiting comes
    // first, so the multiplier changes at about 10 s, goes back by 13 s and changes again by 23 s;
    // the checks fall at 9.9, 10.1, 13.0 and 23.0 s.
    doubler->Set(3.0f, 10.0f, 2.0f); // level 0: twice the coins
    Seconds(9.9f);
    EXPECT_EQ(Coin::coinMultiplier, 1.0f) << "still cooling down";
    Seconds(0.2f);
    EXPECT_EQ(Coin::coinMultiplier, 2.0f);
    EXPECT_TRUE(doubler->isDoublingCoins());
    Seconds(2.9f);
    EXPECT_EQ(Coin::coinMultiplier, 1.0f) << "the doubling lasted its 3 s";
    EXPECT_FALSE(doubler->isDoublingCoins());
    Seconds(10.0f);
    EXPECT_EQ(Coin::coinMultiplier, 2.0f) << "the next cycle";
    const std::vector<std::string> expected = {"+CoinDoubler", "-CoinDoubler", "+CoinDoubler"};
    EXPECT_EQ(icons, expected);

    // The run's scene goes in the middle of a doubling.
    engine::Destroy(doubler->gameObject());
    // The destruction is carried out with this frame. The component going away has to put the
    // static multiplier back to 1, or it would stay at 2 for the next run.
    Step();
    EXPECT_EQ(Coin::coinMultiplier, 1.0f);
}

TEST_F(EquipmentTest, TheFirstShieldComesAfterTheInitialTimeAndEachLaterOneACooldownAfterItWasUsed) {
    PlayerController* player = MakePlayer();
    auto* shield = Make<PetShieldActiveAbility>("PetShieldActiveAbility");
    const float first = BalanceSettings::current().INITIAL_SHIELD_APPEAR_TIME;
    shield->Set(4.0f);
    Seconds(first - 0.1f);
    EXPECT_TRUE(icons.empty());
    Seconds(0.2f);
    const std::vector<std::string> up = {"+BubbleShield"};
    EXPECT_EQ(icons, up);
    EXPECT_TRUE(PlayerController::_petShieldActive);

    Seconds(30.0f);
    EXPECT_EQ(icons, up) << "a shield waits for its hit";
    // Stands in for a hit: the shield is taken off and its use announced. The 4 s cooldown counts
    // from here, not from when the shield appeared, so 3.9 s later the history holds only + and -,
    // and 0.2 s more brings the second +.
    player->RemovePetShield();
    PlayerController::petShieldUsed.Raise();
    Seconds(3.9f);
    EXPECT_EQ(icons.size(), 2u);
    EXPECT_FALSE(PlayerController::_petShieldActive);
    Seconds(0.2f);
    const std::vector<std::string> again = {"+BubbleShield", "-BubbleShield", "+BubbleShield"};
    EXPECT_EQ(icons, again);
    EXPECT_TRUE(PlayerController::_petShieldActive);
}

// Adds props for the destroyer to shoot and calls its contact handler directly, so a test sets the
// moment of a contact.
class PropDestroyerTest : public EquipmentTest {
protected:
    // A prop tagged "Death" with a Destructible, at x.
    Destructible* Prop(float x) {
        engine::GameObject* go = engine::GameObject::Create("Prop");
        go->tag = "Death";
        go->SetLayer(RunLayers::HAZARDS);
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        return go->AddComponent<Destructible>();
    }
    DestroyPropsActiveAbility* Destroyer(float chance) {
        auto* d = Make<DestroyPropsActiveAbility>("DestroyPropsActiveAbility");
        d->Set(chance);
        return d;
    }
    static void Touch(DestroyPropsActiveAbility* d, Destructible* prop) {
        d->OnContact(prop->gameObject()->GetComponent<engine::Collider2D>());
    }
};

TEST_F(PropDestroyerTest, ItMakesItsCheckingCircleAndShootsAtMostOncePerSecondOnItsSeededChance) {
    DestroyPropsActiveAbility* d = Destroyer(1.0f);
    engine::GameObject* checker = engine::GameObject::Find("DestroyPropsActiveAbility/DestroyPropsActiveAbility_CheckingCollider");
    ASSERT_NE(checker, nullptr);
    auto* circle = checker->GetComponent<engine::CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->radius(), 4.0f);
    EXPECT_TRUE(circle->isTrigger());

    Step();
    // Held through Ref because the props may be destroyed during the frames; Get then gives null,
    // where a plain pointer would dangle.
    engine::Ref<Destructible> first(Prop(3));
    engine::Ref<Destructible> second(Prop(3.5f));
    Touch(d, first.Get());
    Touch(d, second.Get());
    Step(2);
    EXPECT_FALSE(first.Get()) << "shot without a projectile: it explodes at once";
    ASSERT_TRUE(second.Get()) << "inside the 1 s cooldown";
    Seconds(1.1f);
    Touch(d, second.Get());
    Step(2);
    EXPECT_FALSE(second.Get());

    // Seeded: the same seed decides the same contacts.
    engine::Destroy(d->gameObject());
    Step();
    auto shotsUnder = [&](int seed) {
        // Reseeding the shared generator first makes the draws start from the same point, so two
        // runs with the same calls in the same order give the same list.
        engine::Random::InitState(seed);
        DestroyPropsActiveAbility* half = Destroyer(0.5f);
        std::vector<bool> out;
        for (int i = 0; i < 12; ++i) {
            // Longer than the cooldown, so only the chance decides whether this round's prop is
            // shot.
            Seconds(1.1f);
            engine::Ref<Destructible> prop(Prop(2));
            Touch(half, prop.Get());
            Step(2);
            out.push_back(!prop.Get());
            if (prop.Get()) engine::Destroy(prop->gameObject());
        }
        engine::Destroy(half->gameObject());
        return out;
    };
    const std::vector<bool> once = shotsUnder(11);
    EXPECT_EQ(shotsUnder(11), once);
    // Both outcomes must occur in the 12 rounds; a chance stuck at yes or no would also repeat
    // perfectly.
    EXPECT_NE(std::count(once.begin(), once.end(), true), 0);
    EXPECT_NE(std::count(once.begin(), once.end(), false), 0);
}

TEST_F(PropDestroyerTest, AShotWhoseTargetIsGoneStillLandsAndHidesItsIcon) {
    WriteResource("Prefabs/Shot.json", R"({"root": {"id": 1, "name": "Shot", "components": []}})");
    PlayerController* player = MakePlayer();
    player->speed = 10;
    DestroyPropsActiveAbility* d = Destroyer(0.0f);
    d->_projectilePrefab = engine::Resources::Load<engine::GameObject>("Prefabs/Shot");
    Destructible* prop = Prop(15); // 1 s of flight at 10 × 1.5 units per second
    d->LaunchProjectile(prop);
    Step();
    EXPECT_NE(engine::GameObject::Find("Shot(Clone)"), nullptr);
    engine::Destroy(prop->gameObject());
    // The target went while the shot was in the air. 1.2 s is past the 1 s flight, so the shot has
    // to land, be removed and take its icon away without the prop.
    Seconds(1.2f);
    EXPECT_EQ(engine::GameObject::Find("Shot(Clone)"), nullptr);
    const std::vector<std::string> expected = {"+PropDestroy", "-PropDestroy"};
    EXPECT_EQ(icons, expected);
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "")) << Errors();
}

class BuffIconTest : public EquipmentTest {
protected:
    // Builds a bar with the icon below it, and below the icon an image and a track with its fill.
    // The icon's object is returned inactive; Show switches it on.
    BuffIcon* MakeIcon() {
        engine::GameObject* bar = engine::GameObject::Create("Bar");
        bar->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 40});
        engine::GameObject* go = engine::GameObject::Create("Icon");
        go->SetActive(false);
        go->AddComponent<engine::RectTransform>();
        go->transform()->SetParent(bar->transform(), false);
        auto* icon = go->AddComponent<BuffIcon>();
        engine::GameObject* image = engine::GameObject::Create("Image");
        image->transform()->SetParent(go->transform(), false);
        icon->_image = image;
        engine::GameObject* track = engine::GameObject::Create("Track");
        auto* trackRect = track->AddComponent<engine::RectTransform>();
        trackRect->SetSizeDelta({40, 4});
        track->transform()->SetParent(go->transform(), false);
        engine::GameObject* fill = engine::GameObject::Create("Fill");
        auto* fillRect = fill->AddComponent<engine::RectTransform>();
        fill->transform()->SetParent(track->transform(), false);
        fillRect->SetAnchors({0, 0}, {0, 1});
        icon->_fillTransform = fillRect;
        return icon;
    }
};

TEST_F(BuffIconTest, AnIconCountsDownBlinksInItsLastSecondsFillsItsShareAndRestartsWhenReAdded) {
    BuffIcon* icon = MakeIcon();
    icon->Show(10.0f);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    Seconds(5.0f);
    EXPECT_NEAR(icon->duration(), 5.0f, 0.05f);
    EXPECT_NEAR(icon->_fillTransform->rect().width, 20.0f, 0.5f) << "half the track";
    EXPECT_FALSE(icon->isBlinking());
    Seconds(2.5f);
    EXPECT_TRUE(icon->isBlinking()) << "within its last 3 s";
    int toggles = 0;
    bool was = icon->_image->activeSelf();
    // 50 frames of 0.02 s make 1 s, in which a switch every 0.1 s gives about 10 changes; 8 leaves
    // room for where the frames fall.
    for (int i = 0; i < 50; ++i) {
        Step(1, 0.02);
        toggles += icon->_image->activeSelf() != was;
        was = icon->_image->activeSelf();
    }
    EXPECT_GE(toggles, 8) << "every 0.1 s";

    // Re-added while blinking: a fresh countdown, steady again.
    icon->Show(6.0f);
    // The new time replaces the 1.5 s left. Of the 6 s, 3.5 remain after 2.5 s, still steady; 1 s
    // more leaves 2.5, within the last 3, and blinking starts again.
    EXPECT_FALSE(icon->isBlinking());
    EXPECT_TRUE(icon->_image->activeSelf());
    Seconds(2.5f);
    EXPECT_FALSE(icon->isBlinking());
    Seconds(1.0f);
    EXPECT_TRUE(icon->isBlinking());
    Seconds(3.0f);
    EXPECT_FALSE(icon->gameObject()->activeSelf()) << "hidden at 0";
}

TEST_F(EquipmentTest, ABarShowsOnlyPairedKindsAndMovesTheNewestIconLast) {
    engine::GameObject* go = engine::GameObject::Create("BuffBar");
    go->SetActive(false);
    auto* bar = go->AddComponent<BuffBar>();
    for (PowerUP p : {PowerUP::Magnet, PowerUP::Bike}) {
        engine::GameObject* icon = engine::GameObject::Create(std::string(engine::EnumName(p)));
        icon->transform()->SetParent(go->transform(), false);
        bar->_buffDatas.push_back({p, icon->AddComponent<BuffIcon>()});
    }
    // The pairs are filled in while the bar is inactive; activation then switches their icons off.
    go->SetActive(true);
    EXPECT_FALSE(bar->_buffDatas[0].buffIcon->gameObject()->activeSelf()) << "children start off";
    BuffBar::Show(PowerUP::Bike, 5);
    BuffBar::Show(PowerUP::Magnet, 5);
    BuffBar::Show(PowerUP::Jet, 5); // no pair: nothing, no error
    // Magnet was created first, at child index 0; shown after Bike, it moves to index 1.
    EXPECT_EQ(go->transform()->GetChild(1)->gameObject()->name, "Magnet");
    EXPECT_TRUE(bar->_buffDatas[1].buffIcon->gameObject()->activeSelf());
    BuffBar::Hide(PowerUP::Bike);
    EXPECT_FALSE(bar->_buffDatas[1].buffIcon->gameObject()->activeSelf());
    go->SetActive(false);
    // The handler is static, so the bar empties it when disabled; otherwise a later Show would
    // reach a bar that is switched off.
    EXPECT_FALSE(BuffBar::OnAddBuff) << "a disabled bar takes nothing";
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "")) << Errors();
}

TEST_F(EquipmentTest, AMagnetBoostLastsOneRunAndTheNextRunsMagnetHasTheBaseDuration) {
    Abilities::abilityTargets.SetMagnet(true, 8.0f); // the magnet ability at game start
    EXPECT_EQ(Magnet::duration, 8.0f);
    EXPECT_TRUE(Magnet::boostedMagnet);
    // The magnet's values are static and outlive a run, so the character coming up has to put the
    // base duration back and clear the boost.
    MakePlayer(); // the next run's character comes up
    Step();
    EXPECT_EQ(Magnet::duration, Magnet::BASE_DURATION);
    EXPECT_FALSE(Magnet::boostedMagnet);
}

TEST(Smoothing, ASpeedLimitCapsTheChangeAndAnOvershootLandsOnTheTargetAtRest) {
    float v = 0;
    // The gap is 100, but a limit of 4 with a smoothing time of 0.5 lets the step aim no further
    // than 4 × 0.5 = 2 units ahead, so x lies between 0 and 2. Leaving the limit out gives a
    // larger step from the same start.
    const float x = SmoothDamp(0.0f, 100.0f, v, 0.5f, 0.02f, 4.0f);
    EXPECT_GT(x, 0.0f);
    EXPECT_LE(x, 4.0f * 0.5f) << "at most maxSpeed × smoothing time aimed for";
    float unlimitedV = 0;
    EXPECT_GT(SmoothDamp(0.0f, 100.0f, unlimitedV, 0.5f, 0.02f), x);
    // A big step past the target: it lands there with velocity 0.
    v = 50;
    // 50 units per second for 1 s would carry far past a target 0.1 away. The result is cut to
    // exactly 10 and v to 0, so a next call does not start with leftover speed.
    EXPECT_EQ(SmoothDamp(9.9f, 10.0f, v, 0.1f, 1.0f, 1000.0f), 10.0f);
    EXPECT_EQ(v, 0.0f);
}

TEST_F(EquipmentTest, ThePetStaysWithinItsLimitAndHoldsStillWhileTheGameIsPaused) {
    engine::GameObject* target = engine::GameObject::Create("Target");
    auto* pet = Make<PetSmoothFollow>("Pet");
    pet->_targetTransform = target->transform();
    pet->_targetOffset = {-2, 1};
    pet->maxXDistance = 2;
    target->transform()->SetPosition({50, 0, 0});
    pet->Follow(0.02f);
    // The pet starts at 0 and wants 50 + (-2) = 48; it may trail that by at most 2, so one call
    // already brings it to 46, however short the frame.
    EXPECT_NEAR(pet->transform()->position().x, 46.0f, 1e-4f) << "the target's x minus offset, less the limit";
    for (int i = 0; i < 200; ++i) {
        target->transform()->SetPosition({50 + i * 0.5f, 0, 0});
        pet->Follow(0.02f);
        EXPECT_LE(std::abs(pet->transform()->position().x - pet->targetPositon().x), 2.0f + 1e-4f);
    }
    Tolvane::GameManager::isGamePaused = true;
    const engine::Vector3 before = pet->transform()->position();
    target->transform()->SetPosition({0, 0, 0});
    // Plain frames instead of a direct Follow call, so that the pet's own update meets the pause.
    // The target has jumped to 0, so a pet that still followed would move.
    Step(10, 0.02);
    EXPECT_EQ(pet->transform()->position(), before);
    Tolvane::GameManager::isGamePaused = false;
}

TEST_F(EquipmentTest, AnApplierSwapsItsModelAtZeroAndScaleOneAndAShowOnlyOneAppliesNoAbilities) {
    WriteResource("Models/A.json", R"({"root": {"id": 1, "name": "A", "transform": {"position": [3, 3, 0], "scale": [2, 2, 2]},
        "components": []}})");
    WriteResource("Models/B.json", R"({"root": {"id": 1, "name": "B", "components": []}})");
    // Model A's offset of 3 and scale of 2 would show if the applier kept them, and coinDoubler
    // gives this record an ability that _prefabOnly has to hold back.
    EquippableRecord("PetData", 0, R"("prefab": {"asset": "Models/A"}, "coinDoubler": true)", "PetData_0");
    EquippableRecord("PetData", 1, R"("prefab": {"asset": "Models/B"})");
    engine::GameObject* go = engine::GameObject::Create("PetApplier");
    go->SetActive(false);
    auto* applier = go->AddComponent<PetDataApplier>();
    engine::GameObject* parent = engine::GameObject::Create("Model");
    parent->transform()->SetParent(go->transform(), false);
    engine::GameObject* holder = engine::GameObject::Create("Abilities");
    holder->transform()->SetParent(go->transform(), false);
    applier->_prefabParent = parent->transform();
    applier->_abilityHolder = holder;
    applier->_prefabOnly = true;
    go->SetActive(true);
    ASSERT_NE(applier->prefabInstance(), nullptr);
    EXPECT_EQ(applier->prefabInstance()->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(applier->prefabInstance()->transform()->localScale(), engine::Vector3(1, 1, 1));

    Tolvane::GameManager::gameStarted.Raise();
    Step();
    EXPECT_EQ(holder->transform()->childCount(), 0) << "a show-only applier starts no ability cycles";

    auto* other = EquippableManager::QueryDatabase(EquippableType::Pet, [](const BaseEquippableData& d) { return d.id == 1; });
    // Unlocked first, then selected. The frame that follows lets the swap finish, so that a single
    // child, the new model, is left under the parent.
    other->Unlock();
    other->SetSelected();
    Step();
    EXPECT_EQ(parent->transform()->childCount(), 1) << "the old model is gone";
    EXPECT_EQ(applier->currentData(), other);
    EXPECT_EQ(applier->prefabInstance()->name, "B(Clone)");
}

} // namespace
