// Rewarded videos, interstitials and the remove-ads flag through the manager and
// the publisher's agent, answered by the SDK stand-in.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "tests/economy/AdsFixture.h"

namespace {

using Tolvane::AdsManager;
using Tolvane::AdTag;
using Tolvane::VetriskAdsAgent;

// Interstitials go through the same SDK method as rewarded videos, so callers that mix the two
// must also look at the argument.
std::vector<engine::SdkCall> Shows() {
    std::vector<engine::SdkCall> out;
    for (const auto& c : engine::PublisherSdk::calls())
        if (c.method == "OBADShow") out.push_back(c);
    return out;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AdsManagerTest : public AdsTest {};

TEST_F(AdsManagerTest, EveryTagWithAUnitShowsItsOwnVideoAndTheOthersCancelAtOnceWithoutACall) {
    CreateAds();
    // A set drops duplicates, so a size of 17 also proves that no tag is listed twice.
    const std::set<AdTag> withUnit(std::begin(VetriskAdsAgent::REWARDED_TAGS), std::end(VetriskAdsAgent::REWARDED_TAGS));
    ASSERT_EQ(withUnit.size(), 17u);
    std::set<std::string> units;
    for (int t = 0; t < Tolvane::AD_TAG_COUNT; ++t) {
        const AdTag tag = static_cast<AdTag>(t);
        SCOPED_TRACE(Tolvane::AdTagName(tag));
        // The call list is emptied for each tag, so the single show expected below belongs to this
        // tag and not to an earlier one.
        engine::PublisherSdk::ClearCalls();
        int completed = 0, cancelled = 0;
        EXPECT_EQ(AdsManager::IsRewardedVideoAvailable(tag), withUnit.count(tag) == 1);
        AdsManager::ShowRewardedVideo(tag, [&] { ++completed; }, [&] { ++cancelled; });
        // A tag without a unit is cancelled inside the call itself, which is why the count is
        // checked without draining replies first.
        if (!withUnit.count(tag)) {
            EXPECT_EQ(cancelled, 1);
            EXPECT_TRUE(Shows().empty());
            continue;
        }
        ASSERT_EQ(Shows().size(), 1u);
        // Shows() returns a temporary, so the call is copied out; a reference into it would
        // dangle.
        const engine::SdkCall show = Shows().front();
        EXPECT_TRUE(show.uiThread);
        EXPECT_FALSE(show.argument.empty());
        units.insert(show.argument);
        EXPECT_EQ(cancelled, 0) << "nothing before the SDK answers";
        // Skipping also closes the video. Left open, it would make the manager refuse the next
        // tag's request.
        ASSERT_TRUE(engine::PublisherSdk::SkipVideo());
        Drain();
        EXPECT_EQ(completed, 0);
        EXPECT_EQ(cancelled, 1);
    }
    EXPECT_EQ(units.size(), 17u) << "each tag has a unit of its own";
    // Platforms other than Android use the second set; the interstitial unit stays the Android one.
    engine::AppInfo::SetPlatformForTests(engine::PlatformKind::LinuxDesktop);
    // Configure numbers the units from 0 to 16, so Revive and FortuneWheel check the first and
    // last entries of the list. FreeGems has no unit and maps to an empty id.
    EXPECT_EQ(VetriskAdsAgent::AdTagToId(AdTag::Revive), "ios-rv-0");
    EXPECT_EQ(VetriskAdsAgent::AdTagToId(AdTag::FortuneWheel), "ios-rv-16");
    EXPECT_EQ(VetriskAdsAgent::AdTagToId(AdTag::FreeGems), "");
}

TEST_F(AdsManagerTest, AWatchedVideoRunsItsCompletionOnceAndTheClosedReplyAfterItRunsNothing) {
    CreateAds(3);
    // Drops whatever start-up sent, so the event lists below can be compared exactly.
    engine::AnalyticsService::ClearSent();
    int completed = 0, cancelled = 0;
    AdsManager::ShowRewardedVideo(AdTag::DoubleReward, [&] { ++completed; }, [&] { ++cancelled; });
    EXPECT_TRUE(AdsManager::isVideoOpen());
    ASSERT_TRUE(engine::PublisherSdk::CompleteVideo());
    EXPECT_EQ(completed, 0) << "the SDK answers on a later frame";
    Drain();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(AdsManager::isVideoOpen());
    // One watched video takes the allowance from 3 to 2, and the stored preference must follow so
    // that a restart sees the same count.
    EXPECT_EQ(AdsManager::availableRewardedVideoCount(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsManager::PREFS_REWARDED_VIDEO_AVAILABLE_COUNT), 2);
    EXPECT_EQ(AdsManager::rewardedVideoWatchedCount(), 1);
    EXPECT_EQ(Tolvane::GameSave::GetInt("RewardVideoWatchedCount"), 1);
    EXPECT_EQ(reports(), std::vector<std::string>{"WatchAds:1"});
    EXPECT_EQ(Events(), (std::vector<std::string>{"ad_start", "ad_complete"}));
    // The closed unit is registered with the SDK again.
    const auto& calls = engine::PublisherSdk::calls();
    EXPECT_EQ(calls.back().method, "OBInitADs");
    // Just the unit that was closed is registered again, here rv-6 for DoubleReward, not the whole
    // list of 17.
    EXPECT_EQ(calls.back().argument, "{\"banner\":[],\"reward\":[{\"unitID\":\"rv-6\", \"type\":\"2\"}]}");

    // A skipped one: the cancel callback, no allowance used, a skip report.
    engine::AnalyticsService::ClearSent();
    // The counters carry on from the first video: completed has to stay at 1 while cancelled goes
    // from 0 to 1.
    AdsManager::ShowRewardedVideo(AdTag::DoubleReward, [&] { ++completed; }, [&] { ++cancelled; });
    engine::PublisherSdk::SkipVideo();
    Drain();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(AdsManager::availableRewardedVideoCount(), 2);
    EXPECT_EQ(AdsManager::rewardedVideoWatchedCount(), 1);
    EXPECT_EQ(reports().size(), 1u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"ad_start", "ad_skip"}));
}

