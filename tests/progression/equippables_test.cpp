/*
 * Follows equippable records from their upgrade order and prices through ownership, selection and
 * trials to the items that grant them. Most tests use small records written by the first fixture,
 * while the last one reads the game's own assets. Owned ids and levels live in GameSave, the
 * selection and the new markers in PlayerPrefs, and static managers cache part of this, so tests
 * relaunch, raise an event or reset the managers when they need a fresh reading. A record's single
 * level is shared out over its abilities in upgrade order, which the price checks step through.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "economy/Item.h"
#include "engine/math/Random.h"
#include "progression/equippables/EquippableItem.h"
#include "services/game/GameManager.h"
#include "services/save/GameSaveSync.h"
#include "tests/economy/EconomyFixture.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Quillrun::Abilities::Ability;
using Tolvane::GameSave;

// Keeps order and repeats, since an upgrade order names an ability once for each level it
// receives.
std::vector<Ability> Types(const std::vector<BaseEquippableData::AbilityPtr>& list) {
    std::vector<Ability> out;
    for (const auto& a : list) out.push_back(a->type());
    return out;
}

// Holds a few records of each kind, chosen for their abilities and ranks. The tests also use
// records with id 0, which are free and therefore owned from the start; the ones added in SetUp
// have to be unlocked first.
class EquippablesTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        Defaults();
        Record("CharacterData", 1, R"("slopeClimbing": true, "fatBoost": true, "magnetBoost": true, "dashBoost": true)");
        // The last argument is the rank: 3 is S, 4 is SS and 1 lies below both. The trial test
        // relies on characters 2, 3 and 4 having just these ranks.
        Record("CharacterData", 2, R"("magnetBoost": true)", 1, 3);
        Record("CharacterData", 3, "", 2, 4);
        Record("CharacterData", 4, "", 1, 1);
        Record("PetData", 1, R"("coinDoubler": true, "freeRevive": true)");
        // Both ends of the ink pair are equal here, which makes a fixed bonus. Record 2 gives only
        // one end of each of its two pairs, and that is enough for both abilities to be present.
        Record("InkPetData", 1, R"("baseMaxInkMultiplier": 1.5, "maxLvlInkMultiplier": 1.5)");
        Record("InkPetData", 2, R"("maxLvlInkMultiplier": 1.5, "baseInkRegenMultiplier": 0.5)");
        Record("MountData", 1);
    }
    // These go to the database of the concrete type, so a test gets the derived record without a
    // cast.
    static CharacterData* Character(int id) { return BaseEquippableDatabase<CharacterData>::GetData(id); }
    static PetData* Pet(int id) { return BaseEquippableDatabase<PetData>::GetData(id); }
    static InkPetData* InkPet(int id) { return BaseEquippableDatabase<InkPetData>::GetData(id); }
    static MountData* Mount(int id) { return BaseEquippableDatabase<MountData>::GetData(id); }

    // Next price at every record level from 0 up to the highest.
    static std::vector<int> Prices(BaseEquippableData& r) {
        std::vector<int> out;
        const int highest = r.GetMaxAbilityLevel();
        for (int level = 0; level <= highest; ++level) {
            // The level is stored first and the abilities are brought in line with it before the
            // price is read. The record is left at its highest level, so a caller must set the
            // level again before looking at its abilities.
            r.currentLevel(level);
            r.UpdateAbilityLevels();
            out.push_back(r.upgradeCost());
        }
        return out;
    }
};

TEST_F(EquippablesTest, UpgradeOrdersHighestLevelsAndPricesOfTheWorkedExamples) {
    CharacterData& all = *Character(1);
    const std::vector<Ability> cycle = {Ability::SlopeClimbingBonus, Ability::FatBoost, Ability::MagnetBoost,
                                        Ability::DashBoost};
    std::vector<Ability> expected;
    // Four abilities of five levels each take turns, which makes 5 rounds of 4 and a highest level
    // of 20.
    for (int i = 0; i < 5; ++i) expected.insert(expected.end(), cycle.begin(), cycle.end());
    EXPECT_EQ(Types(all.GetAbilityUpgradeOrder()), expected);
    EXPECT_EQ(all.GetMaxAbilityLevel(), 20);
    // Each ability has its own price ladder, here 500, 1000, 2000, 3500 and 5500 for all four, so
    // every price appears four times in a row. The list has 21 entries for 20 upgrades; the final
    // 0 means nothing is left to buy.
    EXPECT_EQ(Prices(all), (std::vector<int>{500, 500, 500, 500, 1000, 1000, 1000, 1000, 2000, 2000, 2000, 2000, 3500,
                                             3500, 3500, 3500, 5500, 5500, 5500, 5500, 0}));

    PetData& pet = *Pet(1);
    // The two alternate until free revive has its 3 levels after the sixth upgrade; the remaining
    // two upgrades both go to the coin doubler, for 5 + 3 = 8.
    EXPECT_EQ(Types(pet.GetAbilityUpgradeOrder()),
              (std::vector<Ability>{Ability::CoinDoubler, Ability::FreeRevive, Ability::CoinDoubler,
                                    Ability::FreeRevive, Ability::CoinDoubler, Ability::FreeRevive,
                                    Ability::CoinDoubler, Ability::CoinDoubler}));
    EXPECT_EQ(pet.maxPotentialLevel(), 8);
    // Two ladders interleaved: the coin doubler costs 500, 1000, 2000, 3500, 5500 and free revive
    // 2000, 5000, 11000. The price can therefore fall from one level to the next, as from 2000 to
    // 1000.
    EXPECT_EQ(Prices(pet), (std::vector<int>{500, 2000, 1000, 5000, 2000, 11000, 3500, 5500, 0}));
    // Six upgrades give each ability three levels, which is the top for free revive but not for
    // the coin doubler. Prices left the pet at level 8, so the level has to be set again here.
    pet.currentLevel(6);
    pet.UpdateAbilityLevels();
    EXPECT_EQ(pet.GetAbility(Ability::FreeRevive)->currentLevel(), 3);
    EXPECT_TRUE(pet.GetAbility(Ability::FreeRevive)->isMaxLevel());
    EXPECT_EQ(pet.GetAbility(Ability::CoinDoubler)->currentLevel(), 3);

    // With no abilities the highest level is 0, and a record at level 0 already counts as maxed,
    // with a price of 0.
    for (BaseEquippableData* none : std::vector<BaseEquippableData*>{Mount(1), InkPet(0)}) {
        EXPECT_EQ(none->abilityCount(), 0);
        EXPECT_EQ(none->GetMaxAbilityLevel(), 0);
        EXPECT_TRUE(none->isMaxLevel());
        EXPECT_EQ(none->upgradeCost(), 0);
    }
    // An equal pair other than 1 gives a fixed ability that adds no upgrade.
    InkPetData& fixed = *InkPet(1);
    ASSERT_EQ(fixed.abilityCount(), 1);
    // The ability is listed and pays its bonus of 1.5 at level 0, yet has no levels of its own to
    // add to the record's highest.
    EXPECT_EQ(fixed.activeAbilities()[0]->maxLevel(), 0);
    EXPECT_EQ(fixed.GetMaxAbilityLevel(), 0);
    EXPECT_FLOAT_EQ(fixed.activeAbilities()[0]->GetCurrentBonus(), 1.5f);
    EXPECT_EQ(Types(InkPet(2)->activeAbilities()), (std::vector<Ability>{Ability::MaxInkBoost, Ability::InkRegenBoost}));
}

TEST_F(EquippablesTest, StoredLevelsOutsideTheRangeReadClamped) {
    CharacterData& all = *Character(1);
    struct Case {
        int stored, reads;
    };
    // Character 1 runs from 0 to 20, so the cases lie above, below and inside the range.
    for (const Case c : {Case{25, 20}, Case{-3, 0}, Case{7, 7}}) {
        // Written straight into the save, past the record, which is how a number outside the range
        // gets there.
        GameSave::SetIntDictionary("character_levels", 1, c.stored);
        EXPECT_EQ(all.currentLevel(), c.reads) << c.stored;
    }
    GameSave::SetIntDictionary("character_levels", 1, 25);
    // The step is taken from the clamped reading: 25 reads as 20, and 20 + 1 = 21 is stored, not
    // 26. Reading it back clamps to 20 once more.
    all.LevelUp();
    EXPECT_EQ(GameSave::GetIntDictionary("character_levels").at(1), 21) << "written unclamped";
    EXPECT_EQ(all.currentLevel(), 20);
    EXPECT_TRUE(all.isMaxLevel());
    // Dash boost is last in the cycle of four, so its 5 shows that all 20 levels were handed out.
    EXPECT_EQ(all.GetAbility(Ability::DashBoost)->currentLevel(), 5);
}

TEST_F(EquippablesTest, OwnershipLevelsSelectionAndMarkersAreStoredAndReadBackByANewProcess) {
    EXPECT_TRUE(Character(0)->isOwned()) << "a free record is owned with an empty list";
    // Asking whether a free record is owned writes nothing; it takes the explicit Unlock below to
    // put id 0 on the list.
    EXPECT_FALSE(GameSave::HasKey("owned_characters"));
    Character(0)->Unlock();
    EXPECT_EQ(GameSave::GetIntList("owned_characters"), std::vector<int>{0});
    EXPECT_FALSE(CharacterManager::instance()->hasNewData()) << "no marker for a free record";

    // Another process unlocks, levels and selects; this one reads the files it left.
    InChild([] {
        // Unlocking twice puts the id on the owned list once, as [0,2] shows below, but leaves two
        // new markers. The one SetSelected in this process takes away one of them, so the record
        // is still new after the relaunch.
        Character(2)->Unlock();
        Character(2)->Unlock();
        Character(2)->LevelUp();
        Character(2)->LevelUp();
        Pet(1)->Unlock();
        Character(2)->SetSelected(); // marked twice: still new
        Pet(1)->SetSelected();
    });
    // Without this the checks below could be answered from memory; after it they depend on what
    // the other process wrote.
    Relaunch();

    // The raw text is compared as well as the values, which pins the format players' saves are
    // kept in. In the level dictionary each pair is the id and then the level, so [2,2] is
    // character 2 at level 2.
    EXPECT_NE(SaveText().find(R"("owned_characters": {"type": "int-list", "value": [0,2]})"), std::string::npos)
        << SaveText();
    EXPECT_NE(SaveText().find(R"("character_levels": {"type": "int-int-dictionary", "value": [[2,2]]})"),
              std::string::npos);
    EXPECT_NE(SaveText().find(R"("owned_pets": {"type": "int-list", "value": [1]})"), std::string::npos);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("current_characterdata_id"), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("current_petdata_id"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("new_characterdatas"), "2");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("new_petdatas")) << "the last marker deletes the key";
    EXPECT_EQ(CharacterManager::instance()->selectedDataID(), 2);
    EXPECT_TRUE(Character(2)->isOwned());
    EXPECT_TRUE(Character(2)->isSelected());
    EXPECT_EQ(Character(2)->currentLevel(), 2);
    EXPECT_EQ(Character(2)->GetAbility(Ability::MagnetBoost)->currentLevel(), 2) << "its one ability holds both";
    EXPECT_TRUE(Character(2)->isNew());
    // Selecting removes the second marker too. It was the last one in the list, so the whole key
    // goes, as it did for the pet that was unlocked once and selected once.
    Character(2)->SetSelected();
    EXPECT_FALSE(Character(2)->isNew());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("new_characterdatas"));
    // Ids 0 and 2 are both owned, but the free record is not counted as unlocked, hence 2 here and
    // 1 below.
    EXPECT_EQ(CharacterManager::instance()->ownedCount(), 2);
    EXPECT_EQ(CharacterManager::instance()->unlockedCount(), 1);
}

TEST_F(EquippablesTest, SelectionAndTrialRaiseTwiceWithTheSelectedThenTheActiveRecord) {
    ExpectErrorLog("[DataManager] - Set Selected : data == null.");
    Character(2)->Unlock();
    std::vector<std::pair<EquippableType, int>> raised;
    // A null record is noted as -1, so it would show up in the comparison instead of crashing the
    // listener.
    auto token = EquippableManager::selectedEquippableChanged.Subscribe(
        [&](EquippableType t, BaseEquippableData* r) { raised.emplace_back(t, r ? r->id : -1); });
    Character(3)->SetSelected();
    EXPECT_TRUE(raised.empty()) << "a record not owned is not selected";
    Character(2)->SetSelected();
    // One selection raises twice, first with the earlier choice, 0, and then with the new one, 2.
    // A listener that keeps the last value it gets ends up right.
    EXPECT_EQ(raised, (std::vector<std::pair<EquippableType, int>>{{EquippableType::Character, 0},
                                                                  {EquippableType::Character, 2}}));
    raised.clear();
    // A trial needs no ownership: character 3 was refused by SetSelected above but can be tried.
    // Only the active record changes; the selected one and its stored id stay at 2.
    Character(3)->SetTrial();
    EXPECT_EQ(raised, (std::vector<std::pair<EquippableType, int>>{{EquippableType::Character, 2},
                                                                  {EquippableType::Character, 3}}));
    CharacterManager& m = *CharacterManager::instance();
    EXPECT_EQ(m.activeDataID(), 3);
    EXPECT_EQ(m.selectedDataID(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("current_characterdata_id"), 2);
    EXPECT_EQ(EquippableManager::GetActiveData(EquippableType::Character), Character(3));
    EXPECT_EQ(m.activeDataName(), "CharacterData_3");

    // The declared error comes from the unknown id below only, never from the valid calls.
    EXPECT_FALSE(this->log().Contains(LogLevel::Error, "Set Selected")) << Errors();
    // From here on the name log means this capture and hides the fixture's log(), so the check
    // below sees only what the unknown id produces.
    LogCapture log;
    m.SetSelected(99, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[DataManager] - Set Selected : data == null."));
    EXPECT_EQ(m.activeDataID(), 3) << "an unknown id changes nothing";
}

TEST_F(EquippablesTest, AStoredSelectionWithoutARecordFallsBackToTheDefault) {
    ExpectErrorLog("[EquippableManager] - Unable to get active data ID of type 7");
    // Pet 42 does not exist, as could happen to a stored choice whose record is gone. Reading it
    // must give the free pet with a warning and must not return null.
    engine::PlayerPrefs::SetInt("current_petdata_id", 42);
    // This local hides the fixture's log() for the whole test, so the later check on the fixture's
    // log is written with this->.
    LogCapture log;
    EXPECT_EQ(EquippableManager::GetSelectedData(EquippableType::Pet), Pet(0));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "selected id 42 has no record"));
    EXPECT_EQ(PetManager::instance()->activeData(), Pet(0));

    Mount(1)->Unlock();
    EXPECT_TRUE(EquippableManager::CanRecieveLootbox(EquippableType::Mount));
    EXPECT_TRUE(MountManager::instance()->hasOwnedAll());
    // Mount 0 is free and mount 1 was just unlocked, so nothing is left to draw. The answer is
    // then null, and callers have to check for it.
    EXPECT_EQ(EquippableManager::GetRandomLockedData(EquippableType::Mount), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GetRandomLocked - no record to draw from."));
    EXPECT_FALSE(EquippableManager::CanRecieveLootbox(EquippableType::Character));
    EXPECT_EQ(EquippableManager::GetLootboxPrice(EquippableType::Ink), 2500);
    // The declared error comes from the kind outside the four below only.
    EXPECT_FALSE(this->log().Contains(LogLevel::Error, "Unable to get")) << Errors();
    // The cast makes a kind that has no manager; the call answers -1 and logs an error.
    EXPECT_EQ(EquippableManager::GetActiveDataID(static_cast<EquippableType>(7)), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to get active data ID of type 7"));
}

TEST_F(EquippablesTest, AReplacedGameSaveDropsTheOwnershipCaches) {
    // This first question fills the cache. Without it the next reading would already find the new
    // id, and the test would show nothing about caching.
    EXPECT_FALSE(Character(3)->isOwned());
    GameSave::AddIntList("owned_characters", 3);
    EXPECT_FALSE(Character(3)->isOwned()) << "read once, then served from the cache";
    // Announces that the save was replaced; after it, ownership is read from the save again.
    Tolvane::GameSaveSync::gameSaveUpdated.Raise();
    EXPECT_TRUE(Character(3)->isOwned());
}

TEST_F(EquippablesTest, EquippableItemsUnlockTheirRecordWithOrWithoutARevealPanel) {
    Tolvane::ItemPtr item;
    // The 1 is the amount and the 3 the record's id, as the checks on character 3 below bear out.
    ASSERT_TRUE(Tolvane::Item::TryParse(Tolvane::ItemType::Character, 1, 3, item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type(), Tolvane::ItemType::Character);
    EXPECT_TRUE(item->isObtainable());
    EXPECT_TRUE(item->Obtain());
    EXPECT_TRUE(Character(3)->isOwned()) << "no reveal panel: unlocked all the same";
    EXPECT_EQ(GameSave::GetIntList("owned_characters"), std::vector<int>{3});

    std::vector<std::string> revealed;
    // While this hook is set, unlocking is left to it: it unlocks the record itself and returns
    // true to say that it did.
    Tolvane::EquippableItem::showAndUnlockEquippable = [](BaseEquippableData& r) {
        r.Unlock();
        return true;
    };
    std::string analytics;
    // A lambda can name a static variable without capturing it, so the hook below reaches this
    // test's string and still captures nothing.
    static std::string* sink = nullptr;
    sink = &analytics;
    Tolvane::EquippableItem::rewardEquippableEvent = [](EquippableType t, std::string_view name, std::string_view e) {
        *sink = engine::EnumName(t) + ":" + std::string(name) + ":" + std::string(e);
    };
    // The item kinds do not share names with the record kinds: PetExtra grants an ink pet and
    // Weapon a mount, as the ownership checks below show.
    for (const auto& [kind, id] : std::vector<std::pair<Tolvane::ItemType, int>>{
             {Tolvane::ItemType::Pet, 1}, {Tolvane::ItemType::PetExtra, 2}, {Tolvane::ItemType::Weapon, 1}}) {
        ASSERT_TRUE(Tolvane::Item::TryParse(kind, 1, id, item));
        EXPECT_TRUE(item->Obtain("level_reward"));
    }
    // Both hooks are static and outlive the test, and the second one writes through sink into a
    // local string, so they are cleared before that string goes.
    Tolvane::EquippableItem::showAndUnlockEquippable = nullptr;
    Tolvane::EquippableItem::rewardEquippableEvent = nullptr;
    EXPECT_TRUE(Pet(1)->isOwned());
    EXPECT_TRUE(InkPet(2)->isOwned());
    EXPECT_TRUE(Mount(1)->isOwned());
    // The hook overwrites the string on each call, so only the last of the three grants is left in
    // it.
    EXPECT_EQ(analytics, "Mount:MountData1:level_reward");
}

TEST_F(EquippablesTest, TheTrialOfferFollowsTheSeededGeneratorAndTheSelectedRank) {
    // Character 2 (rank S) is selected: only unowned S or SS characters are offered.
    Character(2)->Unlock();
    // The rank of the selected character is what the character offers are measured against, so the
    // choice has to be made before the loop.
    Character(2)->SetSelected();
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        const int kind = engine::Random::Range(0, 4);
        // Seeding again replays the draw just made, so kind predicts which kind the call below
        // will pick. This holds only while picking the kind is the first draw it takes from the
        // generator.
        engine::Random::InitState(seed);
        BaseEquippableData* offer = EquippableTrialManager::GetTriallableEquippable();
        switch (static_cast<EquippableType>(kind)) {
        // Character 3 is the one candidate: 2 is owned and 4 ranks too low. Two ink pets are open,
        // so for that kind either is accepted.
        case EquippableType::Character: EXPECT_EQ(offer, Character(3)) << seed; break;
        case EquippableType::Pet: EXPECT_EQ(offer, Pet(1)) << seed; break;
        case EquippableType::Ink: EXPECT_TRUE(offer == InkPet(1) || offer == InkPet(2)) << seed; break;
        case EquippableType::Mount: EXPECT_EQ(offer, Mount(1)) << seed; break;
        }
    }
    Mount(1)->Unlock();
    EXPECT_EQ(EquippableTrialManager::GetTriallableEquippable(EquippableType::Mount), nullptr)
        << "every mount owned: no offer, other kinds are not tried";

    // A granted trial lasts the one completed run after it.
    std::vector<int> raised;
    auto token = EquippableManager::selectedEquippableChanged.Subscribe(
        [&](EquippableType, BaseEquippableData* r) { raised.push_back(r->id); });
    EquippableTrialManager::TrialEquippable(Character(3));
    // The selected record comes first and the tried one second, the same order as in the selection
    // test.
    EXPECT_EQ(raised, (std::vector<int>{2, 3}));
    EXPECT_EQ(EquippableManager::GetActiveData(EquippableType::Character), Character(3));
    EXPECT_EQ(EquippableTrialManager::TrialRunsLeft(EquippableType::Character), 1);
    // Starting a run does not use the trial up; completing it does, and the selected character
    // becomes active again.
    Tolvane::GameManager::StartGame();
    EXPECT_EQ(EquippableManager::GetActiveData(EquippableType::Character), Character(3));
    Tolvane::GameManager::CompleteGame();
    EXPECT_EQ(EquippableManager::GetActiveData(EquippableType::Character), Character(2));
    // The end of the trial raises twice as well, and both carry 2 because the selected and the
    // active record are the same again.
    EXPECT_EQ(raised, (std::vector<int>{2, 3, 2, 2}));
    EXPECT_EQ(EquippableTrialManager::TrialRunsLeft(EquippableType::Character), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("current_characterdata_id"), 2);
    EXPECT_FALSE(Character(3)->isOwned());
}

TEST_F(EquippablesTest, ThePlayPressOfferWithoutAPanelCompletesAtOnce) {
    int completed = 0;
    // Nobody listens to uiEnabledEvent yet, so the callback is run straight away and the press on
    // play is not held up.
    EquippableTrialManager::ShowTrialPanel([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EquippableTrialManager::Completion kept;
    // Once there is a listener, it receives the callback and has the duty to run it; until kept()
    // is called the count stays at 1. The variable is declared before the token, so it outlives
    // the subscription that writes to it.
    auto token = EquippableTrialManager::uiEnabledEvent.Subscribe(
        [&](EquippableTrialManager::Completion c) { kept = std::move(c); });
    EquippableTrialManager::ShowTrialPanel([&] { ++completed; });
    EXPECT_EQ(completed, 1) << "the panel calls it when it closes";
    ASSERT_TRUE(kept);
    kept();
    EXPECT_EQ(completed, 2);
}

} // namespace

namespace {

// The shipped records, read from the game's assets.
class ShippedEquippablesTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // Both managers are static and may still hold small records from the tests above, so they
        // are emptied to make the next lookup read the assets.
        Tolvane::SODatabaseManager::ResetForTests();
        EquippableManager::ResetForTests();
    }
    void TearDown() override {
        // Emptied again before the base fixture is taken down, so that no shipped record reaches
        // the tests that follow.
        Tolvane::SODatabaseManager::ResetForTests();
        EquippableManager::ResetForTests();
        EconomyTest::TearDown();
    }
};

TEST_F(ShippedEquippablesTest, EveryRecordsHighestLevelAndFirstPrice) {
    // Opened ahead of the first lookup, because errors while the records load must be in it when
    // it is checked near the end.
    engine::LogCapture log;
    struct Row {
        EquippableType type;
        const char* name;
        int highest, firstPrice;
    };
    // The highest level is the sum of the levels of a record's abilities: Wyrm's 8 is 5 for the
    // coin doubler and 3 for free revive. A highest level of 0 goes with a first price of 0, as
    // there is nothing to buy.
    const Row rows[] = {
        {EquippableType::Character, "Inky", 5, 500},    {EquippableType::Character, "Scout", 10, 500},
        {EquippableType::Character, "Tumble", 10, 500}, {EquippableType::Character, "Sprinter", 15, 500},
        {EquippableType::Character, "Marvel", 20, 500}, {EquippableType::Character, "Ghost", 5, 500},
        {EquippableType::Character, "Legend", 20, 500}, {EquippableType::Pet, "Buddy", 5, 500},
        {EquippableType::Pet, "CoinCat", 5, 500},       {EquippableType::Pet, "Bubbles", 5, 500},
        {EquippableType::Pet, "Phoenix", 8, 500},       {EquippableType::Pet, "Racer", 5, 500},
        {EquippableType::Pet, "Guardian", 13, 500},     {EquippableType::Pet, "Wyrm", 8, 500},
        {EquippableType::Ink, "Drop", 0, 0},            {EquippableType::Ink, "Well", 5, 500},
        {EquippableType::Ink, "Spring", 5, 500},        {EquippableType::Ink, "Fountain", 5, 500},
        {EquippableType::Ink, "Sea", 10, 500},          {EquippableType::Mount, "Board", 0, 0},
        {EquippableType::Mount, "Scooter", 0, 0},       {EquippableType::Mount, "Bike", 0, 0},
        {EquippableType::Mount, "Rocket", 0, 0},
    };
    std::map<EquippableType, int> counted;
    for (const Row& row : rows) {
        BaseEquippableData* r = EquippableManager::QueryDatabase(
            row.type, [&](const BaseEquippableData& d) { return d.name == row.name; });
        ASSERT_NE(r, nullptr) << row.name;
        EXPECT_EQ(r->GetMaxAbilityLevel(), row.highest) << row.name;
        EXPECT_EQ(r->upgradeCost(), row.firstPrice) << row.name;
        EXPECT_EQ(r->isDefault(), r->id == 0) << row.name << ": id 0 and only id 0 is free";
        EXPECT_NE(r->prefab.Get(), nullptr) << row.name;
        ++counted[row.type];
    }
    // The other direction of the table check: a record added to the assets without a row above
    // makes the sizes differ.
    for (EquippableType type : EQUIPPABLE_TYPES) {
        EXPECT_EQ(static_cast<int>(EquippableManager::GetAllData(type)->size()), counted[type])
            << engine::EnumName(type) << ": every record is in the table above";
    }
    // The Part's worked pet: coin doubler and free revive.
    BaseEquippableData* wyrm =
        EquippableManager::QueryDatabase(EquippableType::Pet, [](const BaseEquippableData& d) { return d.name == "Wyrm"; });
    std::vector<int> prices;
    // Stops before level 8, so the closing 0 that Prices would add is not in the list below.
    for (int level = 0; level < 8; ++level) {
        wyrm->currentLevel(level);
        wyrm->UpdateAbilityLevels();
        prices.push_back(wyrm->upgradeCost());
    }
    EXPECT_EQ(prices, (std::vector<int>{500, 2000, 1000, 5000, 2000, 11000, 3500, 5500}));
    EXPECT_TRUE(BaseEquippableDatabase<PetData>::GetData(0)->destroyPropChance) << "the tutorial's first pet";
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "records and models load cleanly";

    // Between them the records grant every ability but the black hole, and use every unlock type.
    std::set<Ability> granted;
    std::set<BaseEquippableData::UnlockType> unlocks;
    for (EquippableType type : EQUIPPABLE_TYPES) {
        // A kind without a database counts as an empty list. The vector is a copy, but its
        // pointers lead to the records themselves.
        const auto all = EquippableManager::GetAllData(type).value_or(std::vector<BaseEquippableData*>{});
        for (BaseEquippableData* r : all) {
            // Sets absorb repeats, so the sizes below count distinct unlock types and abilities,
            // however many records share one.
            unlocks.insert(r->unlockRequirement);
            for (const auto& a : r->activeAbilities()) granted.insert(a->type());
        }
    }
    // The number and the check after it work together: 12 different abilities, none of them the
    // black hole. Taking away the last record that grants one of them makes the number fall.
    EXPECT_EQ(granted.size(), 12u);
    EXPECT_FALSE(granted.count(Ability::BlackholeBoost));
    EXPECT_EQ(unlocks.size(), 5u);
}

} // namespace
