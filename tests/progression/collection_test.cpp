// The collection screen on objects built here: a record's picture the right way round,
// the row's order by rank then id, the detail area of an unowned, an owned and a maxed
// record, the upgrade button's face at every level, a coin upgrade's spend event carrying
// the price before the upgrade, a coin purchase that unlocks with its reveal or shakes and
// opens the shop, a video unlock counting its ads under the record's id, and a hide of a
// hidden screen leaving the state.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "economy/CurrencyManager.h"
#include "economy/ads/RewardedVideoItem.h"
#include "economy/shop/ShopManager.h"
#include "engine/core/Transform.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"
#include "progression/collection/EquippableDisplay.h"
#include "progression/collection/InventoryPanel.h"
#include "progression/collection/RewardPanel.h"
#include "services/analytics/GameAnalytics.h"
#include "services/state/StateManager.h"
#include "services/state/StateSettings.h"
#include "tests/progression/ProgressionFixture.h"
#include "ui/PanelManager.h"

namespace {

using Quillrun::InventoryPanel;
using Quillrun::PrefabUIDisplay;
using Quillrun::RewardPanel;
using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

// Four pet records, a currency manager and the Menu state are the common ground for every test
// here. A test then calls MakeScreen for a hand-wired panel, drives it through Show, FocusSlot and
// the click handlers, and reads the result back through Shown, Sent and the panel's own text and
// icon fields. SetUp does not show the panel, so a test can change owned pets, levels or coins
// before the first drawing.
class CollectionTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        ScreenBasics();
        UseDefaultSettings<Tolvane::StateSettings>();
        Defaults();
        const std::string model = R"("prefab": {"asset": "Models/Shape"})";
        // Ranks out of id order; one bought with coins, one with videos.
        Record("PetData", 1, model + R"(, "unlockCost": 800, "coinDoubler": true)", 1, 2);
        // The fourth argument selects the way of unlocking, 1 for coins and 4 for videos, and the
        // fifth is the rank, counting up from 0 for C. The unlockCost takes its unit from the
        // former: 3 here is a number of ads, while the 500 of record 3 is a coin price.
        Record("PetData", 2, model + R"(, "unlockCost": 3, "bubbleShield": true)", 4, 0);
        Record("PetData", 3, model + R"(, "unlockCost": 500, "coinDoubler": true, "bubbleShield": true)", 1, 1);
        Record("PetData", 4, model, 1, 0);
        engine::GameObject::Create("Currency")->AddComponent<Tolvane::CurrencyGameSaveManager>();
        // The first test expects Hide to bring the state back to Menu, so every test starts from
        // there.
        StateManager::Set(State::Menu);
    }

    // Makes a named child and puts one component on it, returning the component because the
    // panel's fields hold components rather than objects.
    template <class T> static T* Widget(engine::GameObject* parent, const char* name) {
        return Child(parent, name)->AddComponent<T>();
    }

    // The canvas with the screen and the reveal, as in "Main".
    InventoryPanel* MakeScreen() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* root = Child(canvas, "InventoryPanel");
        // The root is switched off before the panel component is added and nothing in this
        // function switches it on again, so all the fields below are filled in before a test calls
        // Show.
        root->SetActive(false);
        auto* panel = root->AddComponent<InventoryPanel>();
        panel->_inventoryType = EquippableType::Pet;
        panel->_selectedDataName = Widget<engine::Text>(root, "Name");
        panel->_selectedDescription = Widget<engine::Text>(root, "Description");
        engine::GameObject* row = Child(root, "Row");
        row->AddComponent<engine::RectTransform>();
        auto* scroll = row->AddComponent<engine::ScrollRect>();
        engine::GameObject* content = Child(row, "Content");
        scroll->content = content->AddComponent<engine::RectTransform>();
        panel->_collectionScrollRect = scroll;
        // The template for one entry of the row stands outside the canvas and is inactive; what
        // the tests look at are the entries in panel->slots(), not this object.
        engine::GameObject* slot = engine::GameObject::Create("Slot");
        slot->SetActive(false);
        slot->AddComponent<engine::RectTransform>();
        slot->AddComponent<PrefabUIDisplay>();
        panel->_characterTemplate = slot;
        panel->_upgradeButton = Child(root, "Upgrade");
        panel->_upgradeButtonIconImage = Widget<engine::Image>(panel->_upgradeButton.Get(), "Icon");
        panel->_upgradeButtonText = Widget<engine::Text>(panel->_upgradeButton.Get(), "Text");
        panel->_purchaseButton = Child(root, "Purchase");
        panel->_purchaseButtonText = Widget<engine::Text>(panel->_purchaseButton.Get(), "Text");
        panel->_purchaseButtonNotif = Child(panel->_purchaseButton.Get(), "Notif");
        panel->_adUnlockButton = Child(root, "AdUnlock");
        panel->_adUnlockButtonText = Widget<engine::Text>(panel->_adUnlockButton.Get(), "Text");
        panel->_maxLevelUI = Child(root, "Max");
        panel->_notOwnedUI = Child(root, "Locked");
        panel->_ownedUI = Child(root, "Owned");
        // Both files must be written before the two Load calls below. Their contents are equal,
        // but the different paths give two sprite objects, and the upgrade button test tells the
        // faces apart by comparing sprite pointers.
        WriteResource("Icons/Coin.json", R"({"type": "engine.Sprite", "fields": {"shape": "Circle", "width": 8, "height": 8}})");
        WriteResource("Icons/Video.json", R"({"type": "engine.Sprite", "fields": {"shape": "Circle", "width": 8, "height": 8}})");
        panel->_coinIcon = engine::Resources::Load<engine::Sprite>("Icons/Coin");
        panel->_videoIcon = engine::Resources::Load<engine::Sprite>("Icons/Video");
        engine::GameObject* reveal = Child(canvas, "RewardPanel");
        reveal->SetActive(false);
        reveal->AddComponent<RewardPanel>();
        // Added once both panels hang under the canvas. The purchase test finds the RewardPanel
        // through PanelManager::Get, not through a pointer returned from here.
        canvas->AddComponent<Tolvane::UI::PanelManager>();
        return panel;
    }
    // The lookup goes by id over the pet database and hands back the database's own record, so
    // tests can compare records by pointer and change them in place.
    static BaseEquippableData* Pet(int id) {
        return EquippableManager::QueryDatabase(EquippableType::Pet, [id](const BaseEquippableData& d) { return d.id == id; });
    }
    // Joins the names of the active parts in the fixed order of the list, each followed by a
    // space, so an unowned coin pet reads "Purchase Locked " with the trailing space. It asks
    // activeSelf, which ignores whether a parent is switched off.
    static std::string Shown(InventoryPanel& p) {
        std::string out;
        for (const auto* o : {&p._upgradeButton, &p._purchaseButton, &p._adUnlockButton, &p._maxLevelUI,
                              &p._notOwnedUI, &p._ownedUI})
            if ((*o)->activeSelf()) out += (*o)->name + " ";
        return out;
    }
    // Counts the sent events of this name whose "amount" is exactly this number. An event without
    // an amount, or with one stored as anything but a 64-bit integer, is passed over, so a change
    // of the parameter's type shows up as a count of 0.
    static int Sent(const std::string& event, int amount) {
        int n = 0;
        for (const auto& e : engine::AnalyticsService::sent())
            if (const engine::AnalyticsValue* v = e.params.Find("amount");
                e.name == event && v && std::holds_alternative<std::int64_t>(*v) && std::get<std::int64_t>(*v) == amount)
                ++n;
        return n;
    }
};