TEST_F(AdsManagerTest, ASecondRequestWhileOneIsOpenIsRefusedAndStaleRepliesRunNothing) {
    CreateAds();
    int first = 0, second = 0, secondCancelled = 0;
    AdsManager::ShowRewardedVideo(AdTag::Revive, [&] { ++first; }, {});
    // The refused request gets its own cancel callback at once, and the first video's callbacks
    // stay in place for the replies that follow.
    AdsManager::ShowRewardedVideo(AdTag::Gadget1, [&] { ++second; }, [&] { ++secondCancelled; });
    EXPECT_EQ(secondCancelled, 1) << "refused at once";
    EXPECT_EQ(Shows().size(), 1u);
    // A late reply about another unit is not the open video's.
    engine::GameObject::Find("OrlambPelluxPack")->SendMessage("adRewardUserEarnedReward", std::string("rv-2"));
    EXPECT_EQ(first + second, 0);
    EXPECT_TRUE(AdsManager::isVideoOpen());
    engine::PublisherSdk::CompleteVideo();
    Drain();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    // A repeated earned reply after the video settled changes nothing.
    engine::GameObject::Find("OrlambPelluxPack")->SendMessage("adRewardUserEarnedReward", std::string("rv-0"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(AdsManager::rewardedVideoWatchedCount(), 1);
}

TEST_F(AdsManagerTest, TheHourlyAllowanceRunsOutAndIsKeptAcrossTwoProcesses) {
    CreateAds(3);
    std::vector<bool> availability;
    auto token = AdsManager::rewardedVideoAvailabilityUpdatedEvent.Subscribe([&](bool on) { availability.push_back(on); });
    for (int i = 0; i < 3; ++i) {
        AdsManager::ShowRewardedVideo(AdTag::FreeCoins);
        engine::PublisherSdk::CompleteVideo();
        Drain();
    }
    // The allowance falls 3, 2, 1, 0, and the event carries whether any video is left after each
    // one, so just the third update is false.
    EXPECT_EQ(availability, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(AdsManager::_canShowRewardedVideo());
    int cancelled = 0;
    AdsManager::ShowRewardedVideo(AdTag::FreeCoins, [] { FAIL(); }, [&] { ++cancelled; });
    EXPECT_EQ(cancelled, 1);
    // Kept from the first process to compare with the date that the second one loads.
    const Tolvane::DateTime refill = AdsManager::resetRewardedVideoAvailableCountDateTime();
    token.Release();

    // A new process on the same data folder keeps the count and the refill time.
    engine::Destroy(AdsManager::instance()->gameObject());
    Step();
    AdsManager::ResetForTests();
    // The capture must exist before the manager is created, since the warning is logged while it
    // starts.
    engine::LogCapture log;
    CreateAds(3);
    // A fresh allowance would be 3, so 0 shows that the stored count was read.
    EXPECT_EQ(AdsManager::availableRewardedVideoCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_availableRewardedVideoCount=0, no ads will show in an hour"));
    EXPECT_NEAR(Tolvane::DateTimeUtils::GetSecondsFromNow(AdsManager::resetRewardedVideoAvailableCountDateTime()),
                Tolvane::DateTimeUtils::GetSecondsFromNow(refill), 1.0);
    // The refill check at the first minute tick after the hour is up fills the whole allowance.
    auto device = std::make_shared<engine::FakeDeviceClock>(engine::Clocks::DeviceUtcNow() + std::chrono::hours(1) +
                                                            std::chrono::minutes(1));
    engine::Clocks::SetDeviceClock(device);
    // A little over a minute, so that at least one minute tick falls inside the run.
    RunFor(61.5);
    EXPECT_EQ(AdsManager::availableRewardedVideoCount(), 3);
    EXPECT_TRUE(AdsManager::IsRewardedVideoAvailable(AdTag::FreeCoins));
    // Puts the clocks back so that the shifted time does not leak into later tests.
    engine::Clocks::Reset();
}

TEST_F(AdsManagerTest, AStoredCountAboveTheHourlyOneIsClampedAndAFarRefillDateIsCapped) {
    // Both preferences must be written before CreateAds, because the manager reads them as it
    // starts.
    engine::PlayerPrefs::SetInt(AdsManager::PREFS_REWARDED_VIDEO_AVAILABLE_COUNT, 5);
    Tolvane::DateTimeUtils::SetPlayerPrefsDaysFromNow(AdsManager::PREFS_REWARD_VIDEO_RESET_DATE_TIME, 2);
    CreateAds(3);
    EXPECT_EQ(AdsManager::availableRewardedVideoCount(), 3);
    // The clamped value is written back too, so the stored 5 does not return at the next start.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AdsManager::PREFS_REWARDED_VIDEO_AVAILABLE_COUNT), 3);
    // The stored date was two days off and is pulled in to an hour; the extra 0.0001 h, about a
    // third of a second, absorbs rounding.
    EXPECT_LE(Tolvane::DateTimeUtils::GetHoursFromNow(AdsManager::resetRewardedVideoAvailableCountDateTime()), 1.0001);
}

TEST_F(AdsManagerTest, InterstitialsArePacedInRealTimeAlsoAfterAVideoAndNeverWithAdsRemoved) {
    AdsManager* m = CreateAds();
    m->_skipInterstitialAfterRewardedAdsSeconds = 30;
    VetriskAndroid::InitAds(VetriskLoader::AdsDescription()); // the SDK learns the interstitial unit
    // Counts from the start of the test, as the call list is not cleared here, so the expected
    // values are running totals: 0, 0, 1, 1.
    auto interstitials = [] {
        int n = 0;
        for (const auto& c : engine::PublisherSdk::calls())
            if (c.method == "OBADShow" && c.argument == "is-0") ++n;
        return n;
    };
    RunFor(100);
    AdsManager::ShowInterstitial();
    EXPECT_EQ(interstitials(), 0) << "the first waits 180 s";
    // 100 + 81 = 181 s passes the first 180 s wait, which leaves the window after the video as the
    // one thing holding the interstitial back.
    RunFor(81);
    // A video just ended: the skip window holds the interstitial back.
    AdsManager::ShowRewardedVideo(AdTag::Revive);
    engine::PublisherSdk::CompleteVideo();
    Drain();
    AdsManager::ShowInterstitial();
    EXPECT_EQ(interstitials(), 0);
    // 31 s outlasts the 30 s skip window set above.
    RunFor(31);
    AdsManager::ShowInterstitial();
    EXPECT_EQ(interstitials(), 1);
    EXPECT_NEAR(AdsManager::nextInterstitialShownTime(), engine::Time::realtimeSinceStartup() + 180.0f, 0.01f);
    // Its close reply loads the unit again, on the UI thread.
    Drain();
    EXPECT_EQ(engine::PublisherSdk::calls().back(), (engine::SdkCall{"OBLoadInterstitial", "is-0", true}));
    // The slow-motion clock does not move the pacing: real time does.
    engine::Time::SetTimeScale(0.1f);
    RunFor(181);
    engine::Time::SetTimeScale(1.0f);
    bool removedSeen = false;
    // The handler reads the flag while the event is being raised, so removedSeen becomes true only
    // if the flag was set beforehand.
    auto token = AdsManager::adRemoved.Subscribe([&] { removedSeen = AdsManager::removedAd(); });
    AdsManager::RemoveAds();
    EXPECT_TRUE(removedSeen) << "the flag is stored before the event";
    // Another 181 s have gone by, so the pacing would allow a show; the total stays at 1 because
    // ads are removed.
    AdsManager::ShowInterstitial();
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(AdsManager::IsRewardedVideoAvailable(AdTag::Revive)) << "videos still work";
    Tolvane::RemoveAdsItem item;
    // Obtaining the item still succeeds when ads have already been removed.
    EXPECT_TRUE(item.Obtain());
}

} // namespace
