// Idle rewards and idle missions on the device clock: the share of the full reward at the
// boundaries, sessions across pauses and processes, doubled and repeated claims, the shown
// reward as the one granted, the reminder's delay; missions accepted, waited out across a
// restart and completed through the coin offer.
#include <gtest/gtest.h>

#include "economy/VetriskManager.h"
#include "economy/ads/VideoAdMultiplier.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/platform/LocalNotifications.h"
#include "progression/retention/IdleLogin.h"
#include "progression/retention/IdleMissions.h"
#include "services/state/StateManager.h"
#include "services/time/TimeManager.h"
#include "tests/progression/RetentionFixture.h"

namespace {

using Quillrun::IdleLoginManager;
using Quillrun::IdleLoginSettings;
using Quillrun::IdleMissions::IdleMissionInfo;
using Quillrun::IdleMissions::IdleMissionManager;
using Tolvane::ItemType;

// Fixture for idle rewards, also the base of the mission tests. It keeps the latest coin offer
// shown, so a test can look at its amount and settle it without a panel.
class IdleTest : public RetentionTest {
protected:
    void SetUp() override {
        RetentionTest::SetUp();
        offers = Tolvane::VideoAdMultiplier::shown.Subscribe([this](auto o) { lastOffer = o; });
    }
    // The subscription and the held offer go before the base class tears down, so neither outlives
    // the state it came from.
    void TearDown() override {
        offers.Release();
        lastOffer.reset();
        RetentionTest::TearDown();
    }
    // The game is closed for `minutes` and opened again.
    void Away(double minutes) {
        // The clock moves after the quit and the relaunch, but before the new process first asks
        // for its reward. That places the whole span between the two sessions, so it counts as
        // time away.
        IdleLoginManager::_sessionStartTime();
        Tolvane::TimeManager::instance()->applicationQuitted.Raise();
        Relaunch();
        Minutes(minutes);
        // The new process: its idle panel asks at its set-up.
        IdleLoginManager::CheckToggleUI(Tolvane::StateManagement::State::None);
    }
    // A missing reward reads "none", which keeps it apart from a reward with an empty item list,
    // which gives an empty string.
    static std::string Items(const std::optional<Tolvane::Reward>& r) {
        if (!r) return "none";
        std::string out;
        for (const auto& i : r->items())
            out += (out.empty() ? "" : " ") + engine::EnumName(i.type()) + ":" + std::to_string(i.amount());
        return out;
    }
    engine::EventToken offers;
    std::shared_ptr<Tolvane::VideoAdMultiplier> lastOffer;
};

TEST_F(IdleTest, TheShareFollowsTheTimeAwayFromTenMinutesToTheFullRewardAtADay) {
    EXPECT_EQ(Items(IdleLoginManager::GetCurrentReward()), "none") << "a first launch was never away";
    // The share is the minutes away divided by 1440, applied to 1000 coins and 10 gems, rounded
    // down, and items that round to 0 are left out. Ten minutes give 6.94 coins and 0.07 gems,
    // hence "Coin:6"; 1439 minutes give 999.3 and 9.99, hence 999 and 9. Below ten minutes there
    // is nothing, and beyond a day the share stays at the full reward.
    const std::pair<double, const char*> cases[] = {
        {9.99, "none"},       {10, "Coin:6"},           {60, "Coin:41"},
        {720, "Coin:500 Gem:5"}, {1439, "Coin:999 Gem:9"}, {1440, "Coin:1000 Gem:10"}, {1800, "Coin:1000 Gem:10"}};
    for (const auto& [minutes, items] : cases) {
        Away(minutes);
        EXPECT_EQ(Items(IdleLoginManager::GetCurrentReward()), items) << minutes << " minutes away";
    }
    // A partial share keeps each item's id.
    IdleLoginSettings::current().maxIdleReward.AddItem(Tolvane::SerializableItem(2, ItemType::Consumable, 10));
    // Half a day halves the added amount of 10 to 5. The id is checked because scaling an item
    // builds an amount from the authored one and must still say which consumable it is.
    Away(720);
    auto r = IdleLoginManager::GetCurrentReward();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->items().back().id(), 2);
    EXPECT_EQ(r->items().back().amount(), 5);
}

TEST_F(IdleTest, ASessionPaysOnceADoubledClaimTwiceAndTheFullRewardStaysAsAuthored) {
    CreateAds();
    Away(24 * 60);
    EXPECT_TRUE(IdleLoginManager::ClaimSessionReward(true));
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(Gems(), 20);
    EXPECT_EQ(LastEventInt("idle_login", "double"), 1);
    EXPECT_FALSE(IdleLoginManager::ClaimSessionReward(false)) << "once per session";
    EXPECT_EQ(Coins(), 2000);
    // The doubled payout must not write back into the settings. If it did, the full reward would
    // read 2000 coins and 20 gems here, and later sessions would grow with each doubling.
    EXPECT_EQ(Items(IdleLoginManager::GetCurrentReward()), "Coin:1000 Gem:10");
    // A pause of 30 minutes ends the session; the resume starts one worth those 30 minutes.
    Tolvane::TimeManager::instance()->applicationPaused.Raise(true);
    // The pause stores the current time, and the resume measures from it: 30 of 1440 minutes give
    // 20.8 coins, paid as 20, while the 0.2 gems drop out. The claim made before the pause does
    // not block the new session, so the total becomes 2020.
    EXPECT_EQ(Tolvane::DateTimeUtils::GetPlayerPrefs(IdleLoginManager::PREFS_LAST_APP_OPEN_TIME), Now());
    Minutes(30);
    Tolvane::TimeManager::instance()->applicationPaused.Raise(false);
    EXPECT_EQ(Items(IdleLoginManager::GetCurrentReward()), "Coin:20");
    EXPECT_TRUE(IdleLoginManager::ClaimSessionReward(false));
    EXPECT_EQ(Coins(), 2020);
}

