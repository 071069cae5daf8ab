#pragma once
// The economy on a fresh process with the ads manager, the SDK bridge's
// driver and the SDK stand-in in place (no presenters: tests answer for the SDK).
#include <string>
#include <vector>

#include "economy/AdsManager.h"
#include "economy/VetriskManager.h"
#include "economy/ads/VetriskAdsAgent.h"
#include "economy/billing/BillingManager.h"
#include "economy/sdk/OrlambPelluxPack.h"
#include "economy/sdk/VetriskLoader.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PublisherSdk.h"
#include "services/game/AchievementReports.h"
#include "tests/economy/EconomyFixture.h"

class AdsTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        Tolvane::AdsManager::ResetForTests();
        OrlambPelluxPack::ResetForTests();
        VetriskManager::ResetForTests();
        Tolvane::BillingManager::ResetForTests();
        engine::AppInfo::SetPlatformForTests(engine::PlatformKind::Android);
        reports().clear();
        achievementReporter = Tolvane::AchievementReports::reporter;
        Tolvane::AchievementReports::reporter = [](std::string_view name, int amount) {
            reports().push_back(std::string(name) + ":" + std::to_string(amount));
        };
    }
    void TearDown() override {
        Tolvane::AchievementReports::reporter = achievementReporter;
        Tolvane::AdsManager::ResetForTests();
        OrlambPelluxPack::ResetForTests();
        engine::AppInfo::SetPlatformForTests(engine::PlatformKind::Android);
        EconomyTest::TearDown();
    }

    // Made-up units: 17 rewarded ("rv-0" ...), an interstitial and a banner.
    static void Configure(Tolvane::AdsManager& m) {
        m._androidRewardedAdIds.clear();
        m._otherRewardedAdIds.clear();
        for (int i = 0; i < Tolvane::VetriskAdsAgent::REWARDED_UNIT_COUNT; ++i) {
            m._androidRewardedAdIds.push_back("rv-" + std::to_string(i));
            m._otherRewardedAdIds.push_back("ios-rv-" + std::to_string(i));
        }
        m._androidInterstitialAdId = "is-0";
        m._androidBannerAdId = "bn-0";
    }

    // The ads manager as the permanent objects make it, started.
    Tolvane::AdsManager* CreateAds(int hourly = 0) {
        engine::GameObject* go = engine::GameObject::Create("AdsManager");
        go->SetActive(false);
        auto* m = go->AddComponent<Tolvane::AdsManager>();
        Configure(*m);
        m->_hourlyRewardedVideoCount = hourly;
        go->SetActive(true);
        Step();
        return m;
    }

    // Frames until the stand-in has no answer waiting.
    void Drain(int maxFrames = 10) {
        for (int i = 0; i < maxFrames && engine::PublisherSdk::pendingReplies() > 0; ++i) Step();
    }

    Tolvane::AchievementReports::Reporter achievementReporter = nullptr;

    static std::vector<std::string>& reports() {
        static std::vector<std::string> r;
        return r;
    }
};