TEST_F(CollectionTest, TheRowIsOrderedByRankThenIdAndOpensOnTheActiveRecord) {
    InventoryPanel* panel = MakeScreen();
    panel->Show();
    EXPECT_TRUE(StateManager::Compare(State::Inventory));
    std::vector<int> ids;
    for (const auto& slot : panel->slots()) ids.push_back(slot->baseData()->id);
    // Ids 0, 2 and 4 share the lowest rank and run upwards by id; id 3 follows on rank alone, and
    // id 1 comes last although SetUp records it ahead of the other three.
    const std::vector<int> expected = {0, 2, 4, 3, 1}; // ranks C C C B A
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(panel->slots()[0]->gameObject()->name, "Inventory0");
    // No pet has been selected in this test, so the active record is the free one with id 0.
    EXPECT_EQ(panel->currentlySelectedData(), Pet(0));
    EXPECT_TRUE(panel->slots()[0]->isSelected);
    EXPECT_FALSE(panel->slots()[1]->isSelected);
    EXPECT_EQ(panel->_selectedDataName->text, "PetData0");

    panel->Hide();
    EXPECT_TRUE(StateManager::Compare(State::Menu));
    // Shop is neither the state the screen sets on Show nor the one it leaves on Hide, so any
    // write by the second hide would be noticed.
    StateManager::Set(State::Shop);
    panel->Toggle(false);
    EXPECT_TRUE(StateManager::Compare(State::Shop)) << "hiding a hidden screen leaves the state alone";
}

