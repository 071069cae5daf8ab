// The daily login and the login calendar on the device clock: the cycle day under both day
// rules, the slots' looks, whole-reward claims and their doubling video, the automatic
// prompt's counting, the hidden gesture behind its debug setting, and the calendar's gaps,
// badge and end.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "progression/retention/LoginRewards.h"
#include "services/state/StateManager.h"
#include "tests/progression/RetentionFixture.h"

namespace {

using Tolvane::DailyLoginManager;
using Tolvane::DailyLoginSettings;
using Tolvane::MonthLoginManager;
using Tolvane::StateManagement::State;
using Tolvane::UI::LoginRewardSlot;

// Fixture for both login features. They use the same slot type, so one text form of a panel's
// slots serves the daily panel and the calendar alike.
class LoginTest : public RetentionTest {
protected:
    // "O" obtained, "T" obtainable (its ready look on), "M" masked, then the day text.
    template <class P> static std::string Looks(P* panel) {
        std::string out;
        for (const auto& ref : panel->slotList()) {
            // Entries of another slot type are passed over, so the text covers login slots alone.
            auto* slot = dynamic_cast<LoginRewardSlot*>(ref.Get());
            if (!slot) continue;
            if (!out.empty()) out += " ";
            // The order of the tests matters: an obtained slot reads "O" whatever else is on, and
            // a masked one reads "M" even with its ready look running. A "?" means that no look is
            // on at all.
            out += slot->_obtainedGO->activeSelf() ? "O" : slot->_maskGO->activeSelf() ? "M"
                   : slot->_rewardReadyAnim->activeSelf()                             ? "T"
                                                                                      : "?";
            out += ":" + slot->_dayText->text;
        }
        return out;
    }
    static DailyLoginSettings& Settings() { return DailyLoginSettings::current(); }
    static int Reward0Coins(const Tolvane::Reward* r) {
        int coins = 0;
        for (const auto& i : r->items()) coins += i.type() == Tolvane::ItemType::Coin ? i.amount() : 0;
        return coins;
    }
};

TEST_F(LoginTest, AFirstLaunchShowsTodayAsTheFirstDayAndLaterDaysMasked) {
    auto* panel = MakeSlotPanel<Tolvane::UI::DailyLoginPanel>("DailyLoginSlot");
    EXPECT_FALSE(DailyLoginManager::isTodayRewardObtained());
    EXPECT_EQ(DailyLoginManager::_startDateTime(), Now().date());
    // With no claim on record the last login reads as 24 hours ago. That is always a past day, so
    // a new player can claim at once without a special case.
    EXPECT_EQ(DailyLoginManager::_lastDailyLoginDate(), Now().AddHours(-24));
    EXPECT_EQ(DailyLoginManager::cycleDay(), 0);
    EXPECT_TRUE(DailyLoginManager::_isInFirstCycle());
    DailyLoginManager::ToggleUI(true);
    EXPECT_EQ(Looks(panel), "T:Today M:Day 2 M:Day 3 M:Day 4 M:Day 5 M:Day 6 M:Day 7");
    panel->slotList()[0]->gameObject()->GetComponent<LoginRewardSlot>()->OnClick();
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(Tolvane::GameSave::GetInt(DailyLoginManager::GS_DAILY_LOGIN_COUNT), 1);
    // The claim stores the bare date without the time of day, so the next claim opens at midnight
    // and not 24 hours later.
    EXPECT_EQ(Tolvane::DateTimeUtils::GetPlayerPrefs(DailyLoginManager::PREFS_LAST_DAILY_LOGIN_DATE), Now().date());
    // The event counts days from 0 here, while the calendar's event further down reports 1 for its
    // first entry.
    EXPECT_EQ(LastEventInt("daily_login", "day"), 0);
    EXPECT_EQ(LastEventInt("daily_login", "double"), 0);
    DailyLoginManager::ToggleUI(true);
    EXPECT_EQ(Looks(panel), "O:Today M:Day 2 M:Day 3 M:Day 4 M:Day 5 M:Day 6 M:Day 7")
        << "after the claim the count rule still shows today's slot, obtained";
    panel->slotList()[0]->gameObject()->GetComponent<LoginRewardSlot>()->OnClick();
    EXPECT_EQ(Coins(), 100) << "one claim a day";
    // The last second of the day still counts as claimed, and one second later the next slot
    // opens. The claim count has moved the cycle to index 1 by then.
    SetLocal(2027, 3, 10, 23, 59, 59);
    EXPECT_TRUE(DailyLoginManager::isTodayRewardObtained());
    Seconds(1);
    EXPECT_FALSE(DailyLoginManager::isTodayRewardObtained()) << "a new calendar day at midnight";
    EXPECT_EQ(DailyLoginManager::cycleDay(), 1);
}

TEST_F(LoginTest, TheCountRulePaysTheNextDayOfTheCycleWhateverTheGapsAndThenTheRegularList) {
    // These are day numbers, and the loop moves the clock by their differences. Going from day 3
    // to day 9 skips five days, yet the cycle day goes just from 1 to 2, because under this rule
    // claims count and dates do not.
    const int claimDays[] = {1, 3, 9, 10, 11, 12, 13, 20};
    int day = 1;
    std::vector<int> cycleDays;
    std::vector<bool> firstCycle;
    for (int d : claimDays) {
        Days(d - day);
        day = d;
        // The cycle day and the cycle are read before claiming, since the claim raises the count
        // both depend on. The eighth entry is therefore 0 in the second cycle, which is the first
        // payment from the regular list.
        cycleDays.push_back(DailyLoginManager::cycleDay());
        firstCycle.push_back(DailyLoginManager::_isInFirstCycle());
        EXPECT_TRUE(DailyLoginManager::ObtainTodayReward());
    }
    EXPECT_EQ(cycleDays, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(firstCycle, (std::vector<bool>{true, true, true, true, true, true, true, false}));
    EXPECT_TRUE(Owns("owned_characters", 5)) << "the seventh day grants its character with the claim";
    EXPECT_EQ(Coins(), 100 + 150 + 250 + 300 + 500 + 150);
    EXPECT_EQ(Gems(), 5 + 5 + 10);
}

TEST_F(LoginTest, TheCalendarDayRuleLosesDaysWithoutAClaimAndNeverGoesBelowTheFirstDay) {
    // This setting makes the cycle day follow the days since the start date instead of the number
    // of claims.
    Settings().missRewardIfNotLogin = true;
    EXPECT_EQ(DailyLoginManager::cycleDay(), 0);
    Days(3);
    EXPECT_EQ(DailyLoginManager::cycleDay(), 3);
    // Days 0 to 2 passed without a claim and are lost: the first claim made pays index 3, the
    // fourth day.
    EXPECT_TRUE(DailyLoginManager::ObtainTodayReward());
    EXPECT_EQ(Coins(), 250) << "the fourth day's reward";
    // Three days and four more make seven, which wraps to index 0. The first cycle is over after a
    // single claim.
    Days(4);
    EXPECT_EQ(DailyLoginManager::cycleDay(), 0);
    EXPECT_FALSE(DailyLoginManager::_isInFirstCycle()) << "seven days after the start, whatever was claimed";
    // The clock now stands 23 days before the start date. The day count is held at 0, as a
    // negative one would give an index outside the reward list.
    Days(-30);
    EXPECT_EQ(DailyLoginManager::totalDays(), 0) << "a clock before the start date reads as the start day";
    EXPECT_EQ(DailyLoginManager::cycleDay(), 0);
}

TEST_F(LoginTest, AClaimGrantsTheWholeDayAndTheVideoDoublesItsCurrenciesOnce) {
    CreateAds();
    // Six claims on six days bring the count to the seventh day, whose slot has index 6 and pays
    // coins as well as a character.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(DailyLoginManager::ObtainTodayReward());
        Days(1);
    }
    const int before = Coins();
    auto* panel = MakeSlotPanel<Tolvane::UI::DailyLoginPanel>("DailyLoginSlot");
    DailyLoginManager::ToggleUI(true);
    auto* slot = panel->slotList()[6]->gameObject()->GetComponent<LoginRewardSlot>();
    ASSERT_EQ(Looks(panel).substr(Looks(panel).size() - 7), "T:Today");
    // The first click claims the day and turns the same slot into the doubling offer, so the next
    // click starts the video instead of claiming again.
    slot->OnClick();
    EXPECT_EQ(Coins(), before + 500);
    EXPECT_TRUE(Owns("owned_characters", 5)) << "granted with the claim, not only with the video";
    ASSERT_TRUE(slot->_doubleRewardGO->activeSelf());
    slot->OnClick();
    SkipVideo();
    EXPECT_EQ(Coins(), before + 500) << "a cancelled video grants nothing";
    EXPECT_TRUE(slot->_doubleRewardGO->activeSelf()) << "and leaves the offer";
    slot->OnClick();
    WatchVideo();
    // The video adds the same 500 coins a second time. The offer then closes and the slot settles
    // on its obtained look, after which clicks have no effect.
    EXPECT_EQ(Coins(), before + 1000);
    EXPECT_FALSE(slot->_doubleRewardGO->activeSelf());
    EXPECT_TRUE(slot->_obtainedGO->activeSelf());
    EXPECT_EQ(LastEventInt("daily_login", "double"), 1);
    slot->OnClick();
    EXPECT_EQ(Coins(), before + 1000) << "a second click does nothing";
}

TEST_F(LoginTest, AClaimDateAheadOfTheClockCountsAsToday) {
    // A date in the future can be left behind when the device clock is set forward and back again.
    // Taken as it stands, it would lock claims for five days.
    Tolvane::DateTimeUtils::SetPlayerPrefs(DailyLoginManager::PREFS_LAST_DAILY_LOGIN_DATE, Now().AddDays(5));
    Tolvane::DateTimeUtils::SetPlayerPrefs(MonthLoginManager::PREFS_LAST_MONTH_LOGIN_DATE, Now().AddDays(5));
    EXPECT_TRUE(DailyLoginManager::isTodayRewardObtained());
    EXPECT_TRUE(MonthLoginManager::isTodayRewardObtained());
    EXPECT_FALSE(DailyLoginManager::ObtainTodayReward());
    // For this to hold, the corrected date has to be kept once it has been read. A stored date
    // still four days ahead would again count as today.
    Days(1);
    EXPECT_FALSE(DailyLoginManager::isTodayRewardObtained()) << "read as now, so tomorrow is claimable";
}

TEST_F(LoginTest, TheFifthCountedMenuEntryOpensThePanelOncePerProcess) {
    int opened = 0;
    // Adding the bool counts openings alone, since a call with false adds 0.
    auto token = DailyLoginManager::uiToggled.Subscribe([&](bool show) { opened += show; });
    for (int entry = 1; entry <= 4; ++entry) DailyLoginManager::CheckToggleUI(State::Menu);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(DailyLoginManager::isEnabled());
    // Entering the game state does not count, so the stored counter stays at 4. The next menu
    // entry is the fifth: it opens the panel and stores the feature as enabled.
    DailyLoginManager::CheckToggleUI(State::Game);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyLoginManager::PREFS_DAILY_LOGIN_SCENE_LOADED_COUNT), 4);
    DailyLoginManager::CheckToggleUI(State::Menu);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyLoginManager::PREFS_DAILY_LOGIN_ENABLED), 1);
    DailyLoginManager::CheckToggleUI(State::Menu);
    EXPECT_EQ(opened, 1) << "once per process";
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyLoginManager::PREFS_DAILY_LOGIN_SCENE_LOADED_COUNT), 5);
    // The subscription is dropped before the relaunch and made again after it, so the same
    // variable goes on counting in the new process.
    token.Release();
    Relaunch();
    token = DailyLoginManager::uiToggled.Subscribe([&](bool show) { opened += show; });
    DailyLoginManager::CheckToggleUI(State::Menu);
    EXPECT_EQ(opened, 2) << "the next process opens on its first entry";
    DailyLoginManager::ObtainTodayReward();
    // Clearing the per-process state leaves today's claim as the reason for the prompt to stay
    // shut. The same reset further down isolates the oneCycleOnly rule.
    DailyLoginManager::ResetForTests();
    DailyLoginManager::CheckToggleUI(State::Menu);
    EXPECT_EQ(opened, 2) << "not while today is claimed";
    // With oneCycleOnly the prompt stops after the first cycle; the tab still claims.
    Settings().oneCycleOnly = true;
    // Together with the claim above this makes eight, one past the first cycle of seven.
    for (int i = 0; i < 7; ++i) {
        Days(1);
        DailyLoginManager::ObtainTodayReward();
    }
    Days(1);
    DailyLoginManager::ResetForTests();
    DailyLoginManager::CheckToggleUI(State::Menu);
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(DailyLoginManager::ObtainTodayReward());
}

