#pragma once
// Two back ends beside the publisher's: NoAdsAgent has no ads at all;
// EditorAdsAgent plays every rewarded video on the ad simulator.
#include "economy/AdsManager.h"
#include "economy/ads/AdsSimulator.h"

namespace Tolvane {

class NoAdsAgent : public IAdsAgent {
public:
    void Init(AdsManager&) override {}
    void Start(AdsManager&) override {}
    bool IsRewardedVideoAvailable(AdTag) override { return false; }
    void ShowRewardedVideo(AdTag) override {}
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial() override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
};

class EditorAdsAgent : public IAdsAgent {
public:
    void Init(AdsManager&) override {}
    void Start(AdsManager&) override {}
    bool IsRewardedVideoAvailable(AdTag) override { return true; }
    void ShowRewardedVideo(AdTag) override {
        AdsSimulator::Show([] { AdsManager::DoVideoReward(); }, [] { AdsManager::DoVideoCancelled(); });
    }
    bool IsInterstitialAvailable() override { return true; }
    void ShowInterstitial() override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner() override {}
};

} // namespace Tolvane