TEST_F(IdleTest, ThePanelOpensOnTheMenuOnceTheSdkIsUpAndGrantsExactlyWhatItShows) {
    Away(120);
    auto* panel = MakeSlotPanel<Quillrun::IdleLoginPanel>("IdleRewardItemSlot");
    // The three calls change one condition at a time: the menu without the SDK, the SDK outside
    // the menu, then both together. Only the last may open the panel. The two hours away are worth
    // 83.3 coins, shown as 83.
    IdleLoginManager::CheckToggleUI(Tolvane::StateManagement::State::Menu);
    EXPECT_FALSE(panel->isShown()) << "the SDK has not started";
    VetriskManager::isInitialized = true;
    IdleLoginManager::CheckToggleUI(Tolvane::StateManagement::State::Game);
    EXPECT_FALSE(panel->isShown());
    IdleLoginManager::CheckToggleUI(Tolvane::StateManagement::State::Menu);
    ASSERT_TRUE(panel->isShown());
    EXPECT_EQ(Items(panel->shownReward()), "Coin:83");
    EXPECT_EQ(panel->slotList().size(), 1u);
    // A pause while it is open: the new session is worth 15 minutes, the panel still shows 83.
    Tolvane::TimeManager::instance()->applicationPaused.Raise(true);
    Minutes(15);
    Tolvane::TimeManager::instance()->applicationPaused.Raise(false);
    panel->OnCollectClick();
    EXPECT_EQ(Coins(), 83);
    EXPECT_FALSE(panel->isShown());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->content, "Set reminder for idle rewards when it's available?");
    panel->OnCollectClick();
    EXPECT_EQ(Coins(), 83);
}

TEST_F(IdleTest, TheReminderIsDueWhenTheRewardIsFullAfterThePauseWhicheverListenerHearsItFirst) {
    engine::LocalNotifications::ResetForTests();
    Tolvane::NotificationsManager::SetIsEnabled(true);
    Away(300);
    Minutes(45);
    // The due time is a full day from the pause, whatever the 300 minutes away or the 45 minutes
    // played. It can be computed once for both halves because the clock does not move again in
    // this test.
    const auto due = Now().AddMinutes(1440).ToUniversalTime().ToUtcTime();
    // Here the scheduling event comes before the pause is heard; in the second half it comes
    // after. Both orders must leave one reminder at the same time, so the delay may not depend on
    // which listener has already run.
    Tolvane::NotificationsManager::scheduleNotificationsStarted.Raise();
    Tolvane::TimeManager::instance()->applicationPaused.Raise(true);
    auto pending = engine::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireAt, due);
    engine::LocalNotifications::CancelAll();
    Tolvane::TimeManager::instance()->applicationPaused.Raise(false);
    Tolvane::TimeManager::instance()->applicationPaused.Raise(true);
    Tolvane::NotificationsManager::scheduleNotificationsStarted.Raise();
    pending = engine::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireAt, due);
}

// Adds access to the missions and a row built from the real prefab, so that clicks and labels are
// tested along with the mission data.
class MissionTest : public IdleTest {
protected:
    // The index counts from 0 and is not checked here, so it must lie inside the list. The
    // reference goes into the manager's own list, which is why a test fetches the mission again
    // after Relaunch().
    static IdleMissionInfo& Mission(int index) { return IdleMissionManager::idleMissionInfos()[std::size_t(index)]; }
    Quillrun::IdleMissions::IdleMissionSlot* Row(IdleMissionInfo* info) {
        engine::GameObject* go =
            engine::Instantiate(engine::Resources::Load<engine::GameObject>("Prefabs/Retention/IdleMissionSlot"));
        auto* slot = go->GetComponent<Quillrun::IdleMissions::IdleMissionSlot>();
        slot->Set(info);
        return slot;
    }
};

