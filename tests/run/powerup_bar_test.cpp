/*
 * Presses the power-up bar's buttons directly and checks what is paid, what starts and which
 * buttons stay. SetUp builds a switchboard whose objects are off and a character; a test then
 * arranges the units, coins or ads it needs and calls Bar(), which draws the rows as it is
 * enabled. Results are read back through fired(), Shown() and the analytics events, which Bar()
 * clears so that they list only what happens afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gui/Text.h"
#include "run/hud/BuyPowerUp.h"
#include "run/player/PlayerController.h"
#include "run/powerups/PowerUpController.h"
#include "tests/economy/AdsFixture.h"

namespace {

using Tolvane::ConsumableManager;

class PowerUpBarTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        CreateStore();
        // The switchboard with the objects the bar's power-ups switch on, and a character.
        engine::GameObject* board = engine::GameObject::Create("PowerUpController");
        auto* switchboard = board->AddComponent<Quillrun::PowerUpController>();
        // Both objects start off, so one found on later was switched on during the test. The loop
        // runs over pointers to the switchboard's own fields, so writing through slot sets them.
        for (auto* slot : {&switchboard->tinyDashGO, &switchboard->bikeGO}) {
            engine::GameObject* go = engine::GameObject::Create("PowerUpObject");
            go->SetActive(false);
            *slot = go;
        }
        player = engine::GameObject::Create("Player")->AddComponent<Quillrun::PlayerController>();
    }

    // The bar's power-ups started so far, read from what they switched on.
    std::vector<Quillrun::PowerUP> fired() const {
        // The order is fixed, whatever order the power-ups started in, and one started twice is
        // listed once. The super dash has no object here, so the character's flag stands for it.
        std::vector<Quillrun::PowerUP> out;
        const auto* s = Quillrun::PowerUpController::instance();
        if (s->tinyDashGO->activeSelf()) out.push_back(Quillrun::PowerUP::TinyDash);
        if (player->isSuperDashing) out.push_back(Quillrun::PowerUP::SuperDash);
        if (s->bikeGO->activeSelf()) out.push_back(Quillrun::PowerUP::Bike);
        return out;
    }

    // Makes the objects of one button; the name goes in front of each part, as in "TinyDashPrice".
    PowerupButtonUI Row(const char* name) {
        PowerupButtonUI ui;
        auto child = [&](const char* part) {
            engine::GameObject* go = engine::GameObject::Create(std::string(name) + part);
            return go;
        };
        ui.buttonGO = child("Button");
        ui.videoAdButton = child("Video");
        ui.priceGO = child("Price");
        ui.ownedGO = child("Owned");
        ui.boostPrice = child("PriceText")->AddComponent<engine::Text>();
        ui.ownedAmount = child("OwnedText")->AddComponent<engine::Text>();
        return ui;
    }
    // The bar, drawn as it is enabled.
    BuyPowerUp* Bar() {
        engine::GameObject* go = engine::GameObject::Create("PowerUpBar");
        // Held off until the three rows are assigned, because enabling draws the bar into them.
        go->SetActive(false);
        bar = go->AddComponent<BuyPowerUp>();
        bar->tinyDashUI = Row("TinyDash");
        bar->superDashUI = Row("SuperDash");
        bar->bikeBoostUI = Row("Bike");
        go->SetActive(true);
        engine::AnalyticsService::ClearSent();
        return bar;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go.Get()->activeSelf(); }

    Quillrun::PlayerController* player = nullptr;
    BuyPowerUp* bar = nullptr;
};

TEST_F(PowerUpBarTest, AnOwnedUnitIsUsedBeforeAnyCoins) {
    // Two units of consumable 1, which the tiny dash row shows as "x2".
    ConsumableManager::Add(1, 2);
    CurrencyManager::SetCoins(5000);
    Bar();
    EXPECT_TRUE(Shown(bar->tinyDashUI.ownedGO));
    EXPECT_FALSE(Shown(bar->tinyDashUI.priceGO));
    EXPECT_FALSE(Shown(bar->tinyDashUI.videoAdButton));
    EXPECT_EQ(bar->tinyDashUI.ownedAmount->text, "x2");
    EXPECT_TRUE(Shown(bar->superDashUI.priceGO)) << "no super dash owned";
    EXPECT_EQ(bar->superDashUI.boostPrice->text, "1500");

    bar->BuyTinyDash();
    EXPECT_EQ(ConsumableManager::GetAmount(1), 1);
    // The unit pays: 2 go down to 1 and the 5000 coins stay, though they would cover the price.
    EXPECT_EQ(CurrencyManager::coinCount(), 5000);
    EXPECT_EQ(fired(), std::vector<Quillrun::PowerUP>{Quillrun::PowerUP::TinyDash});
    EXPECT_FALSE(Shown(bar->tinyDashUI.buttonGO));
    // Starting the tiny dash takes both dash buttons away but leaves the bike's.
    EXPECT_FALSE(Shown(bar->superDashUI.buttonGO));
    EXPECT_TRUE(Shown(bar->bikeBoostUI.buttonGO));
    EXPECT_EQ(Events(), std::vector<std::string>{"consumable_used"});
}

TEST_F(PowerUpBarTest, WithoutUnitsTheButtonChargesItsPriceOrChangesNothing) {
    CurrencyManager::SetCoins(500);
    Bar();
    EXPECT_TRUE(Shown(bar->tinyDashUI.priceGO));
    EXPECT_FALSE(Shown(bar->tinyDashUI.ownedGO));
    EXPECT_EQ(bar->tinyDashUI.boostPrice->text, "750");
    bar->BuyTinyDash();
    EXPECT_EQ(CurrencyManager::coinCount(), 500);
    EXPECT_TRUE(fired().empty());
    EXPECT_TRUE(Shown(bar->tinyDashUI.buttonGO));
    EXPECT_TRUE(Events().empty());

    CurrencyManager::SetCoins(800);
    bar->BuyTinyDash();
    EXPECT_EQ(CurrencyManager::coinCount(), 50);
    EXPECT_EQ(fired(), std::vector<Quillrun::PowerUP>{Quillrun::PowerUP::TinyDash});
    // A purchase passes through the inventory: 800 - 750 leaves 50, a unit is acquired, and the
    // same press uses it, hence four events in this order.
    EXPECT_EQ(Events(), (std::vector<std::string>{"coin_spent", "coin_spent_consumable_buy", "consumable_acquired",
                                                  "consumable_used"}));
    EXPECT_FALSE(Shown(bar->superDashUI.buttonGO));
}

TEST_F(PowerUpBarTest, NoVideoMeansNoVideoButtonAndACancelledVideoChangesNothing) {
    Bar();
    EXPECT_TRUE(Shown(bar->bikeBoostUI.priceGO));
    EXPECT_FALSE(Shown(bar->bikeBoostUI.videoAdButton));
    // CreateAds() is not called in this test, so there is no video to play.
    bar->BuyBikeAd();
    EXPECT_TRUE(fired().empty());
    EXPECT_TRUE(Shown(bar->bikeBoostUI.buttonGO));
    EXPECT_TRUE(Events().empty());

    Quillrun::PlayerController::died.Raise();
    EXPECT_FALSE(bar->gameObject()->activeSelf()) << "the player's death hides the bar";
}

TEST_F(PowerUpBarTest, WithAVideoAvailableItsButtonShowsAndTheDashIsBoughtWhenTheVideoCompletes) {
    CreateAds();
    // With no coins the 1500 price cannot be paid, so a super dash that starts must come from the
    // video.
    CurrencyManager::SetCoins(0);
    Bar();
    EXPECT_TRUE(Shown(bar->superDashUI.videoAdButton));
    EXPECT_TRUE(Shown(bar->bikeBoostUI.videoAdButton));
    bar->BuySuperDashAd();
    EXPECT_TRUE(fired().empty()) << "nothing before the video ends";
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    Drain();
    EXPECT_EQ(fired(), std::vector<Quillrun::PowerUP>{Quillrun::PowerUP::SuperDash});
    EXPECT_FALSE(Shown(bar->superDashUI.buttonGO));
    EXPECT_EQ(CurrencyManager::coinCount(), 0);
}

} // namespace
