// The coin offer and its panel, the banner by state, and the item paid for with videos.
#include <gtest/gtest.h>

#include "economy/ads/BannerAdsController.h"
#include "economy/ads/LocalAdsAgents.h"
#include "economy/ads/RewardedVideoItem.h"
#include "economy/ads/VideoAdMultiplierPanel.h"
#include "engine/gui/Text.h"
#include "engine/platform/PreferenceStore.h"
#include "services/state/StateManager.h"
#include "tests/economy/AdsFixture.h"

namespace {

using Tolvane::AdsManager;
using Tolvane::AdTag;
using Tolvane::VideoAdMultiplier;
using Tolvane::UI::VideoAdMultiplierPanel;

// Coins and gems start at 0, so a balance in these tests is exactly what an offer paid out. Ads
// are not created here, because some tests depend on there being none.
class VideoOffersTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        CreateStore();
        CurrencyManager::SetCoins(0);
        CurrencyManager::SetGems(0);
    }
    engine::Text* Label(const char* name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go->AddComponent<engine::Text>();
    }
    // The object is inactive while its fields are filled, and Init is called by hand once they
    // are. The gem text sits under gemLine, so hiding that parent hides the whole line.
    VideoAdMultiplierPanel* Panel() {
        engine::GameObject* go = engine::GameObject::Create("VideoAdMultiplierPanel");
        go->SetActive(false);
        auto* p = go->AddComponent<VideoAdMultiplierPanel>();
        p->_coinAmountText = Label("Coins");
        gemLine = engine::GameObject::Create("GemLine");
        p->_gemAmountText = Label("Gems", gemLine);
        p->_rewardMultiplierText = Label("Label");
        p->_adMultiplyButton = engine::GameObject::Create("Watch");
        p->_collectButton = engine::GameObject::Create("Collect");
        p->Init();
        return p;
    }
    // Leaves onComplete unset, in which case settling pays straight into the currency counts;
    // tests that set it receive the amounts there instead. The shared pointer lets a test read the
    // offer after the panel has finished with it.
    static std::shared_ptr<VideoAdMultiplier> Offer(int coins, float multiplier, bool raise, int gems = 0) {
        auto offer = std::make_shared<VideoAdMultiplier>();
        offer->coinAmount = coins;
        offer->gemAmount = gems;
        offer->adMultiplier = multiplier;
        offer->raiseIfBelowThreshold = raise;
        offer->eventName = "game_end";
        return offer;
    }
    // Belongs to the panel built last; each call of Panel replaces it.
    engine::GameObject* gemLine = nullptr;
};

TEST_F(VideoOffersTest, TheLabelAndAmountsFollowTheMultiplierAndTheMinimumRaise) {
    struct Case {
        int coins;
        float multiplier;
        bool raise;
        const char* label;
        int multiplied;
    };
    // 120 x 3 is 360, which is raised to 500, and the label then names the sum instead of the
    // factor. 200 x 3 is 600 and needs no raise. 3 x 2.5 is 7.5 and loses its fraction to give 7.
    // Without the raise flag, 360 stays as it is.
    for (const Case& c : {Case{120, 3, true, "Get 500 Coins", 500}, Case{200, 3, true, "x3 Rewards", 600},
                          Case{3, 2.5f, false, "x2.5 Rewards", 7}, Case{120, 3, false, "x3 Rewards", 360}}) {
        SCOPED_TRACE(c.label);
        auto offer = Offer(c.coins, c.multiplier, c.raise);
        EXPECT_EQ(offer->multipliedCoinAmount(), c.multiplied);
        VideoAdMultiplierPanel* panel = Panel();
        offer->Show();
        EXPECT_TRUE(panel->isShown());
        EXPECT_EQ(panel->_rewardMultiplierText->text, c.label);
        EXPECT_EQ(panel->_coinAmountText->text, std::to_string(c.coins));
        EXPECT_FALSE(gemLine->activeSelf());
        EXPECT_FALSE(panel->_adMultiplyButton->activeSelf()) << "no ads manager: no video";
        // Settles and closes the offer before the panel is destroyed, so the next case starts with
        // its own panel and no open offer.
        panel->OnCollectClick();
        engine::DestroyImmediate(panel->gameObject());
    }
}

