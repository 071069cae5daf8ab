#pragma once
// The one facade through which every feature reports analytics events: standard
// events of the analytics service or custom events with ordered parameter tables,
// the once-a-day "launch" event, the one-time first interaction, and the shared
// basic data that the game fills in (`basicDictionaryRequred`).
//
// The economy sits above this layer, so balances come through `balanceProvider`
// and rewards and spent items arrive as plain (item type, amount) pairs; the
// economy's Reward and Item types hand those over.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Resources.h"
#include "engine/platform/AnalyticsService.h"

namespace Tolvane {

using AnalyticsParams = engine::AnalyticsParams;

// The settings asset of analytics.
class AnalyticsSettings : public engine::DataAsset {
public:
    bool debugMode = false;
    void VisitFields(engine::FieldVisitor& v) { v.Field("debugMode", debugMode); }
};

// One item of a reward or a spend, as the economy's items describe themselves.
struct AnalyticsItem {
    int itemType = 0; // the economy's item kind: Coin 1, Gem 2
    int amount = 0;
};

class GameAnalytics {
public:
    static constexpr std::string_view GS_LAST_LAUNCHED_DATE_TIME = "LastLaunchedDateTime";
    static constexpr std::string_view GS_LAUNCHED_DAY_COUNT = "LaunchedDayCount";
    static constexpr int ITEM_COIN = 1;
    static constexpr int ITEM_GEM = 2;

    // Forces the static set-up (launch of the day, debug switch).
    static void Init();

    // The currency store's balance of an item kind; 0 while none is registered.
    static std::function<int(int itemType)>& balanceProvider();
    // The balance the provider reports (0 without one).
    static int Balance(int itemType);

    // --- standard events ---
    static void FirstInteraction();
    static void OfferRewardedVideoAd(std::string_view tag);
    static void StartRewardedVideoAd(bool rewarded, std::string_view tag);
    static void CompleteRewardedVideoAd(std::string_view tag, int totalWatched);
    static void SkipRewardedVideoAd(std::string_view tag, int totalWatched);
    static void OpenSoftStore();
    static void OpenPremiumStore();
    static void ClickSoftStoreItem(std::string_view itemId, std::string_view itemName);
    static void ClickPremiumStoreItem(std::string_view itemId, std::string_view itemName);
    static void SpendItems(int amount, std::string_view itemId, std::string_view itemType, std::string_view level,
                           std::string_view transactionContext);
    static void ShareSocial(std::string_view platform);
    static void ShareFacebook();
    static void NotificationLaunch(int id);
    static void Transaction(std::string_view productId, double amount);

    // --- custom events ---
    static void IntroStart(int introIndex);
    static void ClaimFirstPurchase();
    static void AcquireCoins(int amount, bool isIAP, int shopId);
    static void AcquireGems(int amount, bool isIAP, int shopId);
    static void AcquireItem(std::string_view type, bool isIAP, int shopId);
    static void SpendCoins(int amount, std::string_view eventName);
    static void SpendGems(int amount, std::string_view eventName);
    static void RewardCoins(int amount, std::string_view eventName);
    static void RewardGems(int amount, std::string_view eventName);
    static void AcquireConsumable(std::string_view name, std::string_view eventName);
    static void UseConsumable(std::string_view name);
    static void ClaimRewards(std::string_view eventName, int coins, bool doubleReward);
    static void ClaimRewards(std::string_view eventName, std::span<const AnalyticsItem> reward, bool doubleReward);
    static void ShareSenderSucceed();
    static void ShareReceiverSucceed();
    static void ClickRewardedVideoAd(std::string_view placementId, int totalWatched);
    static void StartInterstitialAd();
    static void NotificationToggled(bool enabled);
    static void ClaimAchievement(std::string_view name, std::span<const AnalyticsItem> reward, bool doubleReward);
    static void ClaimDailyLogin(int day, std::span<const AnalyticsItem> reward, bool doubleReward);
    static void ClaimMonthLogin(int day, std::span<const AnalyticsItem> reward, bool doubleReward);
    static void ClaimPeriodRewards(int claimCount);

    // A coin item reports SpendCoins, a gem item SpendGems; other kinds nothing.
    static void SpendCurrency(const AnalyticsItem& currency, std::string_view eventName);

    static AnalyticsParams GetRewardDictionary(std::span<const AnalyticsItem> reward);
    static AnalyticsParams GetRewardDictionary(std::span<const AnalyticsItem> reward, bool doubleReward);

    // Clears the table, asks the listeners to rebuild it, and returns what they left.
    static AnalyticsParams& basicDataDict();
    static AnalyticsParams newDataDict() { return {}; }
    // For listeners of basicDictionaryRequred: the table the requesting event sends.
    static void SetBasicDataDict(AnalyticsParams table);
    static engine::Event<>& basicDictionaryRequred();

    // Forgets the static set-up (tests: a new process).
    static void ResetForTests();
};

} // namespace Tolvane
