#pragma once
// Every ad of the game goes through AdsManager: rewarded videos asked for a
// reason (AdTag) with a completion and a cancel callback, interstitials and
// banners. It keeps the game's rules over the ads back end (IAdsAgent): an
// hourly allowance of videos kept across launches, the video switch,
// interstitial pacing, the remove-ads flag, the lifetime count of watched
// videos, and their analytics and achievement reports.
//
// One video is open at a time: a request while one is open is refused through
// its cancel callback, and a back end's report runs exactly one callback of the
// open request, once; later reports (the closed reply after a reward, stale
// replies) run nothing. All ad times are real (unscaled) seconds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/Item.h"
#include "engine/core/Event.h"
#include "engine/data/Enum.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/Singleton.h"
#include "foundation/time/DateTime.h"

namespace Tolvane {

// Why a rewarded video is shown: selects the ad unit and names the placement in analytics.
enum class AdTag : std::int32_t {
    Default = 0,
    FreeCoins = 1,
    FreeGems = 2,
    Revive = 3,
    DoubleReward = 4,
    EndingReward = 5,
    ResetMission = 6,
    MissionReward = 7,
    Gadget1 = 8,
    Gadget2 = 9,
    Gadget3 = 10,
    ItemDraw = 11,
    ItemUnlock = 12,
    ItemUpgrade = 13,
    ProgressReward = 14,
    Energy = 15,
    DailyLogin = 16,
    MonthLogin = 17,
    Achievement = 18,
    FortuneWheel = 19,
    OnlineReward = 20,
    OfflineReward = 21,
    Trial = 22,
    FirstReward = 23,
    Interstitial = 24,
};
ENGINE_ENUM(AdTag, "Tolvane.AdTag", Default, FreeCoins, FreeGems, Revive, DoubleReward, EndingReward, ResetMission,
            MissionReward, Gadget1, Gadget2, Gadget3, ItemDraw, ItemUnlock, ItemUpgrade, ProgressReward, Energy,
            DailyLogin, MonthLogin, Achievement, FortuneWheel, OnlineReward, OfflineReward, Trial, FirstReward,
            Interstitial)

constexpr int AD_TAG_COUNT = 25;
std::string AdTagName(AdTag tag);

class AdsManager;

// An ads back end.
class IAdsAgent {
public:
    virtual ~IAdsAgent() = default;
    virtual void Init(AdsManager& adsManager) = 0;
    virtual void Start(AdsManager& adsManager) = 0;
    virtual bool IsRewardedVideoAvailable(AdTag adTag) = 0;
    // Later reports AdsManager::DoVideoReward (watched) or DoVideoCancelled (closed or failed).
    virtual void ShowRewardedVideo(AdTag adTag) = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner(const std::string& id) = 0;
    virtual void HideBanner() = 0;
};

class AdsManager : public PersistentSingleton<AdsManager> {
public:
    static constexpr std::string_view GS_REMOVED_AD = "RemovedAd";
    static constexpr std::string_view GS_REWARD_VIDEO_WATCHED_COUNT = "RewardVideoWatchedCount";
    static constexpr std::string_view PREFS_REWARDED_VIDEO_ENABLED = "RewardedVideoEnabled";
    static constexpr std::string_view PREFS_REWARDED_VIDEO_AVAILABLE_COUNT = "RewardedVideoAvailableCount";
    static constexpr std::string_view PREFS_REWARD_VIDEO_RESET_DATE_TIME = "RewardVideoResetDateTime";
    // Seconds after the last ad during which isAdJustShown holds.
    static constexpr float AD_JUST_SHOWN_SECONDS = 3.0f;

