/*
 * Decides when ads may run and settles what a finished video costs and pays. Awake loads the video
 * switch and sets up the agent and the interstitial clock; Start then starts the agent and, if
 * videos are limited, restores the allowance and its repeating refill check. ShowRewardedVideo
 * parks the callbacks in _openVideo and hands over to the agent, which answers through
 * DoVideoReward or DoVideoCancelled. Both stamp _lastAdShownTime, which ShowInterstitial reads to
 * keep its distance. Settings live on the component while the running state is static, so static
 * methods reach the settings through Live().
 */
#include "economy/AdsManager.h"

#include <algorithm>

#include "economy/ads/VetriskAdsAgent.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RemoteSettings.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/analytics/GameAnalytics.h"
#include "services/game/AchievementReports.h"
#include "services/localization/LocalizeUtils.h"
#include "services/save/GameSave.h"
#include "services/settings/SettingManager.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::AdsManager, "Tolvane.AdsManager", engine::Script,
                     ENGINE_METHOD(CheckResetRewardedVideoAvailableCount))
ENGINE_ITEM_CLASS(Tolvane::RemoveAdsItem, "Tolvane.RemoveAdsItem")

namespace Tolvane {

namespace {
// The settings service's video switch reaches the manager through its hooks.
[[maybe_unused]] const bool settingHooks = [] {
    SettingManager::isRewardedVideoEnabled = [] { return AdsManager::isRewardedVideoEnabled(); };
    SettingManager::toggleRewardedVideo = [](bool on) { AdsManager::ToggleRewardedVideo(on); };
    return true;
}();

// Null while no manager exists, so static callers must check the result before reading a setting.
AdsManager* Live() { return AdsManager::instanceExists() ? AdsManager::instance() : nullptr; }
} // namespace

std::string AdTagName(AdTag tag) { return engine::EnumName(tag); }

void AdsManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("_debugMode", _debugMode);
    v.Field("_isRewardedVideoEnabled", _isRewardedVideoEnabled);
    v.Field("_hourlyRewardedVideoCount", _hourlyRewardedVideoCount);
    v.Field("_isInterstitialEnabled", _isInterstitialEnabled);
    v.Field("_interstitialFirstShownTime", _interstitialFirstShownTime);
    v.Field("_interstitialInterval", _interstitialInterval);
    v.Field("_skipInterstitialAfterRewardedAdsSeconds", _skipInterstitialAfterRewardedAdsSeconds);
    v.Field("_androidRewardedAdIds", _androidRewardedAdIds);
    v.Field("_otherRewardedAdIds", _otherRewardedAdIds);
    v.Field("_androidInterstitialAdId", _androidInterstitialAdId);
    v.Field("_androidBannerAdId", _androidBannerAdId);
    v.Field("_iOSInterstitialAdId", _iOSInterstitialAdId);
}

float AdsManager::Now() { return engine::Time::realtimeSinceStartup(); }

void AdsManager::Awake() {
    PersistentSingleton<AdsManager>::Awake();
    if (!isInstance()) return;
    if (_debugMode) engine::Log::Info("AdsManager:Awake()");
    // Replaces the component's own value; with nothing stored the default of 1 leaves videos on.
    _isRewardedVideoEnabled = engine::PlayerPrefs::GetInt(PREFS_REWARDED_VIDEO_ENABLED, 1) == 1;
    // The agent is static, so one installed before Awake is kept and only initialised again.
    if (!_adsAgent) _adsAgent = std::make_unique<VetriskAdsAgent>();
    _adsAgent->Init(*this);
    InitializeInterstitial();
}

void AdsManager::Start() {
    if (!isInstance()) return;
    if (_debugMode) engine::Log::Info("AdsManager:Start()");
    if (_adsAgent) _adsAgent->Start(*this);
    CheckRewardedVideoResetDateTime();
}

void AdsManager::OnDestroy() { PersistentSingleton<AdsManager>::OnDestroy(); }

