#pragma once
// The ads back end of this build: asks the publisher SDK (through VetriskAndroid)
// for videos and interstitials, picks the SDK's ad unit for each AdTag, and
// turns the SDK's rewarded-video replies into AdsManager's reports. A tag
// without a unit has no video: it is reported unavailable and never sent.
#include <string>
#include <vector>

#include "economy/AdsManager.h"
#include "engine/core/Event.h"

namespace Tolvane {

class VetriskAdsAgent : public IAdsAgent {
public:
    // The rewarded units, in this order: the 14 tags the SDK's account lists, then
    // the refill, calendar and wheel videos, which have callers but no unit there.
    static constexpr AdTag REWARDED_TAGS[] = {
        AdTag::Revive,       AdTag::DailyLogin, AdTag::Gadget1,      AdTag::Gadget2,      AdTag::Gadget3,
        AdTag::OfflineReward, AdTag::DoubleReward, AdTag::Trial,     AdTag::FreeCoins,    AdTag::Achievement,
        AdTag::OnlineReward, AdTag::FirstReward, AdTag::ItemUnlock,  AdTag::ItemUpgrade,  AdTag::Energy,
        AdTag::MonthLogin,   AdTag::FortuneWheel,
    };
    static constexpr int REWARDED_UNIT_COUNT = static_cast<int>(std::size(REWARDED_TAGS));

    // Configuration of the build (copied from the manager's settings in Init).
    static inline std::vector<std::string> androidRewardedAdIds;
    static inline std::vector<std::string> otherRewardedAdIds;
    static inline std::string androidInterstitialAdId;
    static inline std::string androidBannerAdId;
    static inline std::string iOSInterstitialAdId;

    void Init(AdsManager& adsManager) override;
    void Start(AdsManager& adsManager) override;
    bool IsRewardedVideoAvailable(AdTag adTag) override { return !AdTagToId(adTag).empty(); }
    void ShowRewardedVideo(AdTag adTag) override;
    bool IsInterstitialAvailable() override { return true; }
    void ShowInterstitial() override;
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}

    // The tag's unit on this platform; empty for a tag without one.
    static std::string AdTagToId(AdTag adTag);
    // The description that registers a closed unit with the SDK again.
    static std::string ReRegistrationText(const std::string& unitId);

private:
    void OnRewardedVideoReply(const std::string& unitId, bool earned);
    void OnRewardedVideoClosed(const std::string& unitId);

    std::string _openUnit;
    engine::EventTokenList _tokens;
};

} // namespace Tolvane