TEST_F(LoginTest, TheHiddenGestureClearsTodayOnlyBehindTheDebugSetting) {
    auto* panel = MakeSlotPanel<Tolvane::UI::DailyLoginPanel>("DailyLoginSlot");
    ASSERT_TRUE(DailyLoginManager::ObtainTodayReward());
    // Plays a string of A and B clicks and returns the position, counted from 1, of the click that
    // cleared today's claim, or 0 if none did.
    auto run = [&](const char* clicks) {
        // The last click is placed far in the past and the counters are cleared, so a run does not
        // carry on the series of the one before. The Step() after each click puts the clicks in
        // separate frames.
        panel->_lastDebugSetCanObtainClickTime = -100.0f;
        panel->_debugSetCanObtainClickCount = 0;
        panel->_debugSetCanObtainAClicked = false;
        int at = 0;
        for (const char* c = clicks; *c; ++c) {
            ++at;
            if (*c == 'A') panel->OnDebugSetCanObtainAClick();
            if (*c == 'B') panel->OnDebugSetCanObtainBClick();
            Step();
            if (!DailyLoginManager::isTodayRewardObtained()) return at;
        }
        return 0;
    };
    EXPECT_EQ(run("ABABABABABAB"), 0) << "a player's taps never clear a claim";
    Settings().debugMode = true;
    // Seven alternating clicks are enough. A successful run clears the claim, so it has to be made
    // again before the next run, which could not detect anything otherwise.
    EXPECT_EQ(run("ABABABA"), 7);
    ASSERT_TRUE(DailyLoginManager::ObtainTodayReward());
    // The second A sets the count back and does not count itself, so the seven clicks run from the
    // third to the ninth. Four alternating clicks, as in the last run, are too few.
    EXPECT_EQ(run("AABABABAB"), 9) << "a repeated A sets the count back but keeps the series start";
    ASSERT_TRUE(DailyLoginManager::ObtainTodayReward());
    panel->_lastDebugSetCanObtainClickTime = -100.0f;
    EXPECT_EQ(run("ABAB"), 0);
}