void AdsManager::InitializeInterstitial() {
    _interstitialInterval = engine::RemoteSettings::GetInt("ads_interstitial_interval", _interstitialInterval);
    // Compared with Now(), which counts from startup: a value of 180 holds interstitials back for
    // the first 180 seconds of the run, not 180 seconds after Awake.
    _nextInterstitialShownTime = static_cast<float>(
        engine::RemoteSettings::GetInt("ads_interstitial_first_interval", _interstitialFirstShownTime));
}

void AdsManager::CheckRewardedVideoResetDateTime() {
    if (_isRewardedVideoUnlimited()) return;
    _resetRewardedVideoAvailableCountDateTime =
        DateTimeUtils::GetFutureHoursPlayerPrefs(PREFS_REWARD_VIDEO_RESET_DATE_TIME, 1);
    // With no stored count, as on a first launch, the full hourly allowance is granted. The setter
    // also clamps a stored count that exceeds a since lowered allowance.
    SetAvailableRewardedVideoCount(
        engine::PlayerPrefs::GetInt(PREFS_REWARDED_VIDEO_AVAILABLE_COUNT, _hourlyRewardedVideoCount));
    if (_availableRewardedVideoCount == 0)
        engine::Log::Warning(
            "AdsManager:CheckRewardedVideoResetDateTime - _availableRewardedVideoCount=0, no ads will show in an hour");
    // The string must match the method registered with ENGINE_METHOD above. Checking once a minute
    // means a refill can come up to about a minute after its deadline.
    InvokeRepeating("CheckResetRewardedVideoAvailableCount", 1.0f, 60.0f);
}

// Refills to the full allowance without carrying unused videos over. The next hour runs from this
// check, not from the old deadline: due at 10:00:00 and noticed at 10:00:40, the next refill is
// due at 11:00:40. The deadline is written to the preferences as well, so a restart does not lose
// it.
void AdsManager::CheckResetRewardedVideoAvailableCount() {
    if (!(DateTimeUtils::Now() > _resetRewardedVideoAvailableCountDateTime)) return;
    SetAvailableRewardedVideoCount(_hourlyRewardedVideoCount);
    _resetRewardedVideoAvailableCountDateTime = DateTimeUtils::Now().AddHours(1);
    DateTimeUtils::SetPlayerPrefsHoursFromNow(PREFS_REWARD_VIDEO_RESET_DATE_TIME, 1);
}

// --- remove ads ---

bool AdsManager::removedAd() { return GameSave::GetBool(GS_REMOVED_AD, false); }

void AdsManager::removedAd(bool value) { GameSave::SetBool(GS_REMOVED_AD, value, SyncPolicy::ForceSync); }

// Works without a live manager, which is needed only for the debug log.
void AdsManager::RemoveAds() {
    if (AdsManager* m = Live(); m && m->_debugMode) engine::Log::Info("AdsManager:RemoveAds()");
    // Stored first, so a listener of adRemoved already reads the flag.
    removedAd(true);
    adRemoved.Raise();
}

bool RemoveAdsItem::Obtain() {
    AdsManager::RemoveAds();
    return true;
}

// --- rewarded videos ---

bool AdsManager::isRewardedVideoEnabled() {
    AdsManager* m = Live();
    return m && m->_isRewardedVideoEnabled;
}

void AdsManager::ToggleRewardedVideo(bool isActivated) {
    if (AdsManager* m = Live()) m->_isRewardedVideoEnabled = isActivated;
}

// False without a manager, so "not unlimited" does not prove that a limit is set.
bool AdsManager::_isRewardedVideoUnlimited() {
    AdsManager* m = Live();
    return m && m->_hourlyRewardedVideoCount <= 0;
}

bool AdsManager::_canShowRewardedVideo() {
    AdsManager* m = Live();
    return m && m->_isRewardedVideoEnabled && (_isRewardedVideoUnlimited() || _availableRewardedVideoCount > 0);
}