TEST_F(VideoOffersTest, AWatchedVideoPaysTheMultipliedAmountsOnceWhateverElseIsPressed) {
    CreateAds();
    VideoAdMultiplierPanel* panel = Panel();
    std::vector<std::pair<int, bool>> completes;
    auto offer = Offer(120, 3, true);
    offer->onComplete = [&](int coins, bool multiplied) { completes.emplace_back(coins, multiplied); };
    offer->Show();
    EXPECT_TRUE(panel->_adMultiplyButton->activeSelf());
    panel->OnAdMultiplyClick();
    engine::PublisherSdk::CompleteVideo();
    Drain();
    // 120 x 3 is raised to 500, and the flag tells the receiver that the video was what paid. The
    // offer is settled from here on, so the collect and back presses below must add no second
    // entry.
    EXPECT_EQ(completes, (std::vector<std::pair<int, bool>>{{500, true}}));
    EXPECT_EQ(CurrencyManager::coinCount(), 0) << "with onComplete the panel grants nothing";
    EXPECT_FALSE(panel->isShown());
    panel->OnCollectClick();
    panel->OnBackClick();
    EXPECT_EQ(completes.size(), 1u);

    // Collected by the back key while its video is still open: the video's end changes nothing.
    auto second = Offer(50, 2, false, 4);
    // This offer has no onComplete, so its pay shows up in the currency counts. Back acts as
    // collect and pays the plain 50 coins and 4 gems, not the doubled 100 and 8.
    second->Show();
    EXPECT_TRUE(gemLine->activeSelf());
    panel->OnAdMultiplyClick();
    panel->OnBackClick();
    EXPECT_EQ(CurrencyManager::coinCount(), 50);
    EXPECT_EQ(CurrencyManager::gemCount(), 4);
    // The reward arrives after the offer was settled. If it still paid, the counts would rise
    // above 50 and 4.
    engine::PublisherSdk::CompleteVideo();
    Drain();
    EXPECT_EQ(CurrencyManager::coinCount(), 50);
    EXPECT_EQ(CurrencyManager::gemCount(), 4);
}

// No panel is built in this test, so Show has nobody to hand the offer to and settles it itself
// without the multiplier.
TEST_F(VideoOffersTest, AnOfferNobodyShowsSettlesAtOnceWithThePlainAmounts) {
    int paid = -1;
    auto offer = Offer(120, 3, true);
    // Folds both arguments into one number: -1 means that the callback did not run, -2 that it ran
    // with the multiplied amount, and anything else is the plain coin amount.
    offer->onComplete = [&](int coins, bool multiplied) { paid = multiplied ? -2 : coins; };
    offer->Show();
    EXPECT_EQ(paid, 120);
    auto granted = Offer(30, 2, false, 2);
    granted->Show();
    EXPECT_EQ(CurrencyManager::coinCount(), 30);
    EXPECT_EQ(CurrencyManager::gemCount(), 2);
    // Asks for the multiplied amount on an offer that has already paid. Without the settled check
    // this would add 60 more coins.
    granted->Settle(true);
    EXPECT_EQ(CurrencyManager::coinCount(), 30) << "settled once";
}

