// The reward reveal and the lootboxes on objects built here: buying boxes of one kind
// until everything is owned (each prize unowned, one price per box, then the refusal
// with no spend, the button and its badge following), the reveal's model and rank, its
// use-now and collect events, a granted item revealed with and without the panel, and
// the tap-to-open box under a seeded generator.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "economy/CurrencyManager.h"
#include "engine/core/Transform.h"
#include "engine/gui/Button.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/math/Random.h"
#include "engine/motion/Animation.h"
#include "engine/motion/AnimationClip.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "progression/collection/Lootboxes.h"
#include "progression/collection/PrefabUIDisplay.h"
#include "progression/collection/RewardPanel.h"
#include "progression/equippables/EquippableItem.h"
#include "services/analytics/GameAnalytics.h"
#include "tests/progression/ProgressionFixture.h"
#include "ui/PanelManager.h"

namespace {

using Quillrun::LootAnimationHandler;
using Quillrun::LootboxButtonUI;
using Quillrun::PrefabUIDisplay;
using Quillrun::RankDisplayer;
using Quillrun::RewardPanel;

class RewardPanelTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        ScreenBasics();
        // Two materials that differ only in colour. MakePanel() loads them by these paths, so
        // SetUp() has to write them before any panel is built.
        WriteResource("Looks/Locked.json", R"({"type": "engine.Material", "fields": {
            "colors": [{"name": "_Color", "value": [0.1, 0.1, 0.1, 1]}]}})");
        WriteResource("Looks/Unlocked.json", R"({"type": "engine.Material", "fields": {
            "colors": [{"name": "_Color", "value": [1, 1, 1, 1]}]}})");
        Defaults();
        // Three pets to win: ranks B, A and S.
        for (int id = 1; id <= 3; ++id) Record("PetData", id, R"("prefab": {"asset": "Models/Shape"})", 1, id);
        engine::GameObject::Create("Currency")->AddComponent<Tolvane::CurrencyGameSaveManager>();
    }

    // The canvas's panel manager with the reveal as its child, as in "Main".
    RewardPanel* MakePanel() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* root = Child(canvas, "RewardPanel");
        // The panel is wired while switched off and is not switched on here. It appears only when
        // something is revealed, which is what the isShown() checks rely on.
        root->SetActive(false);
        auto* panel = root->AddComponent<RewardPanel>();
        panel->rewardViewerHolder = Child(root, "Holder")->transform();
        engine::GameObject* badge = Child(root, "RankBadge");
        auto* rank = badge->AddComponent<RankDisplayer>();
        // The pairs are added in the order of the rank values, so a pair's index equals its rank.
        // The purchase test indexes the list by the prize's rank and would compare the wrong
        // object if this order changed.
        for (int r = 0; r < 5; ++r) rank->_rankObjectPairs.push_back({static_cast<Rank>(r), Child(badge, "R")});
        panel->_rankDisplayer = rank;
        panel->_lootbox = Child(root, "Lootbox");
        // The slot template, an object kept off the scene's screens.
        engine::GameObject* slot = engine::GameObject::Create("Slot");
        slot->SetActive(false);
        auto* display = slot->AddComponent<PrefabUIDisplay>();
        display->_lockedColorMat = engine::Resources::Load<engine::Material>("Looks/Locked");
        display->_unlockedMat = engine::Resources::Load<engine::Material>("Looks/Unlocked");
        panel->characterTemplate = slot;
        // Added last, when the reveal is already a child of the canvas with its fields filled, so
        // the manager never starts beside a half-built panel.
        canvas->AddComponent<Tolvane::UI::PanelManager>();
        return panel;
    }
    // The record the reveal's slot shows.
    static BaseEquippableData* Shown(RewardPanel& panel) {
        engine::Transform* holder = panel.rewardViewerHolder.Get();
        if (!holder || holder->childCount() == 0) return nullptr;
        auto* display = holder->GetChild(0)->gameObject()->GetComponent<PrefabUIDisplay>();
        return display ? display->baseData() : nullptr;
    }
    static int CountOf(const std::string& event) {
        int n = 0;
        // The comparison adds 1 for a matching event and 0 otherwise. The count runs over
        // everything sent so far, so callers compare with a running total.
        for (const auto& e : engine::AnalyticsService::sent()) n += e.name == event;
        return n;
    }
    // Finds the record by id. The tests dereference the result unchecked, so they ask only for the
    // ids 1 to 3 that SetUp() recorded.
    static BaseEquippableData* Pet(int id) {
        return EquippableManager::QueryDatabase(EquippableType::Pet, [id](const BaseEquippableData& d) { return d.id == id; });
    }
};