// A record's picture shows its model as the world's camera does: a model with its red
// part on its right keeps that part on the picture's right.
TEST_F(CollectionTest, ARecordsPictureIsNotMirrored) {
    // PictureOf has to draw the model, so a software renderer is put in place first, and the
    // pixels can then be read back without a window.
    engine::Graphics::SetBackend(engine::SdlBackend::CreateSoftware(200, 200));
    WriteResource("Icons/Square.json", R"({"type": "engine.Sprite", "fields": {"shape": "Rectangle", "width": 64, "height": 64}})");
    // Blue sits at x = -1 and red at x = 1, both made from the same square, so colour alone tells
    // the sides apart and a mirrored picture would swap them.
    WriteResource("Models/Facing.json", R"({"root": {"id": 1, "name": "Facing", "children": [
        {"id": 2, "name": "Left", "transform": {"position": [-1, 0, 0]}, "components": [{"id": 3,
         "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": "Icons/Square"}, "color": [0, 0, 1, 1]}}]},
        {"id": 4, "name": "Right", "transform": {"position": [1, 0, 0]}, "components": [{"id": 5,
         "type": "engine.SpriteRenderer", "fields": {"sprite": {"asset": "Icons/Square"}, "color": [1, 0, 0, 1]}}]}]}})");
    engine::GameObject* model = engine::Resources::Load<engine::GameObject>("Models/Facing");
    ASSERT_NE(model, nullptr);
    engine::Sprite* picture = Quillrun::EquippableDisplay::PictureOf(model);
    ASSERT_NE(picture, nullptr);
    const engine::Texture2D* texture = picture->texture();
    // One row through the middle is enough, because both squares are centred on the same height.
    const int w = texture->width(), mid = texture->height() / 2;
    int leftBlue = 0, rightRed = 0, wrong = 0;
    for (int x = 0; x < w; ++x) {
        const engine::Color32 p = texture->GetPixel32(x, mid);
        // Background and soft edges are left out; only nearly opaque pixels say something about
        // the colours.
        if (p.a < 200) continue;
        const bool left = x < w / 2;
        leftBlue += left && p.b > 200;
        rightRed += !left && p.r > 200;
        // Counts red on the left half or blue on the right half. The conditional is worked out
        // first and its bool is added as 0 or 1.
        wrong += left ? p.r > 200 : p.b > 200;
    }
    // These two minimums matter as much as the zero below: an empty picture would have no wrong
    // pixels either, and would pass without them.
    EXPECT_GT(leftBlue, 10);
    EXPECT_GT(rightRed, 10);
    EXPECT_EQ(wrong, 0) << "the picture is mirrored";
    // The picture is dropped while the backend that drew it is still set, and the backend goes
    // last, so the next test starts with neither.
    Quillrun::EquippableDisplay::ForgetPictures();
    engine::Graphics::SetBackend(nullptr);
}

