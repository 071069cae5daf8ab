// The coin box on the device clock: amounts, the cooldown and the daily limit across
// midnight, the button's texts, the skip video, the reminder and its once-asked question.
#include <gtest/gtest.h>

#include <set>

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "progression/retention/RetentionCommon.h"
#include "engine/platform/LocalNotifications.h"
#include "progression/retention/CoinLootbox.h"
#include "progression/retention/RetentionCommon.h"
#include "tests/progression/RetentionFixture.h"

namespace {

using Quillrun::CoinLootboxButton;
using Quillrun::CoinLootboxManager;

// Fixture for the coin box tests. The claim state sits behind static functions of
// CoinLootboxManager, so a test can set the count or the cooldown directly and the button picks up
// the change at its next refresh.
class CoinBoxTest : public RetentionTest {
protected:
    // The object stays inactive until the label is assigned, so the button's activation already
    // finds the text it writes to. The Step() afterwards runs a frame, so a caller can read the
    // first text straight away.
    CoinLootboxButton* Button() {
        engine::GameObject* go = engine::GameObject::Create("CoinLootboxButton");
        go->SetActive(false);
        go->AddComponent<engine::Button>();
        auto* b = go->AddComponent<CoinLootboxButton>();
        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform()->SetParent(go->transform());
        b->_timeRemainingText = label->AddComponent<engine::Text>();
        go->SetActive(true);
        Step();
        return b;
    }
    static std::string Text(CoinLootboxButton* b) { return b->_timeRemainingText->text; }
};

TEST_F(CoinBoxTest, ClaimsPayMultiplesOfFiftyAndOnlyFiveADayTenMinutesApart) {
    EXPECT_TRUE(CoinLootboxManager::isRewardClaimable()) << "a fresh install claims at once";
    EXPECT_EQ(CoinLootboxManager::timesClaimedToday(), 0);
    std::set<int> seen;
    // A fixed seed makes the 400 draws the same on each run. The set would otherwise depend on
    // luck, however unlikely a run without both amounts is.
    Tolvane::Retention::SeedDrawsForTests(3);
    for (int i = 0; i < 400; ++i) {
        // Both resets are needed before each draw: one lifts the ten-minute cooldown left by the
        // previous claim, the other keeps the count under five. Without them Claim() would return
        // 0 and the set would hold a third value.
        CoinLootboxManager::ForceBoxClaimable();
        CoinLootboxManager::timesClaimedToday(0);
        seen.insert(CoinLootboxManager::Claim());
    }
    EXPECT_EQ(seen, (std::set<int>{50, 100})) << "r of 50..74 gives 50, 75..99 gives 100";

    CoinLootboxManager::timesClaimedToday(0);
    CoinLootboxManager::ForceBoxClaimable();
    for (int claim = 1; claim <= 5; ++claim) {
        // The time is taken before the claim and compared for equality afterwards, which works
        // because the test clock stands still between explicit moves.
        const auto at = Now();
        EXPECT_GT(CoinLootboxManager::Claim(), 0) << "claim " << claim;
        EXPECT_EQ(CoinLootboxManager::timesClaimedToday(), claim);
        EXPECT_EQ(CoinLootboxManager::lastClaimTime(), at);
        EXPECT_EQ(CoinLootboxManager::nextRewardTime(), at.AddMinutes(10));
        EXPECT_EQ(CoinLootboxManager::Claim(), 0) << "the cooldown runs";
        // Ten minutes lands exactly on nextRewardTime, where the box is still closed; the extra
        // second opens it. After five rounds 50 minutes and 5 seconds have passed, so the sixth
        // claim is refused by the daily limit and not by the cooldown.
        Minutes(10);
        EXPECT_FALSE(CoinLootboxManager::isRewardClaimable()) << "strictly later than the next time";
        Seconds(1);
    }
    EXPECT_FALSE(CoinLootboxManager::hasDailyClaimToday());
    EXPECT_EQ(CoinLootboxManager::Claim(), 0) << "the sixth box of a day";
    EXPECT_EQ(CoinLootboxManager::nextTarget(), Tolvane::DateTimeUtils::nextDay());
    // One second past midnight the last claim belongs to yesterday, so the count reads 0 although
    // nothing wrote a 0 to it.
    SetLocal(2027, 3, 11, 0, 0, 1);
    EXPECT_EQ(CoinLootboxManager::timesClaimedToday(), 0) << "the count belongs to the day of the last claim";
    EXPECT_TRUE(CoinLootboxManager::isRewardClaimable());
}

TEST_F(CoinBoxTest, TheButtonReadsGrabThenCountsDownToTheNextBoxAndAfterTheLastToMidnight) {
    CoinLootboxButton* b = Button();
    EXPECT_EQ(Text(b), "Grab");
    b->OnButtonClick();
    const int paid = Coins();
    EXPECT_TRUE(paid == 50 || paid == 100) << "no offer panel: the plain coins, paid with the claim";
    EXPECT_EQ(LastEventInt("free_coin", "coins"), paid);
    EXPECT_EQ(LastEventInt("free_coin", "double"), 0);
    ASSERT_EQ(messages.size(), 1u) << "the reminder question, once";
    EXPECT_EQ(messages[0]->content, "Set reminder for free coins when it's available?");
    EXPECT_EQ(Text(b), "10:00");
    // RunFor lets the label refresh but does not move the device clock: two calls of one second
    // and a single Seconds(1) take the text from 10:00 to 09:59, not to 09:57.
    RunFor(1.0);
    Seconds(1);
    RunFor(1.0);
    EXPECT_EQ(Text(b), "09:59");

    // The last box of the day at 22:50 leaves more than an hour to midnight.
    SetLocal(2027, 3, 10, 22, 50);
    // Four claims are put on record for the same day as the earlier click, so the next click makes
    // the fifth. From 22:50 to midnight are 70 minutes, and the label shows 01:10:00 instead of
    // the usual ten-minute cooldown.
    CoinLootboxManager::timesClaimedToday(4);
    CoinLootboxManager::ForceBoxClaimable();
    b->OnButtonClick();
    RunFor(1.0);
    EXPECT_EQ(Text(b), "01:10:00");
    // With the limit reached a click has no box to skip to, so it brings the message for tomorrow
    // and leaves the count at 5.
    b->OnButtonClick();
    ASSERT_EQ(messages.size(), 2u) << "no second reminder question";
    EXPECT_EQ(messages[1]->content, "Come back tomorrow for more coins!");
    EXPECT_EQ(CoinLootboxManager::timesClaimedToday(), 5);
}

TEST_F(CoinBoxTest, TheSkipVideoOpensTheBoxAtOnceAndCountsTowardTheLimitACancelChangesNothing) {
    CreateAds();
    CoinLootboxButton* b = Button();
    // Marking the reminder question as already asked keeps it out of the message list, so
    // messages[0] below is the skip confirmation.
    engine::PlayerPrefs::SetInt(Tolvane::Retention::PREFS_HAS_ASKED_ENABLE_NOTIFICATION, 1);
    b->OnButtonClick();
    const int first = Coins();
    Minutes(3);
    b->OnButtonClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->format, Tolvane::UI::MessageFormat::Confirm);
    EXPECT_EQ(messages[0]->title, "Claim coins now?");
    // Three of the ten cooldown minutes are gone, so the question has to name the 7 that are left.
    EXPECT_NE(messages[0]->content.find("7m"), std::string::npos) << messages[0]->content;
    messages[0]->confirmCallback();
    // A cancelled video changes neither coins nor count, and the same confirm callback can be
    // called again for a second try.
    SkipVideo();
    EXPECT_EQ(Coins(), first);
    EXPECT_EQ(CoinLootboxManager::timesClaimedToday(), 1);
    messages[0]->confirmCallback();
    WatchVideo();
    EXPECT_GT(Coins(), first);
    EXPECT_EQ(CoinLootboxManager::timesClaimedToday(), 2);
    // The skipped box starts a cooldown of its own from the moment of the video. The first claim's
    // cooldown would have ended after seven minutes more, not ten.
    EXPECT_EQ(CoinLootboxManager::nextRewardTime(), Now().AddMinutes(10));
}