TEST_F(MissionTest, AnHourMissionIsHalfWayAtHalfAnHourAndCompletableAfterItAlsoAcrossARestart) {
    IdleMissionInfo& m = Mission(2);
    // The duration is set by the test, so the half-way point is 30 minutes whatever the settings
    // hold.
    m.durationMins = 60;
    auto* row = Row(&m);
    EXPECT_TRUE(row->_acceptMissionGO->activeSelf());
    EXPECT_EQ(row->_missionNameText->text, "Gather lost coins") << "never completed: the first name";
    EXPECT_EQ(row->_missionDurationText->text, "1 Hour");
    row->OnAcceptMissionClick();
    EXPECT_TRUE(row->_inProgressMissionGO->activeSelf());
    EXPECT_FALSE(row->_acceptMissionGO->activeSelf());
    Minutes(30);
    EXPECT_FLOAT_EQ(m.normalizedTimeRemaining(), 0.5f);
    row->UpdateUI();
    // With exactly 30 minutes left the label shows one second more than the time remaining.
    EXPECT_EQ(row->_progressLabel->text, "30m 1s");
    using Timers = std::map<int, Tolvane::DateTime>;
    const auto stored = Tolvane::GameSave::Get<Timers>(IdleMissionInfo::GS_IDLE_MISSION_TIMERS);
    // The saved timers are keyed one above the list index: the mission at index 2 is stored under
    // 3. The finish time itself is saved, not the time left, so waiting goes on while the game is
    // closed.
    EXPECT_EQ(stored.at(3), m.finishTime);
    // The row is bound to a mission of the old process, so it goes before the relaunch. The two
    // waits then add up to 61 minutes, one more than the mission needs.
    engine::Destroy(row->gameObject());
    Relaunch();
    Minutes(31);
    IdleMissionInfo& again = Mission(2);
    EXPECT_TRUE(again.canCompleteMission()) << "the finish time came back from the save";
    EXPECT_TRUE(IdleMissionManager::hasPendingCompletedMissions());
}

TEST_F(MissionTest, CompletingPaysItsItemsAtOnceOffersItsCoinsAndRollsANewName) {
    CreateAds();
    IdleMissionInfo& m = Mission(1);
    auto* row = Row(&m);
    row->OnAcceptMissionClick();
    row->OnCompleteMissionClick();
    EXPECT_EQ(Coins(), 0) << "not before its time";
    Minutes(30.5);
    row->UpdateUI();
    ASSERT_TRUE(row->_awaitingCompleteGO->activeSelf());
    EXPECT_TRUE(row->_rewardReadyAnimation->activeSelf());
    row->OnCompleteMissionClick();
    ASSERT_TRUE(lastOffer);
    // Completion hands over the gems and the 150 coins right away, and the offer carries the same
    // 150 as its amount. Settling it with a watched video adds them once more, for 300 in all.
    EXPECT_EQ(lastOffer->coinAmount, 150);
    EXPECT_EQ(Gems(), 2) << "the gems at once";
    EXPECT_EQ(Coins(), 150) << "the coins paid with the completion";
    lastOffer->Settle(true);
    EXPECT_EQ(Coins(), 300) << "the video doubles them";
    EXPECT_TRUE(row->_acceptMissionGO->activeSelf());
    EXPECT_FALSE(m.hasAcceptedMission());
    using Timers = std::map<int, Tolvane::DateTime>;
    // A completed mission keeps its entry in the save but with a default time, which is how "not
    // accepted" is stored.
    EXPECT_EQ(Tolvane::GameSave::Get<Timers>(IdleMissionInfo::GS_IDLE_MISSION_TIMERS).at(2), Tolvane::DateTime());
    const std::string name = row->_missionNameText->text;
    // The new name is drawn at random, so either of the two is accepted.
    EXPECT_TRUE(name == "Scout the next hill" || name == "Map the ramps") << name;

    // No coins: the offer still shows, with 0.
    m.reward = Tolvane::Reward(Tolvane::SerializableItem(ItemType::Gem, 4));
    m.AcceptMission();
    Minutes(31);
    lastOffer.reset();
    // Report takes the list index, 1 here, and not the key 2 used in the save. The gems go from 2
    // to 6, and the offer comes up even though it has no coins to double.
    IdleMissionManager::Report(1);
    ASSERT_TRUE(lastOffer);
    EXPECT_EQ(lastOffer->coinAmount, 0);
    EXPECT_EQ(Gems(), 6);
}

TEST_F(MissionTest, NamesAndIndexesHoldAtTheirEdges) {
    IdleMissionInfo& m = Mission(0);
    m.missionNameIndex(17);
    EXPECT_EQ(m.missionName(), "Sweep the page") << "a stored index past the list is clamped";
    // With no names to choose from the name reads as empty, and initialising the mission again
    // must cope with the empty list as well.
    m.possibleMissionNames.clear();
    EXPECT_EQ(m.missionName(), "");
    m.InitializeMission();
    EXPECT_EQ(IdleMissionManager::GetMissionInfo(4), nullptr);
    EXPECT_EQ(IdleMissionManager::GetMissionInfo(-1), nullptr);
    // An index outside the list is ignored, in line with the null that GetMissionInfo gives at
    // both ends. For a running mission Report must neither complete it nor restart its timer.
    IdleMissionManager::Report(9);
    m.AcceptMission();
    const auto finish = m.finishTime;
    IdleMissionManager::Report(0);
    EXPECT_EQ(m.finishTime, finish) << "a mission in progress ignores reports";
}

} // namespace
