// Energy on a faked trusted clock: loading, spending and regeneration, the
// stored interval start across two processes, the three energy shop records and
// the refill notification rule.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "economy/shop/Energy.h"
#include "economy/shop/ShopManager.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/notifications/NotificationsManager.h"
#include "tests/economy/AdsFixture.h"

namespace {

using Tolvane::DateTime;
using Tolvane::DateTimeUtils;
using Tolvane::EnergyManager;
using Tolvane::ItemType;

class EnergyTest : public AdsTest {
protected:
    // The managers drop whatever an earlier test left in them. The fake clock starts at a fixed
    // instant and moves when a test moves it, which is why dates and spans below can be compared
    // exactly.
    void SetUp() override {
        AdsTest::SetUp();
        EnergyManager::ResetForTests();
        Tolvane::EnergyShopManager::ResetForTests();
        engine::LocalNotifications::ResetForTests();
        device = std::make_shared<engine::FakeDeviceClock>(engine::UtcTime(std::chrono::seconds(1'800'000'000)));
        engine::Clocks::SetDeviceClock(device);
        changed = EnergyManager::energyChangedEvent.Subscribe([this](int count, int max) {
            lastCount = count;
            lastMax = max;
        });
    }
    void TearDown() override {
        changed.Release();
        EnergyManager::ResetForTests();
        Tolvane::NotificationsManager::SetIsEnabled(false);
        engine::Clocks::Reset();
        AdsTest::TearDown();
    }
    // Moves the clock and nothing else: no frame runs and no energy is added here. A loaded
    // manager picks up the passed time in CheckEnergy, while energyCount() can still give the old
    // number, as the last test shows with 7 before the check and 9 after it. A negative value
    // turns the clock back.
    void Wait(int seconds) { device->Advance(std::chrono::seconds(seconds)); }
    // The app closes (the stores reach the disk) and opens again.
    void Relaunch() {
        // The frame has to come before the reload, which replaces the values in memory with the
        // stored ones. The manager is reset last, so its next use loads from that store.
        Step();
        engine::PlayerPrefs::Reload();
        EnergyManager::ResetForTests();
    }
    static DateTime StoredStart() { return DateTimeUtils::GetPlayerPrefs(EnergyManager::PREFS_LAST_SAVED_DATE_TIME); }

    std::shared_ptr<engine::FakeDeviceClock> device;
    engine::EventToken changed;
    int lastCount = -1, lastMax = -1;
};

TEST_F(EnergyTest, ANewPlayerIsFullAndSpendingStartsTheClockThatRefillsOnePerInterval) {
    EXPECT_EQ(EnergyManager::energyCount(), 10);
    EXPECT_EQ(EnergyManager::maxEnergy(), 10);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(EnergyManager::PREFS_ENERGY_COUNT)) << "nothing stored while untouched";
    EXPECT_EQ(EnergyManager::regenTimeSpan().totalSeconds(), 0.0);

    const DateTime t = DateTimeUtils::Now();
    EXPECT_TRUE(EnergyManager::ConsumeEnergy(1));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(EnergyManager::PREFS_ENERGY_COUNT), 9);
    EXPECT_EQ(StoredStart(), t);
    EXPECT_EQ(lastCount, 9);
    EXPECT_EQ(lastMax, 10);
    Wait(600);
    EXPECT_TRUE(EnergyManager::CheckEnergy(10));
    EXPECT_EQ(EnergyManager::energyCount(), 10);

    EXPECT_TRUE(EnergyManager::ConsumeEnergy(3));
    const DateTime spent = DateTimeUtils::Now();
    // 1500 s hold two full intervals of 600 s and 300 s more. The start moves on by 1200 s, not to
    // the present, so the 300 s already waited count towards the next point and 600 - 300 = 300 s
    // remain.
    Wait(1500);
    EXPECT_FALSE(EnergyManager::CheckEnergy(10));
    EXPECT_EQ(EnergyManager::energyCount(), 9) << "7 + two ended intervals";
    EXPECT_EQ(StoredStart(), spent.AddSeconds(1200));
    EXPECT_EQ(EnergyManager::regenTimeSpan().totalSeconds(), 300.0);

    EXPECT_FALSE(EnergyManager::ConsumeEnergy(10)) << "more than there is";
    EXPECT_FALSE(EnergyManager::ConsumeEnergy(-5)) << "a negative amount is refused";
    EXPECT_EQ(EnergyManager::energyCount(), 9);
}

TEST_F(EnergyTest, TheCountRegeneratesWhileTheGameIsClosed) {
    EXPECT_TRUE(EnergyManager::ConsumeEnergy(6)); // 4 of 10, an interval starts now
    Relaunch();
    // The first read after the reset loads the count and adds the time away: 1500 s give 4 + 2 =
    // 6, with 300 s of the third interval still to go.
    Wait(25 * 60);
    EXPECT_EQ(EnergyManager::energyCount(), 6);
    EXPECT_EQ(EnergyManager::regenTimeSpan().totalSeconds(), 300.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(EnergyManager::PREFS_ENERGY_COUNT), 6);

    Relaunch();
    // Five hours are 30 intervals, yet just 4 points are missing, so the count stops at 10. At the
    // maximum no interval runs and the stored start is removed.
    Wait(5 * 3600);
    EXPECT_EQ(EnergyManager::energyCount(), 10);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(EnergyManager::PREFS_LAST_SAVED_DATE_TIME));

