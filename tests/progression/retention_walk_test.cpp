// Forty days of a player who comes back every morning: the game boots headless on a fresh
// folder and on each day resumes from the night's pause, takes every free claim and video
// spin the menu offers while the device clock moves through the day's cooldowns, and pauses
// again. The balances and the equippables owned at the end equal what the features' rules
// pay for those days, computed here from the authored settings with the reward draws
// replayed from the same seed. With every video cancelled the plain totals come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "economy/AdsManager.h"
#include "economy/CurrencyManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/platform/Clocks.h"
#include "engine/platform/PublisherSdk.h"
#include "foundation/time/DateTimeUtils.h"
#include "progression/retention/CoinLootbox.h"
#include "progression/retention/FortuneWheel.h"
#include "progression/retention/IdleLogin.h"
#include "progression/retention/IdleMissions.h"
#include "progression/retention/LoginRewards.h"
#include "progression/retention/PeriodRewards.h"
#include "progression/retention/RetentionCommon.h"
#include "services/game/BalanceSettings.h"
#include "services/save/GameSave.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

using Quillrun::testing::ClickPath;
using Quillrun::testing::ObjectAt;
using Quillrun::testing::ShownAt;
using Tolvane::DateTime;
using Tolvane::DateTimeUtils;
using Tolvane::ItemType;
using Tolvane::Reward;

// Longer than the 30 entries of the calendar, so the last ten days also cover what happens when it
// is done.
constexpr int DAYS = 40;
// Both the game's draws and the replay start from this number; the expected amounts hold only
// while the two streams stay in step.
constexpr int SEED = 4321;

// What the features' rules pay, kept beside the walk.
struct Ledger {
    long long coins = 0;
    long long gems = 0;
    // A set, so an equippable that is granted again counts once, just as it is owned once.
    std::set<std::pair<int, int>> owned; // (item kind, record id) of equippables

    // The factor reaches coins and gems only. An equippable is noted once whatever the factor is,
    // and consumables are left out, so the walk makes no claim about them.
    void Add(const Tolvane::SerializableItem& item, int factor = 1) {
        // Widened before the multiplication, so a large amount times its factor cannot overflow an
        // int.
        if (item.type() == ItemType::Coin) coins += static_cast<long long>(item.amount()) * factor;
        else if (item.type() == ItemType::Gem) gems += static_cast<long long>(item.amount()) * factor;
        else if (item.type() != ItemType::Consumable) owned.insert({static_cast<int>(item.type()), item.id()});
    }
    // A login claim: the whole reward, its currencies once more after a video.
    void Login(const Reward& reward, bool video) {
        // The condition reads as (can be doubled and video) ? 2 : 1, item by item. A reward of 100
        // coins and a pet with a video gives 200 coins and one pet.
        for (const auto& item : reward.items()) Add(item, item.canBeDoubled() && video ? 2 : 1);
    }
};