TEST_F(CollectionTest, TheDetailAreaShowsWhatCanBeDoneWithAnUnownedAnOwnedAndAMaxedRecord) {
    InventoryPanel* panel = MakeScreen();
    panel->Show();
    EXPECT_EQ(Shown(*panel), "Max Owned ") << "the free pet grants nothing to upgrade";
    panel->FocusSlot(Pet(3));
    EXPECT_EQ(Shown(*panel), "Purchase Locked ");
    EXPECT_EQ(panel->_purchaseButtonText->text, "500");
    // One coin short of the price of 500. The balance changes after record 3 was drawn, so the
    // focus goes to record 1 and back to have the detail area drawn again before the marker is
    // checked.
    CurrencyManager::SetCoins(499);
    panel->FocusSlot(Pet(1));
    panel->FocusSlot(Pet(3));
    EXPECT_FALSE(panel->_purchaseButtonNotif->activeSelf()) << "the balance does not cover it";
    panel->FocusSlot(Pet(2));
    EXPECT_EQ(Shown(*panel), "AdUnlock Locked ");
    EXPECT_EQ(panel->_adUnlockButtonText->text, "Watch 3 Ads to Obtain");
    panel->FocusSlot(Pet(1));
    // Ownership and level are changed behind the panel's back while record 1 has the focus; the
    // detour over record 3 makes the panel read them anew.
    Pet(1)->Unlock();
    Pet(1)->currentLevel(Pet(1)->GetMaxAbilityLevel());
    panel->FocusSlot(Pet(3));
    panel->FocusSlot(Pet(1));
    EXPECT_EQ(Shown(*panel), "Max Owned ");
}

TEST_F(CollectionTest, TheUpgradeButtonOffersAVideoAtLevelsFourAndNineAndTheCoinPriceElsewhere) {
    InventoryPanel* panel = MakeScreen();
    Pet(3)->Unlock();
    panel->Show();
    panel->FocusSlot(Pet(3));
    // The loop visits levels 0 to 9, and each must lie below the highest level, since at the
    // highest there is no upgrade left to offer or price.
    ASSERT_GE(Pet(3)->GetMaxAbilityLevel(), 10);
    for (int level = 0; level < 10; ++level) {
        SCOPED_TRACE(level);
        Pet(3)->currentLevel(level);
        // Setting the level does not go through the panel, so the focus leaves record 3 and
        // returns to redraw the button for each level.
        panel->FocusSlot(Pet(1));
        panel->FocusSlot(Pet(3));
        // Within this range a video stands in for every fifth upgrade: level 4 is the step to 5
        // and level 9 the step to 10.
        const bool video = level == 4 || level == 9;
        EXPECT_EQ(panel->_upgradeButtonIconImage->sprite.Get(),
                  video ? panel->_videoIcon.Get() : panel->_coinIcon.Get());
        EXPECT_EQ(panel->_upgradeButtonText->text,
                  video ? std::string("Watch Ad to <color=red><size=140%>Upgrade</size></color>")
                        : std::to_string(Pet(3)->upgradeCost()));
    }
}

TEST_F(CollectionTest, ACoinUpgradeReportsThePriceItPaidNotTheNextOne) {
    InventoryPanel* panel = MakeScreen();
    Pet(3)->Unlock();
    // Level 2 is not one of the video levels, so the click takes the coin path.
    Pet(3)->currentLevel(2);
    panel->Show();
    panel->FocusSlot(Pet(3));
    // Read before the click, because afterwards upgradeCost() already answers for level 3. An
    // event sent with the later price would not be counted by Sent when the two differ.
    const int price = Pet(3)->upgradeCost();
    CurrencyManager::SetCoins(100000);
    panel->OnUpgradeClick();
    EXPECT_EQ(Pet(3)->currentLevel(), 3);
    EXPECT_EQ(CurrencyManager::coinCount(), 100000 - price);
    EXPECT_EQ(Sent("coin_spent_pet_upgrade", price), 1);
    EXPECT_EQ(panel->_upgradeButtonText->text, std::to_string(Pet(3)->upgradeCost())) << "the face moved on";

    // Short of coins: no level, the coin shop opens.
    std::vector<Tolvane::ItemType> pages;
    // Notices with show false are ignored, so pages lists openings only.
    engine::EventToken token =
        Tolvane::ShopManager::uiToggled.Subscribe([&](Tolvane::ItemType t, bool show) { if (show) pages.push_back(t); });
    // Level 3 is a coin level too, so an empty balance is the only thing that can stop this second
    // click.
    CurrencyManager::SetCoins(0);
    panel->OnUpgradeClick();
    EXPECT_EQ(Pet(3)->currentLevel(), 3);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], Tolvane::ItemType::Coin);
}