TEST_F(LoginTest, TheCalendarPaysEntryByClaimWithItsBadgeAndStopsAtItsEnd) {
    auto* panel = MakeSlotPanel<Tolvane::UI::MonthLoginPanel>("MonthLoginSlot");
    engine::GameObject* go = engine::GameObject::Create("MonthLoginButton");
    // The badge is assigned while the button is inactive, so its activation can already set the
    // badge for today's open reward.
    go->SetActive(false);
    auto* button = go->AddComponent<Tolvane::UI::MonthLoginButton>();
    button->_notificationIconGO = engine::GameObject::Create("Badge");
    go->SetActive(true);
    EXPECT_TRUE(button->_notificationIconGO->activeSelf());
    button->OnClick();
    // The text is cut after the third slot's mark, so the check does not depend on the rest of the
    // calendar.
    EXPECT_EQ(Looks(panel).substr(0, 17), "T:Today M:Day 2 M");
    panel->slotList()[0]->gameObject()->GetComponent<LoginRewardSlot>()->OnClick();
    // The badge goes out with the claim itself; the test does not call Refresh() here.
    EXPECT_FALSE(button->_notificationIconGO->activeSelf());
    EXPECT_EQ(Coins(), 120);
    EXPECT_EQ(LastEventInt("month_login", "day"), 1);
    MonthLoginManager::ToggleUI(true);
    EXPECT_EQ(Looks(panel).substr(0, 15), "O:Today M:Day 2");
    // The calendar moves by claims, like the daily login's count rule. After four days the second
    // entry is paid, and after a gap of 35 days the third, so a player who stays away loses time
    // but no entries.
    Days(4);
    EXPECT_TRUE(MonthLoginManager::hasRewardToday());
    ASSERT_TRUE(MonthLoginManager::ObtainTodayReward());
    EXPECT_EQ(Coins(), 120 + 140) << "day 5 pays the second entry";
    Days(35);
    ASSERT_TRUE(MonthLoginManager::ObtainTodayReward());
    EXPECT_EQ(Coins(), 120 + 140 + 160);
    // Claimed to its end: no claim, no count, no badge.
    for (int i = 3; i < 30; ++i) {
        Days(1);
        ASSERT_TRUE(MonthLoginManager::ObtainTodayReward()) << i;
    }
    EXPECT_TRUE(Owns("owned_pets", 4));
    EXPECT_TRUE(Owns("owned_ink_pets", 3));
    EXPECT_TRUE(Owns("owned_mounts", 2));
    // A new day begins, so the refused claim comes from the calendar's end and not from the
    // one-a-day rule. The count has to stay at 30, since it also serves as the position in the
    // list.
    Days(1);
    EXPECT_TRUE(MonthLoginManager::isCompleted());
    EXPECT_FALSE(MonthLoginManager::ObtainTodayReward());
    EXPECT_EQ(MonthLoginManager::monthLoginCount(), 30);
    button->Refresh();
    EXPECT_FALSE(button->_notificationIconGO->activeSelf());
    MonthLoginManager::ToggleUI(true);
    const std::string looks = Looks(panel);
    // The capital T would also turn up in the day text "Today", so this rules out both an
    // obtainable slot and one still labelled as today's.
    EXPECT_EQ(looks.find('T'), std::string::npos) << looks;
    EXPECT_EQ(looks.find('M'), std::string::npos) << looks;
}

} // namespace