// Cheap local rules come first; the agent is asked only when the switch and the allowance permit a
// video.
bool AdsManager::IsRewardedVideoAvailable(AdTag adTag) {
    return Live() && _canShowRewardedVideo() && _adsAgent && _adsAgent->IsRewardedVideoAvailable(adTag);
}

void AdsManager::ShowRewardedVideo(AdTag adTag, std::function<void()> onCompleted, std::function<void()> onCancelled) {
    if (_openVideo) {
        engine::Log::Warning("AdsManager:ShowRewardedVideo - a video is already showing, tag={0}", AdTagName(adTag));
        if (onCancelled) onCancelled();
        return;
    }
    if (!IsRewardedVideoAvailable(adTag)) {
        if (onCancelled) onCancelled();
        return;
    }
    _lastAdTag = adTag;
    // Stored before the agent is called, so an agent that reports from inside its own
    // ShowRewardedVideo still finds the request to settle.
    _openVideo = std::make_unique<OpenVideo>(OpenVideo{adTag, std::move(onCompleted), std::move(onCancelled)});
    _adsAgent->ShowRewardedVideo(adTag);
    GameAnalytics::StartRewardedVideoAd(true, AdTagName(adTag));
}

// Only tells the player and reapplies the music setting. It neither closes the open request nor
// runs its callbacks; DoVideoCancelled does that.
void AdsManager::ShowRewardedVideoFailed() {
    auto message = std::make_shared<UI::Message>();
    message->title = LocalizeUtils::Get(TermCategory::Shop, "Ad Not Available");
    message->content = LocalizeUtils::Get(TermCategory::Message, "Please check your Internet connection and try again.");
    message->Show();
    SettingManager::SetMusic();
}

int AdsManager::rewardedVideoWatchedCount() { return GameSave::GetInt(GS_REWARD_VIDEO_WATCHED_COUNT, 0); }

void AdsManager::rewardedVideoWatchedCount(int value) {
    GameSave::SetInt(GS_REWARD_VIDEO_WATCHED_COUNT, value, SyncPolicy::AutoSync);
}

// Single entry point for changing the allowance: it clamps, stores and announces the count. With 5
// videos an hour, 7 becomes 5 and -1 becomes 0. In unlimited mode nothing is stored or announced.
void AdsManager::SetAvailableRewardedVideoCount(int count) {
    AdsManager* m = Live();
    if (!m || _isRewardedVideoUnlimited()) return;
    _availableRewardedVideoCount = std::clamp(count, 0, m->_hourlyRewardedVideoCount);
    engine::PlayerPrefs::SetInt(PREFS_REWARDED_VIDEO_AVAILABLE_COUNT, _availableRewardedVideoCount);
    if (m->_debugMode)
        engine::Log::Info("AdsManager:SetAvailableRewardedVideoCount - _availableRewardedVideoCount={0}",
                           _availableRewardedVideoCount);
    OnRewardedVideoAvailabilityUpdated();
}

void AdsManager::ConsumeRewardedVideoUsage(int amount) {
    SetAvailableRewardedVideoCount(_availableRewardedVideoCount - amount);
}

void AdsManager::DoVideoReward() {
    if (!_openVideo) return;
    // Settled before the callback runs, so a callback may ask for the next video.
    std::unique_ptr<OpenVideo> video = std::move(_openVideo);
    // Charged before the callback, so a callback that asks for another video is checked against
    // the reduced allowance.
    ConsumeRewardedVideoUsage(1);
    if (video->onCompleted) video->onCompleted();
    SettingManager::SetMusic();
    _lastAdShownTime = Now();
    // The lifetime total in the game save, separate from the hourly allowance and never lowered by
    // it.
    const int watched = rewardedVideoWatchedCount() + 1;
    rewardedVideoWatchedCount(watched);
    GameAnalytics::CompleteRewardedVideoAd(AdTagName(video->tag), watched);
    AchievementReports::Report("WatchAds", 1);
}

