/*
 * Checks the run abilities first as plain objects: the bonus of a level, the text shown for it,
 * the level bounds and the upgrade prices. It then checks the registry, which builds an ability
 * from its enum value and keeps the active set in step with the selected and trial equippables.
 * For the effect on a run, ApplyAbility calls the entries of the global abilityTargets table, so a
 * test fills that table with recorders and compares what they wrote. The table belongs to the
 * whole process, and a test that fills it has to empty it again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "progression/abilities/AbilityKinds.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using namespace Quillrun::Abilities;
using engine::LogCapture;
using engine::LogLevel;

class AbilitiesTest : public ProgressionTest {};

// Builds a default-constructed ability at a level and returns it through the base pointer, so that
// different kinds fit in one list. SetLevel clamps the level: At<DashBoostAbility>(7) comes back
// at level 5. The two ink kinds take their end values in the constructor, so the tests build those
// by hand.
template <class K> std::unique_ptr<AbilityBase> At(int level) {
    auto a = std::make_unique<K>();
    a->SetLevel(level);
    return a;
}

TEST_F(AbilitiesTest, BonusAndTextOfEveryKindAtTheEndsAndWhereHalvesRound) {
    struct Case {
        std::unique_ptr<AbilityBase> ability;
        float bonus;
        const char* text;
    };
    std::vector<Case> cases;
    // Case owns its ability through a unique_ptr, which can be moved into the list but not copied.
    const auto add = [&](std::unique_ptr<AbilityBase> a, float bonus, const char* text) {
        cases.push_back({std::move(a), bonus, text});
    };
    // The text shows the inverse of the bonus: 1 / 0.9 gives 111% and 1 / 0.5 gives 200%, so a
    // falling bonus reads as a rising percentage.
    add(At<SlopeClimbAbility>(0), 0.9f, "111%");
    add(At<SlopeClimbAbility>(5), 0.5f, "200%");
    // Five equal steps lead from 6 to 10, each of 0.8, which puts level 1 at 6.8.
    add(At<FatBoostAbility>(0), 6, "6s");
    add(At<FatBoostAbility>(1), 6.8f, "6.8s");
    add(At<FatBoostAbility>(5), 10, "10s");
    add(At<MagnetBoostAbility>(0), 6, "6s");
    add(At<MagnetBoostAbility>(5), 10, "10s");
    add(At<DashBoostAbility>(0), 200, "200m");
    add(At<DashBoostAbility>(5), 400, "400m");
    // Bonus and text carry two different values here. The bonus climbs by 0.8 a level from 6, the
    // multiplier in the text by 0.25 from 2, so level 3 pairs 8.4 with 2.75.
    add(At<CoinDoubleAbility>(0), 6, "x2");
    add(At<CoinDoubleAbility>(1), 6.8f, "x2.3"); // 2.25: the half rounds away from zero
    add(At<CoinDoubleAbility>(3), 8.4f, "x2.8"); // 2.75
    add(At<CoinDoubleAbility>(5), 10, "x3.3"); // 3.25
    // The percentage is half the bonus: 300 reads as 150% and 800 as 400%.
    add(At<DeathBoostAbility>(0), 300, "150%");
    add(At<DeathBoostAbility>(5), 800, "400%");
    add(At<PropDestroyAbility>(0), 0.1f, "10%");
    add(At<PropDestroyAbility>(1), 0.16f, "16%");
    add(At<PropDestroyAbility>(5), 0.4f, "40%");
    // This bonus falls as the level rises, by 8 a level.
    add(At<ShieldAbility>(0), 100, "100s");
    add(At<ShieldAbility>(5), 60, "60s");
    add(At<BikeBoostAbility>(0), 1, "+ 1s");
    add(At<BikeBoostAbility>(1), 2.8f, "+ 2.8s");
    add(At<BikeBoostAbility>(5), 10, "+ 10s");
    add(At<FreeReviveAbility>(0), 0, "0 lives");
    add(At<FreeReviveAbility>(1), 1, "1 life");
    add(At<FreeReviveAbility>(3), 3, "3 lives");
    add(At<BlackholeBoostAbility>(0), 400, "400m");
    add(At<BlackholeBoostAbility>(5), 800, "800m");
    // Left at level 0, where the bonus is the first constructor argument; the next one goes to
    // level 5 and reaches the second.
    auto maxInk = std::make_unique<MaxInkBoostAbility>(1.0f, 1.5f);
    add(std::move(maxInk), 1.0f, "100%");
    auto maxInk5 = std::make_unique<MaxInkBoostAbility>(1.0f, 1.5f);
    maxInk5->SetLevel(5);
    add(std::move(maxInk5), 1.5f, "150%");
    // One level is a fifth of the way from 1.25 to 2.0, so 1.25 + 0.15 = 1.4.
    auto regen = std::make_unique<InkRegenBoostAbility>(1.25f, 2.0f);
    regen->SetLevel(1);
    add(std::move(regen), 1.4f, "140%");
    // With equal ends the bonus is 1.5 whatever level is asked for.
    auto fixed = std::make_unique<InkRegenBoostAbility>(1.5f, 1.5f);
    fixed->SetLevel(3);
    add(std::move(fixed), 1.5f, "150%");
    for (const Case& c : cases) {
        const std::string what = c.ability->displayName() + " level " + std::to_string(c.ability->currentLevel());
        // The bonus gets a tolerance because float steps such as 0.8 are not exact; the text has
        // to match to the letter.
        EXPECT_NEAR(c.ability->GetCurrentBonus(), c.bonus, 1e-4f) << what;
        EXPECT_EQ(c.ability->GetBonusDescription(), c.text) << what;
    }
}

TEST_F(AbilitiesTest, LevelsClampAndPricesRise) {
    auto plain = At<DashBoostAbility>(7);
    EXPECT_EQ(plain->currentLevel(), 5);
    EXPECT_TRUE(plain->isMaxLevel());
    plain->SetLevel(-1);
    EXPECT_EQ(plain->currentLevel(), 0);
    std::vector<int> prices;
    // The price at a level is what the step to the next one costs, so the loop ends below the top
    // level 5. The increases themselves grow: 500, 1000, 1500, 2000.
    for (int level = 0; level < 5; ++level) {
        plain->SetLevel(level);
        prices.push_back(plain->upgradeCost());
    }
    EXPECT_EQ(prices, (std::vector<int>{500, 1000, 2000, 3500, 5500}));
    auto revive = At<FreeReviveAbility>(0);
    std::vector<int> revivePrices;
    // This kind tops out at level 3 and so has three prices, rising by 3000 and then by 6000.
    for (int level = 0; level < 3; ++level) {
        revive->SetLevel(level);
        revivePrices.push_back(revive->upgradeCost());
    }
    EXPECT_EQ(revivePrices, (std::vector<int>{2000, 5000, 11000}));
    revive->SetLevel(9);
    EXPECT_EQ(revive->currentLevel(), 3);
    EXPECT_FLOAT_EQ(AbilityBase::LinearRisingValue(3, 0, 7), 21);

    // Equal ends leave level 0 as the top level. Progress would then be 0 / 0, so it is taken as
    // 1, and the ability counts as maxed from the start.
    MaxInkBoostAbility equal(1.5f, 1.5f);
    EXPECT_EQ(equal.maxLevel(), 0);
    EXPECT_FLOAT_EQ(equal.normalizedLevelProgress(), 1);
    EXPECT_TRUE(equal.isMaxLevel());
    EXPECT_FLOAT_EQ(equal.GetCurrentBonus(), 1.5f);
}

TEST_F(AbilitiesTest, TheRegistryMakesEveryKindAndIconsComeFromTheAtlas) {
    // Just this one icon is written, so FatBoostAbility finds its sprite below while
    // DashBoostAbility has to fall back.
    WriteResource("Images/AbilityIconAtlas/Icon_FatBoost.json",
                  R"({"type": "engine.Sprite", "fields": {"shape": "Circle", "width": 8, "height": 8}})");
    for (int a = 0; a < ABILITY_COUNT; ++a) {
        auto made = AbilityManager::GetNewAbilityInstance(static_cast<Ability>(a));
        ASSERT_NE(made, nullptr) << a;
        // Catches a registry entry that builds the wrong class, which the null check alone would
        // let through.
        EXPECT_EQ(made->type(), static_cast<Ability>(a));
    }
    EXPECT_EQ(AbilityManager::GetNewAbilityInstance(static_cast<Ability>(13)), nullptr);
    FatBoostAbility fat;
    ASSERT_NE(fat.displayIcon(), nullptr);
    EXPECT_EQ(fat.displayIcon()->name, "Icon_FatBoost");
    DashBoostAbility dash;
    engine::Sprite* white = dash.displayIcon();
    ASSERT_NE(white, nullptr) << "an icon the atlas lacks is a white square";
    EXPECT_EQ(white->texture()->width(), 2);
    // Pixel (1, 1) is the corner of the 2 by 2 texture farthest from the origin.
    EXPECT_EQ(white->texture()->GetPixel(1, 1), engine::Color::white());
}

TEST_F(AbilitiesTest, TheActiveRegistryFollowsEverySelectionChange) {
    Defaults();
    Record("CharacterData", 1, R"("fatBoost": true, "dashBoost": true)");
    // Pet 0 is in use without any selection, so its ability is already active at the first check
    // below.
    Record("PetData", 0, R"("destroyPropChance": true)");
    Record("PetData", 1, R"("bubbleShield": true, "freeRevive": true)");
    Record("InkPetData", 1, R"("maxLvlInkRegenMultiplier": 2)");
    // Copies the keys in the dictionary's own order, so the comparisons below check the order as
    // well as the members.
    const auto active = [] {
        std::vector<Ability> out;
        for (const auto& [a, ability] : AbilityManager::activeAbilityDictionary()) out.push_back(a);
        return out;
    };
    EXPECT_EQ(active(), std::vector<Ability>{Ability::PropDestroy});
    EXPECT_TRUE(AbilityManager::IsAbilityActive(Ability::PropDestroy));
    // The character is unlocked and then selected, whereas pet 1 goes on trial without an unlock.
    // The trial takes the place of pet 0 and leaves the character alone.
    BaseEquippableDatabase<CharacterData>::GetData(1)->Unlock();
    BaseEquippableDatabase<CharacterData>::GetData(1)->SetSelected();
    BaseEquippableDatabase<PetData>::GetData(1)->SetTrial();
    EXPECT_EQ(active(), (std::vector<Ability>{Ability::FatBoost, Ability::DashBoost, Ability::BubbleShield,
                                              Ability::FreeRevive}));
    EXPECT_FALSE(AbilityManager::IsAbilityActive(Ability::PropDestroy)) << "the former pet's ability is gone";
    BaseEquippableDatabase<InkPetData>::GetData(1)->SetTrial();
    EXPECT_TRUE(AbilityManager::IsAbilityActive(Ability::InkRegenBoost));
    EquippableTrialManager::Init();
    // With the trial gone the selected pet 0 counts again, and the registry has to follow without
    // being asked to refresh.
    PetManager::instance()->ClearCurrentTrial();
    EXPECT_TRUE(AbilityManager::IsAbilityActive(Ability::PropDestroy));
    EXPECT_TRUE(AbilityManager::IsAbilityActive(Ability::FatBoost)) << "the character's abilities stay";
}

// A table that writes down what the abilities put into the run.
std::vector<std::string> written;
// The recorders capture nothing and reach the list through this function. Entries pile up in call
// order, so a test clears the list before it compares.
void Note(std::string text) { written.push_back(std::move(text)); }

TEST_F(AbilitiesTest, WhatEachKindWritesIntoTheRunAtGameStart) {
    written.clear();
    // A reference, so the assignments below change the live table that ApplyAbility uses.
    AbilityTargetTable& t = abilityTargets;
    // The format rounds to three decimals and keeps float noise out of the comparison.
    t.UpdateClimbSpeed = [](float f) { Note(engine::Format("climb {0:0.###}", f)); };
    t.SetTinyDashDistance = [](float d) { Note(engine::Format("dash {0}", d)); };
    t.SetDeathBoost = [](int n, float f) { Note(engine::Format("death {0} {1}", n, f)); };
    t.SetVehicleBonusDuration = [](float s) { Note(engine::Format("vehicle {0:0.#}", s)); };
    t.AddFreeRevives = [](int n) { Note(engine::Format("revives +{0}", n)); };
    t.SetMagnet = [](bool boosted, float d) { Note(engine::Format("magnet {0} {1:0.#}", boosted, d)); };
    t.SetMaxInkMultiplier = [](float f) { Note(engine::Format("max ink {0}", f)); };
    t.SetInkRegenMultiplier = [](float f) { Note(engine::Format("regen {0}", f)); };
    t.AttachFatBoost = [](engine::GameObject& o, FatBoostAbility& a) {
        Note(engine::Format("fat on {0} {1:0.#}", o.name, a.GetCurrentBonus()));
    };
    t.AttachCoinDoubler = [](engine::GameObject& o, float d, float c, float m) {
        Note(engine::Format("doubler on {0} {1:0.#} {2} {3}", o.name, d, c, m));
    };
    t.AttachPetShield = [](engine::GameObject& o, float s) { Note(engine::Format("shield on {0} {1}", o.name, s)); };
    t.AttachPropDestroyer = [](engine::GameObject& o, float c) {
        Note(engine::Format("props on {0} {1:0.##}", o.name, c));
    };
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    struct Case {
        std::unique_ptr<AbilityBase> ability;
        const char* writes;
    };
    std::vector<Case> cases;
    // The three factors fit 1 + 0.3 * (1 / bonus - 1). Level 0 has bonus 0.9 and gives 1 + 0.3 *
    // 0.111 = 1.033; level 5 has bonus 0.5 and gives 1 + 0.3 * 1 = 1.3.
    cases.push_back({At<SlopeClimbAbility>(0), "climb 1.033"});
    cases.push_back({At<SlopeClimbAbility>(3), "climb 1.155"});
    cases.push_back({At<SlopeClimbAbility>(5), "climb 1.3"});
    cases.push_back({At<FatBoostAbility>(2), "fat on Holder 7.6"});
    cases.push_back({At<MagnetBoostAbility>(0), "magnet True 6"});
    cases.push_back({At<DashBoostAbility>(1), "dash 240"});
    // The run receives the exact multiplier 2.75, although the text of the same level shows x2.8.
    cases.push_back({At<CoinDoubleAbility>(3), "doubler on Holder 8.4 40 2.75"});
    cases.push_back({At<DeathBoostAbility>(2), "death 1 500"});
    cases.push_back({At<PropDestroyAbility>(5), "props on Holder 0.4"});
    cases.push_back({At<ShieldAbility>(1), "shield on Holder 92"});
    cases.push_back({At<BikeBoostAbility>(2), "vehicle 4.6"});
    // Level 0 still makes the call, with nothing to add.
    cases.push_back({At<FreeReviveAbility>(0), "revives +0"});
    cases.push_back({At<FreeReviveAbility>(2), "revives +2"});
    cases.push_back({std::make_unique<MaxInkBoostAbility>(1.0f, 1.5f), "max ink 1"});
    cases.push_back({std::make_unique<InkRegenBoostAbility>(2.0f, 2.0f), "regen 2"});
    for (Case& c : cases) {
        // Cleared for each case, and the whole list is compared, so an ability that writes twice
        // or through a wrong entry fails.
        written.clear();
        c.ability->ApplyAbility(*holder);
        EXPECT_EQ(written, std::vector<std::string>{c.writes}) << c.ability->displayName();
    }

    LogCapture log;
    written.clear();
    BlackholeBoostAbility blackhole;
    blackhole.ApplyAbility(*holder);
    EXPECT_TRUE(written.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "BlackholeBoostAbility:ApplyAbility - not implemented"));

    // Empties the table, which also keeps the recorders out of later tests. An ability has to test
    // its entry before calling it, since an empty one must be passed over quietly.
    abilityTargets = {};
    written.clear();
    At<DashBoostAbility>(1)->ApplyAbility(*holder);
    EXPECT_TRUE(written.empty()) << "an empty entry: nothing of the run is there to write to";
}

// A run-time component found under the holder (also switched off) is reused and switched on.
class HolderProbe : public engine::Script {};

TEST_F(AbilitiesTest, RunTimeComponentsAreFoundOrAddedUnderTheHolder) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    HolderProbe* made = AbilityBase::AddAbilityBehaviourToGameObject<HolderProbe>(*holder);
    ASSERT_NE(made, nullptr);
    // The component sits on a child object, not on the holder itself, so switching it off below
    // leaves the holder active.
    EXPECT_EQ(made->transform()->parent(), holder->transform());
    made->gameObject()->SetActive(false);
    // The search has to include inactive objects; otherwise a second probe would be added beside
    // the first.
    EXPECT_EQ(AbilityBase::AddAbilityBehaviourToGameObject<HolderProbe>(*holder), made);
    EXPECT_TRUE(made->gameObject()->activeSelf());
}

} // namespace