// Each helper below does two things side by side: it clicks through a feature as the player would,
// and it books in the ledger what that should pay. A helper must draw from the replay exactly as
// often and in the same order as the game draws, or all later amounts drift.
class RetentionWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = std::make_shared<engine::FakeDeviceClock>();
        engine::Clocks::SetDeviceClock(device);
        // Needs the device clock from the lines above, and comes before the boot so that the
        // game's first day is day 0 at nine in the morning.
        SetLocal(0, 9, 0);
        // Seeded before the game boots, so that its draws and the replay begin at the same place.
        Tolvane::Retention::SeedDrawsForTests(SEED);
        replay = std::make_unique<engine::SeededRandom>(SEED);
        Quillrun::testing::PilotOptions options;
        options.startFromMenu = true;
        options.width = 480;
        options.height = 800;
        pilot = std::make_unique<Quillrun::testing::RunPilot>(options);
        ASSERT_TRUE(pilot->RunUntil([] { return ShownAt("RetentionMenuCanvas/CoinLootboxButton"); }, 600));
        Frames(30);
        // Taken once the menu is up. The ledger then has to hold only what is earned during the
        // walk, and the check at the end adds the two.
        start.coins = CurrencyManager::coinCount();
        start.gems = CurrencyManager::gemCount();
    }
    void TearDown() override {
        pilot.reset();
        engine::Clocks::Reset();
    }

    void SetLocal(int day, int hour, int minute) {
        // Days are added to a local time, which is turned into UTC only afterwards, so the hour
        // stays nine by local time. Day 39, the last, is 9 April.
        const DateTime local = DateTime(2027, 3, 1, hour, minute, 0, Tolvane::DateTimeKind::Local).AddDays(day);
        device->Set(local.ToUniversalTime().ToUtcTime());
    }
    void Advance(double seconds) {
        // The cast to ticks of 100 ns cuts off what is smaller, so a moment is reached for certain
        // only with some margin, as the cooldown loop adds.
        device->Advance(std::chrono::duration_cast<engine::Ticks100ns>(std::chrono::duration<double>(seconds)));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) pilot->Frame();
    }
    bool Click(const std::string& path) {
        const bool clicked = ClickPath(path, [this] { pilot->Frame(); });
        Frames(3);
        return clicked;
    }
    // Answers the open video as this walk does, and lets its reply arrive.
    void AnswerVideo() {
        // With no video open this does nothing, so callers may use it after a click that did not
        // start one.
        if (!engine::PublisherSdk::openVideo()) return;
        if (videos) {
            engine::PublisherSdk::CompleteVideo();
        } else {
            engine::PublisherSdk::SkipVideo();
        }
        Frames(5);
    }
    // A granted equippable's reveal is collected; questions (the reminder) are declined;
    // notices are closed.
    void CloseDialogs() {
        if (ShownAt("MainCanvas/RewardPanel")) {
            // The panel shows before its collect button does, so the button is waited for on its
            // own.
            ASSERT_TRUE(pilot->RunUntil([] { return ShownAt("MainCanvas/RewardPanel/Card/CollectButton"); }, 600));
            Frames(10);
            Click("MainCanvas/RewardPanel/Card/CollectButton");
            ASSERT_TRUE(pilot->RunUntil([] { return !ShownAt("MainCanvas/RewardPanel"); }, 300));
            // Counted here, at the one place where a reveal is closed, and compared at the end
            // with the number of equippables owned.
            ++reveals;
        }
        // Closing one message can bring up another, so it looks again, at most four times. The
        // first look that finds none ends it.
        for (int i = 0; i < 4; ++i) {
            if (ShownAt("MainCanvas/MessagePanel/Confirm/CancelButton")) {
                Click("MainCanvas/MessagePanel/Confirm/CancelButton");
            } else if (ShownAt("MainCanvas/MessagePanel/Notice/ConfirmButton")) {
                Click("MainCanvas/MessagePanel/Notice/ConfirmButton");
            } else {
                return;
            }
            Frames(30);
        }
    }
    // The coin offer: its video when videos are watched, else its plain collect.
    void TakeOffer() {
        ASSERT_TRUE(pilot->RunUntil([] { return ShownAt("MainCanvas/VideoAdMultiplierPanel/Card"); }, 30));
        // The video is asked for in both walks; a cancelled one leaves the plain collect to be
        // taken below.
        if (ShownAt("MainCanvas/VideoAdMultiplierPanel/Card/WatchButton")) {
            Click("MainCanvas/VideoAdMultiplierPanel/Card/WatchButton");
            AnswerVideo();
            Frames(60);
        }
        // Looked for first, because a watched video may already have settled the offer and closed
        // the panel.
        if (ShownAt("MainCanvas/VideoAdMultiplierPanel/Card/CollectButton"))
            Click("MainCanvas/VideoAdMultiplierPanel/Card/CollectButton");
        ASSERT_TRUE(pilot->RunUntil([] { return !ShownAt("MainCanvas/VideoAdMultiplierPanel"); }, 120));
        CloseDialogs();
    }
    // A multiplier of 2 counts as 2 when videos are watched and as 1 when they are cancelled.
    int OfferFactor(int multiplier) const { return videos ? multiplier : 1; }

    void IdleReward(double awayMinutes) {
        const auto& s = Quillrun::IdleLoginSettings::current();
        // Day 0 comes in with 0 minutes away. Below the minimum the panel must stay shut and
        // nothing is booked.
        if (awayMinutes < s.minIdleMinutes) {
            EXPECT_FALSE(ShownAt("MainCanvas/IdleLoginPanel"));
            return;
        }
        ASSERT_TRUE(ShownAt("MainCanvas/IdleLoginPanel")) << "the morning's idle reward opens by itself";
        // Time beyond the maximum earns nothing more: twice the maximum still gives a share of 1.
        const double share = std::min(1.0, awayMinutes / s.maxIdleMinutes);
        for (const auto& item : s.maxIdleReward.items()) {
            // A copy, so that setting the amount does not change the authored reward, which is
            // read again the next morning.
            Tolvane::SerializableItem part = item;
            // Rounded down for each item before it is doubled. Half of 25 is 12, and with the
            // video 24, not 25.
            part.SetAmount(static_cast<int>(std::floor(share * item.amount())));
            ledger.Add(part, videos ? 2 : 1);
        }
        Click("MainCanvas/IdleLoginPanel/Card/DoubleButton");
        AnswerVideo();
        // Still open after a cancelled video, in which case the plain amount is collected.
        if (ShownAt("MainCanvas/IdleLoginPanel")) Click("MainCanvas/IdleLoginPanel/Card/CollectButton");
        CloseDialogs();
        EXPECT_FALSE(ShownAt("MainCanvas/IdleLoginPanel"));
    }

    void Missions(int day) {
        ASSERT_TRUE(Click("RetentionMenuCanvas/IdleMissionButton"));
        auto& infos = Quillrun::IdleMissions::IdleMissionManager::idleMissionInfos();
        for (int i = 0; i < static_cast<int>(infos.size()); ++i) {
            const std::string row =
                "MainCanvas/IdleMissionPanel/Card/Rows/Content/IdleMissionSlot" + std::to_string(i + 1);
            // A copy of the entry, since the list belongs to the live manager and may change with
            // the click that completes the mission.
            const auto info = infos[std::size_t(i)];
            // On day 0 nothing is finished yet, so the missions are only accepted. From day 1 each
            // one is completed first and then accepted again, which leaves it running for the next
            // morning.
            if (day > 0) {
                ASSERT_TRUE(ShownAt(row + "/CompleteButton")) << "accepted yesterday, done by this morning";
                Click(row + "/CompleteButton");
                // The offer multiplies the coins only; any other item of a mission is booked once.
                for (const auto& item : info.reward.items())
                    ledger.Add(item, item.type() == ItemType::Coin ? OfferFactor(2) : 1);
                // The value is not needed. The draw is made because the game picks a new mission
                // name here, and leaving it out would shift every later draw.
                replay->Next(0, static_cast<int>(info.possibleMissionNames.size()));
                TakeOffer();
                ASSERT_TRUE(ShownAt("MainCanvas/IdleMissionPanel"));
            }
            // Right after completing, the same row must offer a mission again.
            ASSERT_TRUE(ShownAt(row + "/AcceptButton")) << row;
            Click(row + "/AcceptButton");
            EXPECT_TRUE(ShownAt(row + "/InProgress"));
        }
        Click("MainCanvas/IdleMissionPanel/Card/CloseButton");
    }

    // Clicks the day whose slot is claimable, and its doubling video when it offers one.
    void ClaimLoginDay(const std::string& panel, const Reward& reward) {
        Frames(5);
        const std::string content = "MainCanvas/RewardSubPanel/" + panel + "/Days/Content/";
        // ObjectAt wants the path without the slash at the end, while the slots below need it, so
        // it is cut off here.
        engine::GameObject* holder = ObjectAt(content.substr(0, content.size() - 1));
        ASSERT_TRUE(holder);
        std::string today;
        for (int i = 0; i < holder->transform()->childCount(); ++i) {
            engine::GameObject* slot = holder->transform()->GetChild(i)->gameObject();
            // The claimable day is found by its active animation and not by an index worked out
            // here, so a wrong day shown by the screen comes to light in the amounts.
            if (slot->transform()->Find("ReadyAnim")->gameObject()->activeSelf()) today = content + slot->name;
        }
        ASSERT_FALSE(today.empty()) << panel << ": no claimable day";
        ASSERT_TRUE(Click(today));
        CloseDialogs();
        // Booked as doubled only if the reward has something to double and videos are watched.
        ledger.Login(reward, videos && reward.canBeDoubled());
        // Doubling comes after the claim, on the same slot. With a watched video the slot ends as
        // obtained; with a cancelled one the button has to be there still.
        if (ShownAt(today + "/DoubleButton")) {
            Click(today + "/DoubleButton");
            AnswerVideo();
        }
        // A cancelled video leaves the offer as it was; the claim itself stands.
        EXPECT_TRUE(ShownAt(today + (videos || !reward.canBeDoubled() ? "/Obtained" : "/DoubleButton")));
    }

    void LoginRewards() {
        using Tolvane::DailyLoginManager;
        using Tolvane::MonthLoginManager;
        ASSERT_TRUE(Click("RetentionMenuCanvas/MonthLoginButton"));
        ASSERT_TRUE(Click("MainCanvas/RewardSubPanel/Tabs/DailyTab"));
        // Read before the claim, because the claim raises it and the reward belongs to the old
        // count.
        const int count = DailyLoginManager::_dailyLoginCount();
        const auto& daily = Tolvane::DailyLoginSettings::current();
        // The count picks both the list and the place in it: the first-cycle list while it is
        // below cycleDays, the regular list after. A count of 9 gives 9 % 7 = 2, the third entry.
        ClaimLoginDay("DailyLoginPanel",
                      (count < daily.cycleDays ? daily.firstCycleRewards : daily.rewards)[std::size_t(count % 7)]);
        ASSERT_TRUE(Click("MainCanvas/RewardSubPanel/Tabs/CalendarTab"));
        const int entry = MonthLoginManager::monthLoginCount();
        const auto& month = Tolvane::MonthLoginSettings::current().rewards;
        // The calendar does not start over. Past its last entry nothing is claimed and the menu's
        // badge must be off.
        if (entry < static_cast<int>(month.size())) {
            ClaimLoginDay("MonthLoginPanel", month[std::size_t(entry)]);
        } else {
            EXPECT_FALSE(ObjectAt("RetentionMenuCanvas/MonthLoginButton/Badge")->activeSelf())
                << "the calendar is done";
        }
        Click("MainCanvas/RewardSubPanel/CloseButton");
    }

    // The day's cooldowns: whatever is claimable is taken, then the clock moves to the next.
    void CooldownRewards() {
        using Quillrun::CoinLootboxManager;
        using Quillrun::PeriodRewardsManager;
        using Tolvane::FortuneWheelManager;
        const auto& period = Quillrun::PeriodRewardsSettings::current();
        const auto& wheel = Tolvane::FortuneWheelSettings::current();
        // Start at 0 each day; the periods counter is also the index of the next reward in the
        // ladder.
        int boxes = 0, periods = 0, spins = 0;
        bool triedSpin = false;
        // Each round takes what is open or moves the clock. The limit keeps a claim that never
        // closes from running on for ever; the counts after the loop then show the failure.
        for (int guard = 0; guard < 40; ++guard) {
            bool took = false;
            if (CoinLootboxManager::isRewardClaimable()) {
                ASSERT_TRUE(Click("RetentionMenuCanvas/CoinLootboxButton"));
                // Within a round the order is box, then period reward, then wheel. The box and the
                // wheel both draw, so their order here has to be that of the clicks.
                const int r = replay->Next(50, 100);
                // Rounded to the nearest 50, with ties going to the even step. A draw of 74 gives
                // 1.48 and so 50 coins; 75 gives 1.5, which goes to 2 and so 100.
                ledger.coins += static_cast<long long>(std::nearbyint(r / 50.0) * 50) * OfferFactor(2);
                TakeOffer();
                ++boxes;
                took = true;
            }
            if (PeriodRewardsManager::canClaimRewards() &&
                DateTimeUtils::IsPast(PeriodRewardsManager::rewardsClaimTime())) {
                // Frames pass after any clock jump or earlier claim, so the menu has caught up
                // before its button is clicked.
                Frames(65);
                ASSERT_TRUE(Click("RetentionMenuCanvas/PeriodRewardsButton"));
                const Reward& r = period.rewards[std::size_t(periods)];
                // The factor is handed over for every item, and the ledger itself applies it to
                // coins and gems only.
                for (const auto& item : r.items()) ledger.Add(item, OfferFactor(period.adMultiplier));
                TakeOffer();
                ++periods;
                took = true;
            }
            // A cancelled video uses up no spin, so the wheel stays playable. The flag limits this
            // to one try a day, and the round does not count as taken.
            if (!videos && !triedSpin && FortuneWheelManager::canWatchAdToPlayNow()) {
                // The spin's video cancelled: nothing turns, nothing is counted or paid.
                triedSpin = true;
                ASSERT_TRUE(Click("RetentionMenuCanvas/FortuneWheelButton"));
                Frames(65);
                ASSERT_TRUE(Click("MainCanvas/FortuneWheelPanel/Card/TurnButton"));
                AnswerVideo();
                Frames(30);
                EXPECT_TRUE(ShownAt("MainCanvas/FortuneWheelPanel/Card/CloseButton"));
                Click("MainCanvas/FortuneWheelPanel/Card/CloseButton");
            }
            if (videos && FortuneWheelManager::canWatchAdToPlayNow()) {
                ASSERT_TRUE(Click("RetentionMenuCanvas/FortuneWheelButton"));
                Frames(65);
                ASSERT_TRUE(Click("MainCanvas/FortuneWheelPanel/Card/TurnButton"));
                AnswerVideo();
                int sum = 0;
                // The weights need not add up to 100, so their sum is the range of the draw.
                for (int w : wheel.weights) sum += w;
                const int r = replay->Next(0, sum);
                int running = 0, index = 0;
                // Walks up the running sum until it passes the draw. With weights 10, 30, 60 a
                // draw of 35 fails at 10 and stops at 40, which is index 1. A weight of 0 is never
                // hit.
                for (; index < static_cast<int>(wheel.weights.size()); ++index) {
                    running += wheel.weights[std::size_t(index)];
                    if (r < running) break;
                }
                // A second draw belongs to each spin. Its value has no effect on the pay, but
                // skipping it would put the replay out of step.
                replay->Next(3, 5);
                // No factor here: the video pays for the spin itself and does not multiply the
                // sector.
                ledger.Add(wheel.rewards[std::size_t(index)]);
                ASSERT_TRUE(pilot->RunUntil([] { return ShownAt("MainCanvas/FortuneWheelPanel/Card/CloseButton"); },
                                            60 * 6));
                Click("MainCanvas/FortuneWheelPanel/Card/CloseButton");
                ++spins;
                took = true;
            }
            // After a claim everything is looked at again with the clock where it is, since
            // another reward may be open at the same moment.
            if (took) continue;
            // Nothing claimable now: the clock moves to the next claim that remains today.
            DateTime next = DateTime::MaxValue();
            // The earliest of the claims left today wins. Those that are used up are not asked, so
            // the maximum stays in place when nothing is left and the loop ends.
            if (CoinLootboxManager::hasDailyClaimToday()) next = std::min(next, CoinLootboxManager::nextRewardTime());
            if (PeriodRewardsManager::canClaimRewards())
                next = std::min(next, PeriodRewardsManager::rewardsClaimTime());
            if (videos && FortuneWheelManager::canWatchAdToPlayToday())
                next = std::min(next, FortuneWheelManager::lastTurnDateTime().AddSeconds(wheel.adsCooldownSeconds));
            if (next == DateTime::MaxValue()) break;
            // A moment already past counts as 0, and the extra second gets beyond the moment
            // instead of just onto it: 300 seconds to go move the clock by 301.
            Advance(std::max(0.0, DateTimeUtils::GetSecondsFromNow(next)) + 1.0);
            Frames(65);
        }
        // Shows that the loop ended because the day was used up and not because a reward was
        // missed.
        EXPECT_EQ(boxes, Quillrun::BalanceSettings::current().MAX_DAILY_COIN_LOOTBOXES);
        EXPECT_EQ(periods, static_cast<int>(period.rewards.size()));
        // With cancelled videos no spin may have been made, although the wheel was tried.
        EXPECT_EQ(spins, videos ? wheel.adsDailyLimit : 0);
    }

    void Walk() {
        DateTime pausedAt;
        for (int day = 0; day < DAYS; ++day) {
            SCOPED_TRACE("day " + std::to_string(day));
            if (day > 0) SetLocal(day, 9, 0);
            // From last evening's pause to nine this morning. It depends on how long the cooldowns
            // of the day before took, so it is measured and not assumed.
            const double away = day > 0 ? (DateTimeUtils::Now() - pausedAt).totalMinutes() : 0.0;
            // The first day has no night behind it; a short pause makes it start with a resume
            // like all the others.
            if (day == 0) {
                engine::Engine::Pause(true);
                Frames(2);
            }
            engine::Engine::Pause(false);
            Frames(10);
            // Comes first, because this panel opens by itself on the resume and would be in the
            // way of the menu's buttons.
            IdleReward(away);
            Missions(day);
            LoginRewards();
            CooldownRewards();
            // An ASSERT inside a helper leaves only that helper. The walk is stopped here, so that
            // one failure does not bring on a row of others on the following days.
            if (HasFailure()) return;
            // Read before the pause, at the same clock time, for the next morning's share.
            pausedAt = DateTimeUtils::Now();
            engine::Engine::Pause(true);
            Frames(3);
        }
    }

    void ExpectLedger() {
        // One wrong or missing draw on any day shows up here, since the totals cover the whole
        // walk.
        EXPECT_EQ(CurrencyManager::coinCount(), start.coins + ledger.coins);
        EXPECT_EQ(CurrencyManager::gemCount(), start.gems + ledger.gems);
        // Ties each saved list to its item kind, so that equal ids in different lists stay apart
        // in the set.
        const std::pair<const char*, ItemType> lists[] = {{"owned_characters", ItemType::Character},
                                                          {"owned_pets", ItemType::Pet},
                                                          {"owned_ink_pets", ItemType::PetExtra},
                                                          {"owned_mounts", ItemType::Weapon}};
        std::set<std::pair<int, int>> owned;
        for (const auto& [list, kind] : lists)
            for (int id : Tolvane::GameSave::GetIntList(list, 0, 0))
                if (id != 0) owned.insert({static_cast<int>(kind), id});
        EXPECT_EQ(owned, ledger.owned);
        // Fewer reveals than entries means one was granted silently; more means one was shown
        // again although it was already owned.
        EXPECT_EQ(reveals, static_cast<int>(ledger.owned.size())) << "each new equippable is revealed once";
    }

    std::shared_ptr<engine::FakeDeviceClock> device;
    std::unique_ptr<Quillrun::testing::RunPilot> pilot;
    std::unique_ptr<engine::SeededRandom> replay;
    Ledger start, ledger;
    // Decides how videos are answered and also what the ledger expects, so it has to be set before
    // the walk begins and left alone after.
    bool videos = true;
    int reveals = 0;
};

TEST_F(RetentionWalkTest, FortyDaysWithEveryVideoWatchedPayWhatTheRulesSay) {
    Walk();
    ExpectLedger();
    // One login claim on each day, none lost and none made twice.
    EXPECT_EQ(Tolvane::DailyLoginManager::_dailyLoginCount(), DAYS);
    // The calendar stops at its 30 entries although the walk goes on for ten more days.
    EXPECT_EQ(Tolvane::MonthLoginManager::monthLoginCount(), 30);
}

TEST_F(RetentionWalkTest, FortyDaysWithEveryVideoCancelledPayThePlainTotals) {
    // SetUp has already run by now, but it answers no videos, so the change covers the whole walk.
    videos = false;
    Walk();
    ExpectLedger();
    // The cancelled try of the last day has left the wheel's count at 0.
    EXPECT_EQ(Tolvane::FortuneWheelManager::todayTurnCount(), 0);
}

} // namespace