TEST_F(RewardPanelTest, BoxesYieldEveryUnownedPetOnceForOnePriceEachThenRefuseWithoutSpending) {
    RewardPanel* panel = MakePanel();
    // The price is read from the settings, not written out, so the sums below still hold when the
    // balance changes.
    const int price = Quillrun::BalanceSettings::current().PET_LOOT_BOX_PRICE;
    // Enough for exactly the three pets that can be won, with 10 coins over. That remainder shows
    // at the end that the refused fourth purchase took nothing.
    CurrencyManager::SetCoins(3 * price + 10);
    engine::GameObject* buttonObject = engine::GameObject::Create("LootboxButton");
    buttonObject->SetActive(false);
    auto* button = buttonObject->AddComponent<LootboxButtonUI>();
    button->_type = EquippableType::Pet;
    button->_lootboxButton = buttonObject->AddComponent<engine::Button>();
    button->_lootboxNotification = Child(buttonObject, "Badge");
    button->_lootboxPriceText = Child(buttonObject, "Price")->AddComponent<engine::Text>();
    // The price text and the button's state are checked straight after this, with no other call in
    // between, so activation itself must fill them and every field has to be set before it.
    buttonObject->SetActive(true);
    EXPECT_EQ(button->_lootboxPriceText->text, std::to_string(price));
    EXPECT_TRUE(button->_lootboxButton->interactable);

    // The draw decides the order of the prizes, so the test asks only that no id comes twice.
    // Three different ids over three boxes means every pet was won.
    std::set<int> won;
    for (int box = 1; box <= 3; ++box) {
        SCOPED_TRACE(box);
        panel->BuyRandomLootbox(EquippableType::Pet);
        BaseEquippableData* prize = panel->purchasedItem();
        ASSERT_NE(prize, nullptr);
        EXPECT_TRUE(won.insert(prize->id).second) << "a prize already owned";
        EXPECT_NE(prize->id, 0) << "the free pet is owned from the start";
        EXPECT_TRUE(prize->isOwned());
        // One price is gone per box: after the second, 3 * price + 10 - 2 * price leaves price +
        // 10.
        EXPECT_EQ(CurrencyManager::coinCount(), 3 * price + 10 - box * price);
        EXPECT_TRUE(panel->isShown());
        EXPECT_EQ(Shown(*panel), prize);
        EXPECT_EQ(panel->_rankDisplayer->shownObject(),
                  panel->_rankDisplayer->_rankObjectPairs[static_cast<int>(prize->rank)].obj.Get());
        EXPECT_TRUE(panel->_lootbox->activeSelf()) << "a box's prize comes out of the box";
        EXPECT_EQ(CountOf("coin_spent_lootbox_buy"), box);
        // Closes the reveal before the next purchase. Without this, isShown() would stay true from
        // the previous box and prove nothing about the new one, nor about the refusal after the
        // loop.
        panel->OnFinishRewardClick();
    }
    // The test never tells the button to refresh, so it has to follow the purchases by itself.
    EXPECT_FALSE(button->_lootboxButton->interactable) << "nothing left to win";
    EXPECT_FALSE(button->_lootboxNotification->activeSelf());

    panel->BuyRandomLootbox(EquippableType::Pet);
    // The logged reason shows that the purchase was refused because nothing is left to win, and
    // not for want of coins.
    EXPECT_TRUE(log().Contains(engine::LogLevel::Info, "Cannot buy a new duud, we already have them all"));
    EXPECT_EQ(CurrencyManager::coinCount(), 10);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(CountOf("coin_spent_lootbox_buy"), 3);
}