    // --- settings of the component ---
    bool _debugMode = false;
    bool _isRewardedVideoEnabled = true;
    int _hourlyRewardedVideoCount = 0; // 0 or less: unlimited
    bool _isInterstitialEnabled = true;
    int _interstitialFirstShownTime = 180;
    int _interstitialInterval = 180;
    int _skipInterstitialAfterRewardedAdsSeconds = 0;
    // Ad units of the publisher's network, in the agent's order (configuration of the build).
    std::vector<std::string> _androidRewardedAdIds;
    std::vector<std::string> _otherRewardedAdIds;
    std::string _androidInterstitialAdId;
    std::string _androidBannerAdId;
    std::string _iOSInterstitialAdId;

    void VisitFields(engine::FieldVisitor& v);

    // --- static state ---
    static inline engine::Event<> adRemoved;
    static inline engine::Event<bool> rewardedVideoAvailabilityUpdatedEvent;
    static inline int watchRewardedVideoLaterCount = 0;

    // --- remove ads ---
    static bool removedAd();
    static void removedAd(bool value);
    static void RemoveAds();

    // --- rewarded videos ---
    static bool isRewardedVideoEnabled();
    static void ToggleRewardedVideo(bool isActivated);
    static bool _isRewardedVideoUnlimited();
    static bool _canShowRewardedVideo();
    static bool IsRewardedVideoAvailable(AdTag adTag);
    static void ShowRewardedVideo(AdTag adTag, std::function<void()> onCompleted = {},
                                  std::function<void()> onCancelled = {});
    static void ShowRewardedVideoFailed();
    static int rewardedVideoWatchedCount();
    static void rewardedVideoWatchedCount(int value);
    static int availableRewardedVideoCount() { return _availableRewardedVideoCount; }
    static void SetAvailableRewardedVideoCount(int count);
    static void ConsumeRewardedVideoUsage(int amount);
    // The back end's reports; with no video open they do nothing.
    static void DoVideoReward();
    static void DoVideoCancelled();
    static void OnRewardedVideoAvailabilityUpdated();
    static void SetWatchRewardedVideoLater() { ++watchRewardedVideoLaterCount; }
    static void CheckWatchRewardedVideoLater();
    // A video was asked of the back end and has not reported yet.
    static bool isVideoOpen() { return _openVideo != nullptr; }
    static AdTag lastAdTag() { return _lastAdTag; }
    static DateTime resetRewardedVideoAvailableCountDateTime() { return _resetRewardedVideoAvailableCountDateTime; }
    // The refill check (every 60 s while the allowance is limited).
    void CheckResetRewardedVideoAvailableCount();

    // --- interstitials ---
    static bool isAdJustShown();
    static bool canShowInterstitial();
    static bool readyToShowIntersitial();
    static void ShowInterstitial();
    static void SetNextInterstitialShowTime();
    static float nextInterstitialShownTime() { return _nextInterstitialShownTime; }
    static float lastAdShownTime() { return _lastAdShownTime; }

    // --- banners ---
    static void ShowBanner(const std::string& id);
    static void HideBanner();

    static IAdsAgent* agent() { return _adsAgent.get(); }
    // Replaces the back end (tests); Init runs on the new agent.
    static void SetAgentForTests(std::unique_ptr<IAdsAgent> agent);
    // Forgets the static state (tests: a new process).
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct OpenVideo {
        AdTag tag = AdTag::Default;
        std::function<void()> onCompleted;
        std::function<void()> onCancelled;
    };

    void InitializeInterstitial();
    void CheckRewardedVideoResetDateTime();
    static float Now();

    static inline std::unique_ptr<IAdsAgent> _adsAgent;
    static inline std::unique_ptr<OpenVideo> _openVideo;
    static inline float _lastAdShownTime = -100.0f;
    static inline int _availableRewardedVideoCount = 15;
    static inline AdTag _lastAdTag = AdTag::Default;
    static inline DateTime _resetRewardedVideoAvailableCountDateTime;
    static inline float _nextInterstitialShownTime = 0.0f;
};

// The item of the RemoveAds kind: obtaining it switches forced ads off for good.
class RemoveAdsItem : public ItemOf<RemoveAdsItem> {
public:
    bool Obtain() override;
    using Item::Obtain;
};

} // namespace Tolvane