    // A clock set back grants nothing: a stored start in the future counts as now.
    EXPECT_TRUE(EnergyManager::ConsumeEnergy(2));
    Relaunch();
    Wait(-3600);
    EXPECT_EQ(EnergyManager::energyCount(), 8);
}

TEST_F(EnergyTest, TheThreeEnergyRecordsRefillByVideoAndGems) {
    CreateStore();
    CreateAds();
    Drain();
    const auto& items = Tolvane::EnergyShopManager::energyShopItemList();
    ASSERT_EQ(items.size(), 3u);
    const Tolvane::ShopData* video = items[0].shopData();
    EXPECT_EQ(video->id, 0);
    EXPECT_EQ(video->name, "VideoRewardEnergy");
    EXPECT_EQ(video->costType(), ItemType::RewardedVideo);
    EXPECT_EQ(items[0].amount(), 2);
    EXPECT_EQ(items[1].amount(), 6);
    EXPECT_EQ(items[2].amount(), 10);

    std::vector<const Tolvane::Item*> shown;
    auto t = Tolvane::EnergyShopManager::uiToggled.Subscribe(
        [&](bool show, const std::vector<const Tolvane::Item*>& list) {
            if (show) shown = list;
        });
    Tolvane::EnergyShopManager::ToggleUI(true);
    ASSERT_EQ(shown.size(), 3u);

    // Spending 5 makes room to see the grant: 5 + 2 = 7, checked after the video has completed and
    // the queued work has run.
    EnergyManager::ConsumeEnergy(5);
    ShopManager::TryPurchase(video);
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    Drain();
    EXPECT_EQ(EnergyManager::energyCount(), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RewardedVideoClaimCount0"), 1) << "the record's claim keys end in 0";

    // The gem records take the count from 7 to 13 and then to 23, for 4 and 6 of the 10 gems. The
    // maximum of 10 limits regeneration, not a purchase.
    CurrencyManager::SetGems(10);
    ShopManager::TryPurchase(items[1].shopData());
    EXPECT_EQ(EnergyManager::energyCount(), 13);
    EXPECT_EQ(CurrencyManager::gemCount(), 6);
    const DateTime before = DateTimeUtils::Now();
    Wait(60);
    ShopManager::TryPurchase(items[2].shopData());
    EXPECT_EQ(EnergyManager::energyCount(), 23) << "a full refill may go above the maximum";
    EXPECT_EQ(CurrencyManager::gemCount(), 0);
    EXPECT_EQ(StoredStart(), before.AddSeconds(60)) << "going above the maximum restarts the clock";
}

TEST_F(EnergyTest, PausingSchedulesTheRefillNoticeOnlyWhenItIsMoreThanTenMinutesAway) {
    Tolvane::NotificationsManager::SetIsEnabled(true);
    EnergyManager::ConsumeEnergy(1);
    Wait(300);
    EnergyManager::ScheduleNotification();
    EXPECT_TRUE(engine::LocalNotifications::Pending().empty()) << "300 s is not worth a notice";
    // The second spend leaves the running interval alone: 300 s to the first missing point and 600
    // s for the second make 900 s. A restarted interval would give 1200 s.
    EnergyManager::ConsumeEnergy(1);
    EnergyManager::ScheduleNotification();
    const auto pending = engine::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireAt - engine::Clocks::DeviceUtcNow(), std::chrono::seconds(900));
    EXPECT_EQ(pending[0].body, "Energy refilled, come back for battles!");
}

TEST_F(EnergyTest, UnlimitedEnergyIsNeverSpentAndARegenerationBelowOneSecondReadsAsOne) {
    engine::PlayerPrefs::SetInt(EnergyManager::PREFS_IS_UNLIMITED_ENERGY, 1);
    EXPECT_TRUE(EnergyManager::isUnlimitedEngergy());
    EXPECT_TRUE(EnergyManager::ConsumeEnergy(50));
    // While the flag is set the count reads 0, so 0 does not mean empty here. The stored energy is
    // untouched: once the flag is gone, spending 3 leaves 7 of 10.
    EXPECT_EQ(EnergyManager::energyCount(), 0);

    engine::PlayerPrefs::DeleteKey(EnergyManager::PREFS_IS_UNLIMITED_ENERGY);
    EnergyManager::ResetForTests();
    auto& settings = Tolvane::EnergySettings::current();
    // The settings object outlives this test, so the interval is put back at the end. The checks
    // in between are EXPECT, which carry on after a failure and let that last line run.
    const int saved = settings.regenSeconds;
    settings.regenSeconds = 0;
    engine::LogCapture log;
    EnergyManager::ConsumeEnergy(3);
    Wait(2);
    EXPECT_EQ(EnergyManager::energyCount(), 7);
    EXPECT_TRUE(EnergyManager::CheckEnergy(9));
    EXPECT_EQ(EnergyManager::energyCount(), 9);
    int warnings = 0;
    for (const auto& e : log.entries()) warnings += e.message.find("regenSeconds=0 is below 1") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    settings.regenSeconds = saved;
}

} // namespace