TEST_F(CollectionTest, ACoinPurchaseUnlocksWithItsRevealOnlyWhenTheBalanceCoversIt) {
    InventoryPanel* panel = MakeScreen();
    panel->Show();
    panel->FocusSlot(Pet(1));
    std::vector<Tolvane::ItemType> pages;
    engine::EventToken token =
        Tolvane::ShopManager::uiToggled.Subscribe([&](Tolvane::ItemType t, bool show) { if (show) pages.push_back(t); });
    // One coin below the price of 800, to pin the refusing side of the boundary; the balance must
    // come out untouched.
    CurrencyManager::SetCoins(799);
    panel->OnPurchaseClick();
    EXPECT_FALSE(Pet(1)->isOwned());
    EXPECT_EQ(CurrencyManager::coinCount(), 799);
    ASSERT_EQ(pages.size(), 1u) << "the shop opens on the coin page";
    EXPECT_EQ(pages[0], Tolvane::ItemType::Coin);

    // The refused click asked for the shop, so the state is put back to that of the open screen
    // before the second attempt.
    StateManager::Set(State::Inventory);
    // Exactly the price: an equal balance is enough, and 800 - 800 leaves 0.
    CurrencyManager::SetCoins(800);
    panel->OnPurchaseClick();
    EXPECT_TRUE(Pet(1)->isOwned());
    EXPECT_EQ(CurrencyManager::coinCount(), 0);
    RewardPanel* reveal = Tolvane::UI::PanelManager::Get<RewardPanel>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->isShown());
    EXPECT_EQ(reveal->purchasedItem(), Pet(1));
    // Nothing refocuses the slot here, so the panel itself has to follow the unlock. The pet is
    // now owned at a level below its highest, hence the upgrade button in place of the purchase
    // button.
    EXPECT_EQ(Shown(*panel), "Upgrade Owned ") << "the unlock refreshed the detail area";
}

TEST_F(CollectionTest, AVideoUnlockCountsItsAdsUnderTheRecordsIdAcrossProcesses) {
    // The id is the prefix "Quillrun." plus the record's name. The stored key below puts the
    // counter's own prefix before it, so changing either part would lose the progress players have
    // saved.
    EXPECT_EQ(InventoryPanel::AdCountId(*Pet(2)), "Quillrun.PetData2");
    // Two of the three ads watched in an earlier process.
    InChild([] { engine::PlayerPrefs::SetInt("RewardedVideoAdCountLeftQuillrun.PetData2", 1); });
    // State held in memory since SetUp is discarded, so the count can only come from the store.
    // Settings and the currency object have to be made again before the screen is built.
    Relaunch();
    UseDefaultSettings<Tolvane::AnalyticsSettings>();
    UseDefaultSettings<Tolvane::StateSettings>();
    engine::GameObject::Create("Currency")->AddComponent<Tolvane::CurrencyGameSaveManager>();
    InventoryPanel* panel = MakeScreen();
    panel->Show();
    panel->FocusSlot(Pet(2));
    // The stored number is what is left, not what was watched: 3 ads less 2 gives 1.
    EXPECT_EQ(panel->_adUnlockButtonText->text, "Watch 1 Ads to Obtain");
}

} // namespace