// A cancelled video costs no allowance and does not raise the watched total, but it still counts
// as an ad just shown for interstitial spacing.
void AdsManager::DoVideoCancelled() {
    if (!_openVideo) return;
    std::unique_ptr<OpenVideo> video = std::move(_openVideo);
    if (video->onCancelled) video->onCancelled();
    SettingManager::SetMusic();
    _lastAdShownTime = Now();
    GameAnalytics::SkipRewardedVideoAd(AdTagName(video->tag), rewardedVideoWatchedCount());
}

// Passes on the switch and allowance only. Whether the agent has a video loaded is not part of the
// value, so listeners need IsRewardedVideoAvailable for a given tag.
void AdsManager::OnRewardedVideoAvailabilityUpdated() {
    if (rewardedVideoAvailabilityUpdatedEvent.HasSubscribers())
        rewardedVideoAvailabilityUpdatedEvent.Raise(_canShowRewardedVideo());
}

void AdsManager::CheckWatchRewardedVideoLater() {
    if (watchRewardedVideoLaterCount <= 0) return;
    ShowRewardedVideo(AdTag::Revive);
    --watchRewardedVideoLaterCount;
}

// --- interstitials ---

bool AdsManager::isAdJustShown() { return Now() - _lastAdShownTime < AD_JUST_SHOWN_SECONDS; }

bool AdsManager::canShowInterstitial() {
    AdsManager* m = Live();
    return m && m->_isInterstitialEnabled && !removedAd() && _adsAgent && _adsAgent->IsInterstitialAvailable();
}

// Two separate gates: whether interstitials are possible at all, then whether the scheduled time
// has come.
bool AdsManager::readyToShowIntersitial() { return canShowInterstitial() && Now() >= _nextInterstitialShownTime; }

void AdsManager::ShowInterstitial() {
    if (!readyToShowIntersitial()) return;
    AdsManager* m = Live();
    // Keeps a gap after the last ad without moving the schedule. With a gap of 30 and a video that
    // ended at 200, calls are refused until 230 even if the schedule allowed 190; a later call can
    // then succeed.
    if (Now() < _lastAdShownTime + static_cast<float>(m->_skipInterstitialAfterRewardedAdsSeconds)) return;
    SetNextInterstitialShowTime();
    _lastAdShownTime = Now();
    if (m->_debugMode) engine::Log::Info("AdsManager:ShowInterstitialAd()");
    _adsAgent->ShowInterstitial();
    GameAnalytics::StartInterstitialAd();
}

void AdsManager::SetNextInterstitialShowTime() {
    AdsManager* m = Live();
    // An interstitial at 200 with an interval of 180 puts the next at 380 or later. The literal
    // applies only when no manager exists.
    _nextInterstitialShownTime = Now() + static_cast<float>(m ? m->_interstitialInterval : 180);
}

// --- banners ---

void AdsManager::ShowBanner(const std::string& id) {
    if (_adsAgent) _adsAgent->ShowBanner(id);
}

void AdsManager::HideBanner() {
    if (_adsAgent) _adsAgent->HideBanner();
}

void AdsManager::SetAgentForTests(std::unique_ptr<IAdsAgent> agent) {
    _adsAgent = std::move(agent);
    // Without a live manager Init is left to Awake. The agent's Start is not called here.
    if (AdsManager* m = Live(); m && _adsAgent) _adsAgent->Init(*m);
}

// These values repeat the initialisers in the header, so a change to a static member's default, or
// a new static member, has to be made here too.
void AdsManager::ResetForTests() {
    _adsAgent.reset();
    _openVideo.reset();
    _lastAdShownTime = -100.0f;
    _availableRewardedVideoCount = 15;
    _lastAdTag = AdTag::Default;
    _resetRewardedVideoAvailableCountDateTime = DateTime();
    _nextInterstitialShownTime = 0.0f;
    watchRewardedVideoLaterCount = 0;
    adRemoved.Clear();
    rewardedVideoAvailabilityUpdatedEvent.Clear();
    _instance.Reset();
}

} // namespace Tolvane
