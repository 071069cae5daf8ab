// The trial offer on objects built here, with the video completed, cancelled and
// unavailable and with nothing to offer: the play press's completion runs exactly once
// whatever happens, and only a completed video lends the offered record for a run.
#include <gtest/gtest.h>

#include <memory>

#include "economy/AdsManager.h"
#include "engine/math/Random.h"
#include "progression/trials/EquippableTrialPanel.h"
#include "services/state/StateSettings.h"
#include "tests/progression/ProgressionFixture.h"
#include "ui/PanelManager.h"

namespace {

using Quillrun::EquippableTrialPanel;

// Videos that end at once, watched or closed.
struct ScriptedAds : Tolvane::IAdsAgent {
    // Each case sets these two through the fixture's ads pointer, before the offer is shown.
    bool available = true;
    bool watched = true;
    void Init(Tolvane::AdsManager&) override {}
    void Start(Tolvane::AdsManager&) override {}
    bool IsRewardedVideoAvailable(Tolvane::AdTag) override { return available; }
    void ShowRewardedVideo(Tolvane::AdTag) override {
        // The outcome is reported from inside the show call, so the click that starts a video
        // returns with the result already settled and the tests can check it without running
        // frames.
        if (watched) {
            Tolvane::AdsManager::DoVideoReward();
        } else {
            Tolvane::AdsManager::DoVideoCancelled();
        }
    }
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
};

class TrialPanelTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        UseDefaultSettings<Tolvane::AnalyticsSettings>();
        UseDefaultSettings<Tolvane::StateSettings>();
        Tolvane::AdsManager::ResetForTests();
        Defaults();
        // One locked record of every kind, so every drawn kind has something to offer.
        for (const char* kind : {"CharacterData", "PetData", "InkPetData", "MountData"}) Record(kind, 1);
        auto agent = std::make_unique<ScriptedAds>();
        // The plain pointer is taken before the move, because the manager owns the agent
        // afterwards. It must not be used once the agent has been replaced or reset.
        ads = agent.get();
        // Set before the component exists, so the manager starts with the scripted agent already
        // in place.
        Tolvane::AdsManager::SetAgentForTests(std::move(agent));
        engine::GameObject::Create("AdsManager")->AddComponent<Tolvane::AdsManager>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        engine::GameObject* root = engine::GameObject::Create("EquippableTrialPanel");
        root->transform()->SetParent(canvas->transform());
        root->SetActive(false);
        panel = root->AddComponent<EquippableTrialPanel>();
        canvas->AddComponent<Tolvane::UI::PanelManager>();
        Step();
    }
    void TearDown() override {
        // The agent is held in static state, so it is dropped here as well as in SetUp() to keep
        // it from reaching a test of another fixture.
        Tolvane::AdsManager::ResetForTests();
        ProgressionTest::TearDown();
    }
    ScriptedAds* ads = nullptr;
    EquippableTrialPanel* panel = nullptr;
};

TEST_F(TrialPanelTest, ThePlayPressGoesOnExactlyOnceAndOnlyAWatchedVideoLendsTheRecord) {
    struct Case {
        const char* name;
        // The answer flag says whether the panel opens and waits for the player. Without a video
        // there is nothing to wait for, and the press goes on during ShowTrialPanel() itself.
        bool available, watched, answer;
        bool lent;
    };
    const Case cases[] = {
        {"watched", true, true, true, true},
        {"closed", true, false, true, false},
        {"no video", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the run lent by the watched case. Without it, the later cases would still find a
        // trial run left and fail their check for zero.
        EquippableTrialManager::ResetForTests();
        // The same seed before each case makes the draw repeatable, so the cases differ only in
        // how the video ends.
        engine::Random::InitState(5);
        ads->available = c.available;
        ads->watched = c.watched;
        int completions = 0;
        EquippableTrialManager::ShowTrialPanel([&] { ++completions; });
        if (c.answer) {
            ASSERT_TRUE(panel->isShown());
            BaseEquippableData* offered = panel->trialData();
            ASSERT_NE(offered, nullptr);
            EXPECT_FALSE(offered->isOwned());
            EXPECT_EQ(completions, 0) << "the press waits for the answer";
            panel->OnTrialCharacterClicked();
            if (c.lent) {
                EXPECT_EQ(EquippableTrialManager::TrialRunsLeft(offered->type()), 1);
                // The record is active although isOwned() was false above: the trial lends it
                // without unlocking it.
                EXPECT_EQ(EquippableManager::GetActiveData(offered->type()), offered) << "active for the next run";
            }
        }
        EXPECT_FALSE(panel->isShown());
        EXPECT_EQ(completions, 1);
        if (!c.lent) {
            for (EquippableType t : EQUIPPABLE_TYPES) EXPECT_EQ(EquippableTrialManager::TrialRunsLeft(t), 0);
        }
        // The panel is already closed and its completion used up, so this press must find nothing
        // left to run.
        panel->OnCloseClicked();
        EXPECT_EQ(completions, 1) << "a second close runs nothing";
    }
}

TEST_F(TrialPanelTest, WithNothingToOfferThePanelClosesAtOnceAndThePressGoesOn) {
    // Unlocks every record of every kind, so whichever kind is drawn has nothing to offer. A kind
    // without data counts as an empty list.
    for (EquippableType t : EQUIPPABLE_TYPES)
        for (BaseEquippableData* d : EquippableManager::GetAllData(t).value_or(std::vector<BaseEquippableData*>{}))
            d->Unlock();
    int completions = 0;
    EquippableTrialManager::ShowTrialPanel([&] { ++completions; });
    EXPECT_FALSE(panel->isShown());
    EXPECT_EQ(completions, 1);
}

} // namespace
