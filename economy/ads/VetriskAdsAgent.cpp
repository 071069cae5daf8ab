/*
 * Links the ads manager to the publisher SDK for rewarded videos and interstitials. Init copies
 * the configured unit ids, and Start subscribes to the SDK's callbacks. ShowRewardedVideo
 * remembers the unit it asks for, and the reply handlers compare each incoming unit with it before
 * they report a reward or a cancellation to AdsManager.
 */
#include "economy/ads/VetriskAdsAgent.h"

#include <nlohmann/json.hpp>

#include "economy/sdk/OrlambPelluxPack.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

namespace Tolvane {

void VetriskAdsAgent::Init(AdsManager& adsManager) {
    androidRewardedAdIds = adsManager._androidRewardedAdIds;
    otherRewardedAdIds = adsManager._otherRewardedAdIds;
    androidInterstitialAdId = adsManager._androidInterstitialAdId;
    androidBannerAdId = adsManager._androidBannerAdId;
    iOSInterstitialAdId = adsManager._iOSInterstitialAdId;
}

void VetriskAdsAgent::Start(AdsManager&) {
    // Dropping the earlier subscriptions first keeps a second Start from handling each reply
    // twice.
    _tokens.Clear();
    _tokens += OrlambPelluxPack::rewardedAdLoadedCallback.Subscribe([](const std::string&) {});
    _tokens += OrlambPelluxPack::rewardedAdSucceedCallback.Subscribe(
        [this](const std::string& unit) { OnRewardedVideoReply(unit, true); });
    _tokens += OrlambPelluxPack::rewardedAdClosedCallback.Subscribe(
        [this](const std::string& unit) { OnRewardedVideoClosed(unit); });
    _tokens += OrlambPelluxPack::rewardedAdFailedCallback.Subscribe(
        [this](const std::string& unit) { OnRewardedVideoReply(unit, false); });
}

std::string VetriskAdsAgent::AdTagToId(AdTag adTag) {
    const std::vector<std::string>& units = engine::AppInfo::isAndroid() ? androidRewardedAdIds : otherRewardedAdIds;
    for (int i = 0; i < REWARDED_UNIT_COUNT; ++i) {
        if (REWARDED_TAGS[i] != adTag) continue;
        // A tag's position in REWARDED_TAGS is also its index in the id list, so both must keep
        // the same order. With 14 ids configured, DoubleReward takes index 6, while Energy at
        // index 14 gets an empty string and counts as unavailable.
        return i < static_cast<int>(units.size()) ? units[static_cast<std::size_t>(i)] : std::string();
    }
    return {};
}

std::string VetriskAdsAgent::ReRegistrationText(const std::string& unitId) {
    // The unit is written by the JSON library, so any text in it stays one string.
    return "{\"banner\":[],\"reward\":[{\"unitID\":" + nlohmann::json(unitId).dump() + ", \"type\":\"2\"}]}";
}

void VetriskAdsAgent::ShowRewardedVideo(AdTag adTag) {
    // Stored before the SDK is called, so that a reply arriving during the call already finds its
    // unit.
    _openUnit = AdTagToId(adTag);
    VetriskAndroid::ShowVideoAd(_openUnit);
}

void VetriskAdsAgent::ShowInterstitial() { VetriskAndroid::ShowInterstitial(androidInterstitialAdId); }

// Only a reply about the unit now showing settles the manager's video; a reply
// for another unit is a late answer to an earlier video.
void VetriskAdsAgent::OnRewardedVideoReply(const std::string& unitId, bool earned) {
    if (!AdsManager::isVideoOpen() || unitId != _openUnit) {
        engine::Log::Info("VetriskAdsAgent - Ignored a video reply for unit {0}", unitId);
        return;
    }
    if (earned)
        AdsManager::DoVideoReward();
    else
        AdsManager::DoVideoCancelled();
}

// A close that finds the video still open counts as a cancellation. The unit is registered again
// in either case, even when it is not the one showing.
void VetriskAdsAgent::OnRewardedVideoClosed(const std::string& unitId) {
    if (AdsManager::isVideoOpen() && unitId == _openUnit) AdsManager::DoVideoCancelled();
    OrlambPelluxPack::Instance()->initAds(ReRegistrationText(unitId));
}

} // namespace Tolvane