TEST_F(CoinBoxTest, TheReminderIsDueWhenTheNextBoxIsOrAtMidnightAfterTheLast) {
    engine::LocalNotifications::ResetForTests();
    Tolvane::NotificationsManager::SetIsEnabled(true);
    CoinLootboxButton* b = Button();
    b->OnButtonClick();
    // Raising the event stands for the moment when reminders are collected. The fire time is
    // compared in UTC, so the local time of the next box is converted first.
    Tolvane::NotificationsManager::scheduleNotificationsStarted.Raise();
    auto pending = engine::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireAt, CoinLootboxManager::nextRewardTime().ToUniversalTime().ToUtcTime());
    engine::LocalNotifications::CancelAll();
    // With the count at five the reminder must move from the cooldown's end to local midnight. The
    // earlier reminder is cancelled first, so the single pending entry is the new one.
    CoinLootboxManager::timesClaimedToday(5);
    Tolvane::NotificationsManager::scheduleNotificationsStarted.Raise();
    pending = engine::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireAt, Tolvane::DateTime(2027, 3, 11, 0, 0, 0, Tolvane::DateTimeKind::Local)
                                     .ToUniversalTime()
                                     .ToUtcTime());
    EXPECT_TRUE(messages.empty()) << "notifications already on: nothing is asked";
}

TEST(CountdownText, TwoDigitFieldsWithHoursFromOneHourOn) {
    using Tolvane::TimeSpan;
    // The cases sit on the edges of the format: 59:59 is the last text without hours, a negative
    // span reads 00:00, and 26 hours stay 26 and do not roll over into a day.
    const std::pair<TimeSpan, const char*> cases[] = {
        {TimeSpan(0, 0, 5), "00:05"},     {TimeSpan(0, 59, 59), "59:59"},  {TimeSpan(1, 0, 0), "01:00:00"},
        {TimeSpan(23, 59, 1), "23:59:01"}, {TimeSpan(0, 0, -3), "00:00"}, {TimeSpan(26, 0, 0), "26:00:00"}};
    for (const auto& [span, text] : cases) EXPECT_EQ(Tolvane::Retention::CountdownText(span), text);
}

} // namespace