TEST_F(RewardPanelTest, ABoxThePlayerCannotPayRevealsNothing) {
    RewardPanel* panel = MakePanel();
    // One coin short of the price, the closest balance that must still be refused.
    CurrencyManager::SetCoins(Quillrun::BalanceSettings::current().PET_LOOT_BOX_PRICE - 1);
    panel->BuyRandomLootbox(EquippableType::Pet);
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(panel->purchasedItem(), nullptr);
    for (int id = 1; id <= 3; ++id) EXPECT_FALSE(Pet(id)->isOwned());
}

TEST_F(RewardPanelTest, UseNowSelectsThePrizeAndCollectKeepsTheSelectionEachRaisingItsEventOnceAfterHiding) {
    RewardPanel* panel = MakePanel();
    std::vector<std::pair<std::string, int>> raised;
    // The events are static, while the handlers hold references to the locals panel and raised.
    // The tokens are declared after both and are therefore destroyed before them when the test
    // ends.
    engine::EventTokenList tokens;
    tokens += RewardPanel::onRewardUsedNow.Subscribe([&](EquippableType type, BaseEquippableData* d) {
        // Checked inside the handler because the order of hiding and raising can be seen only at
        // the moment the event arrives. After the click has returned, the panel is hidden either
        // way.
        EXPECT_FALSE(panel->isShown()) << "raised after the panel hid";
        raised.emplace_back("used " + std::string(engine::EnumName(type)), d->id);
    });
    tokens += RewardPanel::onRewardCollected.Subscribe([&](EquippableType type, BaseEquippableData* d) {
        EXPECT_FALSE(panel->isShown());
        raised.emplace_back("collected " + std::string(engine::EnumName(type)), d->id);
    });

    panel->ShowAndUnlockEquippable(Pet(2));
    EXPECT_TRUE(raised.empty()) << "a reveal alone raises nothing";
    EXPECT_FALSE(panel->_lootbox->activeSelf()) << "no box for a prize that came from no box";
    panel->OnUsePurchasedItemClick();
    EXPECT_EQ(EquippableManager::GetSelectedData(EquippableType::Pet)->id, 2);

    // Pet 2 is selected by now, so collecting pet 3 would show up as a changed selection.
    panel->ShowAndUnlockEquippable(Pet(3));
    panel->OnFinishRewardClick();
    EXPECT_EQ(EquippableManager::GetSelectedData(EquippableType::Pet)->id, 2) << "collecting selects nothing";
    const std::vector<std::pair<std::string, int>> expected = {{"used Pet", 2}, {"collected Pet", 3}};
    // Comparing the whole list checks the order, the kind and the id of the events, and that each
    // click raised exactly one.
    EXPECT_EQ(raised, expected);
    EXPECT_TRUE(Pet(3)->isOwned());
}

TEST_F(RewardPanelTest, AGrantedItemIsRevealedWhenThePanelExistsAndUnlockedEitherWay) {
    // No panel in the scene: the record is still unlocked.
    Tolvane::PetItem first;
    first.SetId(1);
    // Obtained before MakePanel() is called, which is what makes this the case without a panel.
    // The order of the two halves of this test must stay.
    EXPECT_TRUE(first.Obtain());
    EXPECT_TRUE(Pet(1)->isOwned());

    RewardPanel* panel = MakePanel();
    Tolvane::PetItem second;
    second.SetId(3);
    second.Obtain();
    EXPECT_TRUE(panel->isShown());
    EXPECT_EQ(Shown(*panel), Pet(3));
    EXPECT_TRUE(Pet(3)->isOwned());

    // An owned record is still shown (its unlock decides what owning it again means), and
    // the reveal's model takes the owned look.
    panel->OnFinishRewardClick();
    // Pet 1 has been owned since the first grant, so this is the reveal of a record that needs no
    // unlocking.
    EXPECT_TRUE(RewardPanel::Reveal(Pet(1)));
    ASSERT_EQ(Shown(*panel), Pet(1));
    auto* display = panel->rewardViewerHolder->GetChild(0)->gameObject()->GetComponent<PrefabUIDisplay>();
    ASSERT_NE(display->prefabInstance(), nullptr);
    auto* renderer = display->prefabInstance()->GetComponent<engine::SpriteRenderer>();
    // Compares the material objects themselves and not their colours, so the model has to share
    // the very material that the slot was given.
    EXPECT_EQ(renderer->sharedMaterial.Get(), display->_unlockedMat.Get());
    // Pet 3 was revealed in the same holder before pet 1. A count of 2 would mean the old slot was
    // left behind, and Shown() would then read the wrong one.
    EXPECT_EQ(panel->rewardViewerHolder->childCount(), 1) << "the last reveal's model is gone";
}

class LootboxTapTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Two clips of half a second under the names the handler plays, so IsPlaying() can tell a
        // shake from the opening.
        for (const char* clip : {"LootBoxAnim", "LootBoxAnimOpen"})
            WriteResource(std::string("Anims/") + clip + ".anim", std::string(R"({"name": ")") + clip +
                                                                      R"(", "length": 0.5, "curves": [
                {"path": "", "property": "rotation.z", "keys": [[0, 0], [0.5, 10]]}]})");
    }
    LootAnimationHandler* MakeBox() {
        engine::GameObject* box = engine::GameObject::Create("Box");
        box->SetActive(false);
        auto* anim = box->AddComponent<engine::Animation>();
        for (const char* clip : {"LootBoxAnim", "LootBoxAnimOpen"})
            anim->animations.emplace_back(engine::Resources::Load<engine::AnimationClip>(std::string("Anims/") + clip));
        auto* handler = box->AddComponent<LootAnimationHandler>();
        engine::GameObject* sparks = engine::GameObject::Create("Sparks");
        sparks->transform()->SetParent(box->transform());
        auto* particles = sparks->AddComponent<engine::ParticleSystem>();
        // Nothing is emitted on waking and particles live for 100 seconds, so none dies during the
        // test and the count is exactly the sum of what the taps emitted.
        particles->playOnAwake = false;
        particles->startLifetime = 100;
        handler->particles = particles;
        box->SetActive(true);
        return handler;
    }
};

TEST_F(LootboxTapTest, TheBoxShakesOnEachTapUntilItOpensOnTheDrawnOneUnderASeededGenerator) {
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        // Draws the number of shakes ahead of the box, then the same seed is set again so that the
        // box draws the same number. This holds only while the box's draw is the first use of the
        // generator after the seed. The upper bound is exclusive, giving 2 to 5.
        const int shakes = engine::Random::Range(2, 6);
        ASSERT_GE(shakes, 2);
        ASSERT_LT(shakes, 6);
        engine::Random::InitState(seed);
        LootAnimationHandler* box = MakeBox();
        engine::Animation* anim = box->anim.Get();
        ASSERT_NE(anim, nullptr) << "taken from the box's own object";
        // With 3 shakes, taps 1 to 3 play the shake and bring the particles to 50, 100 and 150.
        // Tap 4 opens the box and the count stays at 150.
        for (int tap = 1; tap <= shakes; ++tap) {
            box->Tapped();
            EXPECT_TRUE(anim->IsPlaying("LootBoxAnim")) << "tap " << tap;
            EXPECT_EQ(box->particles->particleCount(), 50 * tap);
        }
        box->Tapped();
        EXPECT_TRUE(anim->IsPlaying("LootBoxAnimOpen")) << "opens on tap " << shakes + 1;
        EXPECT_EQ(box->openCount, LootAnimationHandler::OPENED);
        EXPECT_EQ(box->particles->particleCount(), 50 * shakes) << "the opening emits nothing";
        // Stopped first, so that the opening can be playing afterwards only because the tap
        // started it again.
        anim->Stop();
        box->Tapped();
        EXPECT_TRUE(anim->IsPlaying("LootBoxAnimOpen")) << "a later tap replays the opening";

        // Switched on again it draws anew.
        box->gameObject()->SetActive(false);
        box->gameObject()->SetActive(true);
        EXPECT_EQ(box->openCount, LootAnimationHandler::NOT_DRAWN);
        engine::Destroy(box->gameObject());
        // Gives the engine a frame to carry out the destruction before the next seed builds its
        // box.
        Step();
    }
}

} // namespace