TEST_F(VideoOffersTest, ACancelledVideoHidesTheWatchButtonAndKeepsThePanel) {
    CreateAds();
    VideoAdMultiplierPanel* panel = Panel();
    auto offer = Offer(10, 2, false);
    offer->Show();
    panel->OnAdMultiplyClick();
    // Ends the video without a reward. The offer stays open so the player can still collect the
    // plain amount, but the video is not offered a second time.
    engine::PublisherSdk::SkipVideo();
    Drain();
    EXPECT_TRUE(panel->isShown());
    EXPECT_FALSE(panel->_adMultiplyButton->activeSelf());
    EXPECT_TRUE(panel->_collectButton->activeSelf());
    // Ads are available here, so it is the offer's own flag that hides the watch button. Showing
    // this offer settles the first one for its plain 10 coins; the total is 10 and not 20 because
    // the new one is still open.
    auto hidden = Offer(10, 2, false);
    hidden->showMultiplierButton = false;
    hidden->Show();
    EXPECT_TRUE(offer->isSettled()) << "the replaced offer was paid out";
    EXPECT_EQ(CurrencyManager::coinCount(), 10);
    EXPECT_FALSE(panel->_adMultiplyButton->activeSelf());
}

// A back end without ads that records banner calls.
class RecordingAgent : public Tolvane::NoAdsAgent {
public:
    // The agent is handed over to AdsManager, so it writes into a list that the test keeps and can
    // read.
    explicit RecordingAgent(std::vector<std::string>& calls) : calls_(calls) {}
    void ShowBanner(const std::string& id) override { calls_.push_back("show " + id); }
    void HideBanner() override { calls_.push_back("hide"); }

private:
    std::vector<std::string>& calls_;
};

TEST_F(VideoOffersTest, TheBannerFollowsTheListedStates) {
    using Tolvane::StateManagement::State;
    using Tolvane::StateManagement::StateManager;
    CreateAds();
    std::vector<std::string> calls;
    // Swapped in before the controller becomes active, so its very first banner call is recorded
    // too.
    AdsManager::SetAgentForTests(std::make_unique<RecordingAgent>(calls));
    engine::GameObject* go = engine::GameObject::Create("BannerAdsController");
    // Kept inactive until the placements are listed, so the controller does not start with an
    // empty list.
    go->SetActive(false);
    auto* banner = go->AddComponent<Tolvane::BannerAdsController>();
    banner->_placements = {{State::Menu, "menu"}, {State::Shop, "shop"}};
    go->SetActive(true);
    Step();
    StateManager::Set(State::Menu);
    StateManager::Set(State::Shop);
    StateManager::Set(State::Game);
    // The first hide comes before any state is set here. Going from Menu to Shop swaps the banner
    // without a hide between, and Game has no placement, so the banner goes away.
    EXPECT_EQ(calls, (std::vector<std::string>{"hide", "show menu", "show shop", "hide"}));
}

TEST_F(VideoOffersTest, AnItemPaidWithVideosCountsItsOwnVideosDown) {
    CreateAds();
    Tolvane::RewardedVideoItem item(3);
    item.SetId(std::string_view("Character7"));
    std::vector<std::string> texts, results;
    // The text is read before each video, so it counts 3, 2, 1. The first two videos are watched
    // in full but still report failure, because videos remain; the third brings the count to 0 and
    // succeeds.
    for (int i = 0; i < 3; ++i) {
        texts.push_back(item.amountString());
        item.Obtain(AdTag::ItemUnlock, [&] { results.push_back("succeeded"); }, [&] { results.push_back("failed"); });
        engine::PublisherSdk::CompleteVideo();
        Drain();
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Watch 3 Ads to Obtain", "Watch 2 Ads to Obtain", "Watch 1 Ads to Obtain"}));
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "failed", "succeeded"}));
    // The remaining count is stored in the preferences under a key that ends in the item's id,
    // which keeps the counts of different items apart.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardedVideoAdCountLeftCharacter7"), 0);
    EXPECT_EQ(item.iconSprite(), "VideoAd");

    // Built without a count, the item needs a single video and stores nothing, so no key may
    // appear. The failure callback is left empty because success is expected.
    Tolvane::RewardedVideoItem free;
    EXPECT_EQ(free.amountString(), "Free");
    bool ok = false;
    free.Obtain(AdTag::ItemUnlock, [&] { ok = true; }, {});
    engine::PublisherSdk::CompleteVideo();
    Drain();
    EXPECT_TRUE(ok);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RewardedVideoAdCountLeft"));
}

} // namespace
