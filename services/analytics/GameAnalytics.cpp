/*
 * Turns game events into analytics calls. The public methods fill a parameter table and pass it to
 * Standard or Custom, which run SetUp and then hand it to the engine's AnalyticsService. Some
 * events use a table of their own, others the shared one from basicDataDict, which is emptied and
 * offered to subscribers for filling before the event adds its own entries. Because that table is
 * reused, it has to be sent before basicDataDict is called again. Setup flag, first-interaction
 * flag, shared table and balance provider live together in one State.
 */
#include "services/analytics/GameAnalytics.h"

#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/save/GameSave.h"

ENGINE_REGISTER_TYPE(Tolvane::AnalyticsSettings, "Tolvane.AnalyticsSettings", engine::DataAsset)

namespace Tolvane {

namespace {

using engine::AnalyticsService;
using engine::AnalyticsValue;

struct State {
    bool setUp = false;
    bool firstInteractionSent = false;
    // basicDataDict hands out references to this table, so it is refilled in place.
    AnalyticsParams basic;
    // Empty until the game assigns a provider through balanceProvider().
    std::function<int(int)> balance;
};

State& state() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static State s;
    return s;
}

// Copies the characters, so the value does not depend on the caller's view staying alive.
AnalyticsValue Text(std::string_view s) { return AnalyticsValue(std::string(s)); }
AnalyticsValue Int(int v) { return AnalyticsValue(std::int64_t{v}); }

void SendLaunchOfTheDay() {
    // The MinValue fallback lets the very first launch pass the date check below.
    const DateTime last = GameSave::GetDateTime(GameAnalytics::GS_LAST_LAUNCHED_DATE_TIME, DateTime::MinValue());
    const DateTime now = DateTimeUtils::Now();
    // Compares the start of today with the full time of the last counted launch. After Monday
    // 09:00, Monday 18:00 fails (00:00 is not later than 09:00) and Tuesday 08:00 passes. A clock
    // set back sends nothing until the stored day is over.
    if (!(now.date() > last)) return;
    GameSave::SetDateTime(GameAnalytics::GS_LAST_LAUNCHED_DATE_TIME, now, SyncPolicy::AutoSync);
    AnalyticsParams params;
    // Read before the increment below, so the first counted launch reports 0 and the next counted
    // day 1.
    params.Add("days", GameSave::GetInt(GameAnalytics::GS_LAUNCHED_DAY_COUNT, 0));
    AnalyticsService::SendCustom("launch", &params);
    GameSave::IncrementInt(GameAnalytics::GS_LAUNCHED_DAY_COUNT, 1, SyncPolicy::AutoSync);
}

// Does its work once and afterwards just returns the state. The senders call it themselves, so an
// event works without an earlier Init.
State& SetUp() {
    State& s = state();
    if (s.setUp) return s;
    // Set before the rest, so that anything reached from here that calls SetUp again returns at
    // once and does not start over.
    s.setUp = true;
    s.basic.Clear();
    // The stored mark carries over from earlier runs, so an interaction sent then is not sent
    // again.
    s.firstInteractionSent = engine::PlayerPrefs::GetInt("FirstInteractionSent", 0) == 1;
    AnalyticsService::SetDebug(ScriptableObjectSingleton<AnalyticsSettings>::current().debugMode);
    // Comes after SetDebug, so the launch event already goes out under the configured debug mode.
    SendLaunchOfTheDay();
    return s;
}

int Balance(int itemType) { return GameAnalytics::Balance(itemType); }

// Takes `fields` by value and moves it on. `data` is an optional second table, and null means the
// event has none.
void Standard(std::string_view name, AnalyticsParams fields, const AnalyticsParams* data = nullptr) {
    SetUp();
    AnalyticsService::SendStandard(name, std::move(fields), data);
}

void Custom(std::string_view name, const AnalyticsParams* data) {
    SetUp();
    AnalyticsService::SendCustom(name, data);
}

AnalyticsParams AdFields(bool rewarded, std::string_view tag) {
    AnalyticsParams f;
    f.Set("rewarded", rewarded).Set("ad_network", "none").Set("placement_id", Text(tag));
    return f;
}

AnalyticsParams StoreItemFields(std::string_view storeType, std::string_view itemId, std::string_view itemName) {
    AnalyticsParams f;
    f.Set("store_type", Text(storeType)).Set("item_id", Text(itemId)).Set("item_name", Text(itemName));
    return f;
}

// A custom event named base, then base + "_" + eventName with the balance.
void CurrencyPair(std::string_view base, int amount, std::string_view eventName, int itemType, bool withEvent) {
    AnalyticsParams first;
    first.Add("amount", amount);
    Custom(base, &first);
    AnalyticsParams second;
    // The balance is asked for at this moment, so it includes the amount only if the caller has
    // already changed the balance.
    second.Add("amount", amount).Add("balance", Balance(itemType));
    if (withEvent) second.Add("event", Text(eventName));
    // SpendCoins(50, "revive") sends "coin_spent" with amount 50, then "coin_spent_revive" with
    // amount 50, the balance and the event name.
    Custom(std::string(base) + "_" + std::string(eventName), &second);
}

void RewardEvent(std::string_view name, std::span<const AnalyticsItem> reward, bool doubleReward, const char* extraName,
                 AnalyticsValue extra) {
    AnalyticsParams params = GameAnalytics::GetRewardDictionary(reward, doubleReward);
    // A null name means there is no extra entry, and `extra` is then ignored.
    if (extraName) params.Set(extraName, std::move(extra));
    Custom(name, &params);
}

} // namespace

void GameAnalytics::Init() { SetUp(); }

// Does not run SetUp, so the provider can be installed before the first event goes out.
std::function<int(int)>& GameAnalytics::balanceProvider() { return state().balance; }

int GameAnalytics::Balance(int itemType) {
    const auto& provider = SetUp().balance;
    // Calling an empty std::function would throw, so a missing provider counts as a balance of 0.
    return provider ? provider(itemType) : 0;
}

// --- standard events ---------------------------------------------------------------

void GameAnalytics::FirstInteraction() {
    State& s = SetUp();
    // The flag in memory stops repeats within this run; the preference written below stops them in
    // later runs.
    if (s.firstInteractionSent) return;
    AnalyticsParams f;
    f.Set("action_id", "1");
    Standard("first_interaction", std::move(f));
    s.firstInteractionSent = true;
    engine::PlayerPrefs::SetInt("FirstInteractionSent", 1);
}

void GameAnalytics::OfferRewardedVideoAd(std::string_view tag) { Standard("ad_offer", AdFields(false, tag)); }

void GameAnalytics::StartRewardedVideoAd(bool rewarded, std::string_view tag) {
    Standard("ad_start", AdFields(rewarded, tag));
}

void GameAnalytics::CompleteRewardedVideoAd(std::string_view tag, int totalWatched) {
    AnalyticsParams& data = basicDataDict();
    // Set after basicDataDict has returned, because that call empties the table; an entry made
    // earlier would be lost.
    data.Set("total_watched", totalWatched);
    Standard("ad_complete", AdFields(true, tag), &data);
}

void GameAnalytics::SkipRewardedVideoAd(std::string_view tag, int totalWatched) {
    AnalyticsParams& data = basicDataDict();
    data.Set("total_watched", totalWatched);
    Standard("ad_skip", AdFields(false, tag), &data);
}

void GameAnalytics::OpenSoftStore() {
    AnalyticsParams f;
    f.Set("store_type", "soft");
    Standard("store_opened", std::move(f));
}

void GameAnalytics::OpenPremiumStore() {
    AnalyticsParams f;
    f.Set("store_type", "premium");
    Standard("store_opened", std::move(f));
}

void GameAnalytics::ClickSoftStoreItem(std::string_view itemId, std::string_view itemName) {
    Standard("store_item_click", StoreItemFields("soft", itemId, itemName), &basicDataDict());
}

void GameAnalytics::ClickPremiumStoreItem(std::string_view itemId, std::string_view itemName) {
    Standard("store_item_click", StoreItemFields("premium", itemId, itemName), &basicDataDict());
}

// Uses only its own fields and does not ask subscribers for shared data.
void GameAnalytics::SpendItems(int amount, std::string_view itemId, std::string_view itemType, std::string_view level,
                               std::string_view transactionContext) {
    AnalyticsParams f;
    f.Set("acquisition_type", "soft")
        .Set("transaction_context", Text(transactionContext))
        .Set("amount", amount)
        .Set("item_id", Text(itemId))
        .Set("item_type", Text(itemType))
        .Set("level", Text(level));
    Standard("item_spent", std::move(f));
}

void GameAnalytics::ShareSocial(std::string_view platform) {
    AnalyticsParams f;
    f.Set("share_type", "image").Set("social_network", "none");
    AnalyticsParams& data = basicDataDict();
    // The platform travels in the shared table, while the standard field "social_network" stays
    // "none".
    data.Add("platform", Text(platform));
    Standard("social_share", std::move(f), &data);
}

void GameAnalytics::ShareFacebook() {
    AnalyticsParams f;
    f.Set("share_type", "image").Set("social_network", "Facebook");
    Standard("social_share", std::move(f), &basicDataDict());
}

void GameAnalytics::NotificationLaunch(int id) {
    AnalyticsParams f;
    // The id is sent as text, not as a number.
    f.Set("message_id", Text(std::to_string(id)));
    Standard("push_notification_click", std::move(f));
}

// One purchase gives two events: the standard "transaction" with the product id, and the custom
// "purchase" with the shared data and the amount.
void GameAnalytics::Transaction(std::string_view productId, double amount) {
    AnalyticsParams f;
    // The currency is fixed, so `amount` must already be in US dollars; nothing is converted here.
    f.Set("product_id", Text(productId)).Set("amount", amount).Set("currency", "USD");
    Standard("transaction", std::move(f));
    AnalyticsParams& data = basicDataDict();
    data.Add("amount", amount);
    Custom("purchase", &data);
}

// --- custom events -------------------------------------------------------------------

void GameAnalytics::IntroStart(int introIndex) {
    AnalyticsParams p;
    p.Add("intro_index", introIndex);
    Custom("intro", &p);
}

void GameAnalytics::ClaimFirstPurchase() {
    AnalyticsParams& data = basicDataDict();
    // The table is half filled while the provider runs, so a provider must not send an event that
    // uses basicDataDict, which would empty it.
    data.Set("balance_coin", Balance(ITEM_COIN)).Set("balance_gem", Balance(ITEM_GEM));
    Custom("first_purchase", &data);
}

// isIAP decides the currency type: true is reported as "premium", false as "soft".
void GameAnalytics::AcquireCoins(int amount, bool isIAP, int shopId) {
    AnalyticsParams& data = basicDataDict();
    data.Add("amount", amount)
        .Add("balance", Balance(ITEM_COIN))
        .Add("currency_type", isIAP ? "premium" : "soft")
        .Add("shop_id", shopId);
    Custom("coin_acquired", &data);
}

void GameAnalytics::AcquireGems(int amount, bool isIAP, int shopId) {
    AnalyticsParams& data = basicDataDict();
    data.Add("amount", amount)
        .Add("balance", Balance(ITEM_GEM))
        .Add("currency_type", isIAP ? "premium" : "soft")
        .Add("shop_id", shopId);
    Custom("gem_acquired", &data);
}

// Carries no amount or balance, unlike the coin and gem events.
void GameAnalytics::AcquireItem(std::string_view type, bool isIAP, int shopId) {
    AnalyticsParams& data = basicDataDict();
    data.Add("type", Text(type)).Add("currency_type", isIAP ? "premium" : "soft").Add("shop_id", shopId);
    Custom("item_acquired", &data);
}

void GameAnalytics::SpendCoins(int amount, std::string_view eventName) {
    // The one caller that passes true, so the detailed coin event also carries the event name as a
    // parameter.
    CurrencyPair("coin_spent", amount, eventName, ITEM_COIN, true);
}
void GameAnalytics::SpendGems(int amount, std::string_view eventName) {
    CurrencyPair("gem_spent", amount, eventName, ITEM_GEM, false);
}
void GameAnalytics::RewardCoins(int amount, std::string_view eventName) {
    CurrencyPair("coin_rewarded", amount, eventName, ITEM_COIN, false);
}
void GameAnalytics::RewardGems(int amount, std::string_view eventName) {
    CurrencyPair("gem_rewarded", amount, eventName, ITEM_GEM, false);
}

void GameAnalytics::AcquireConsumable(std::string_view name, std::string_view eventName) {
    AnalyticsParams& data = basicDataDict();
    data.Set("name", Text(name)).Set("event", Text(eventName));
    Custom("consumable_acquired", &data);
}

void GameAnalytics::UseConsumable(std::string_view name) {
    AnalyticsParams& data = basicDataDict();
    data.Set("name", Text(name));
    Custom("consumable_used", &data);
}

void GameAnalytics::ClaimRewards(std::string_view eventName, int coins, bool doubleReward) {
    AnalyticsParams p;
    p.Add("coins", coins).Add("double", doubleReward);
    // The caller's event name is itself the name of the event sent, with no prefix.
    Custom(eventName, &p);
}

void GameAnalytics::ClaimRewards(std::string_view eventName, std::span<const AnalyticsItem> reward, bool doubleReward) {
    // The null name leaves just the reward entries and the "double" flag.
    RewardEvent(eventName, reward, doubleReward, nullptr, {});
}

void GameAnalytics::ShareSenderSucceed() { Custom("share_sender_success", &basicDataDict()); }
// Sent without any table, so subscribers are not asked for shared data as they are for the
// sender's event.
void GameAnalytics::ShareReceiverSucceed() { Custom("share_receiver_success", nullptr); }

void GameAnalytics::ClickRewardedVideoAd(std::string_view placementId, int totalWatched) {
    AnalyticsParams& data = basicDataDict();
    data.Set("placement_id", Text(placementId)).Set("total_watched", totalWatched);
    Custom("ad_click", &data);
}

void GameAnalytics::StartInterstitialAd() { Custom("ad_insterstitial_start", nullptr); }

void GameAnalytics::NotificationToggled(bool enabled) {
    AnalyticsParams& data = basicDataDict();
    data.Set("enabled", enabled);
    Custom("notification_toggled", &data);
}

void GameAnalytics::ClaimAchievement(std::string_view name, std::span<const AnalyticsItem> reward, bool doubleReward) {
    RewardEvent("achievement", reward, doubleReward, "name", Text(name));
}

void GameAnalytics::ClaimDailyLogin(int day, std::span<const AnalyticsItem> reward, bool doubleReward) {
    RewardEvent("daily_login", reward, doubleReward, "day", Int(day));
}

void GameAnalytics::ClaimMonthLogin(int day, std::span<const AnalyticsItem> reward, bool doubleReward) {
    // Has the same shape as the daily login; the event name is what tells them apart.
    RewardEvent("month_login", reward, doubleReward, "day", Int(day));
}

void GameAnalytics::ClaimPeriodRewards(int claimCount) {
    AnalyticsParams p;
    p.Add("claim_count", claimCount);
    Custom("period_rewards", &p);
}

// Picks the event by item type; an item that is neither gem nor coin sends nothing.
void GameAnalytics::SpendCurrency(const AnalyticsItem& currency, std::string_view eventName) {
    if (currency.itemType == ITEM_GEM) {
        SpendGems(currency.amount, eventName);
    } else if (currency.itemType == ITEM_COIN) {
        SpendCoins(currency.amount, eventName);
    }
}

AnalyticsParams GameAnalytics::GetRewardDictionary(std::span<const AnalyticsItem> reward) {
    AnalyticsParams p;
    // Gem 5, coin 100 and one item of another type give "gems" 5 and "coins" 100; the third is
    // passed over. An empty reward gives an empty table.
    for (const auto& item : reward) {
        if (item.itemType == ITEM_GEM) {
            p.Set("gems", item.amount);
        } else if (item.itemType == ITEM_COIN) {
            p.Set("coins", item.amount);
        }
    }
    return p;
}

AnalyticsParams GameAnalytics::GetRewardDictionary(std::span<const AnalyticsItem> reward, bool doubleReward) {
    AnalyticsParams p = GetRewardDictionary(reward);
    // Records the doubling as a flag only; the amounts stay as they were given.
    p.Set("double", doubleReward);
    return p;
}

AnalyticsParams& GameAnalytics::basicDataDict() {
    // Setup has to be finished before the table is filled, because its first run clears the table.
    // The later SetUp in Standard or Custom then returns at once and leaves the entries alone.
    State& s = SetUp();
    s.basic.Clear();
    // Subscribers supply their entries during this call, through SetBasicDataDict. Without any the
    // table stays empty, and the event carries just its own entries.
    basicDictionaryRequred().Raise();
    return s.basic;
}

// Replaces the whole table, so with several subscribers the last call wins. A table set outside
// the event is lost, as basicDataDict clears it first.
void GameAnalytics::SetBasicDataDict(AnalyticsParams table) { SetUp().basic = std::move(table); }

engine::Event<>& GameAnalytics::basicDictionaryRequred() {
    // Kept apart from State, so ResetForTests leaves the subscribers in place.
    static engine::Event<> event;
    return event;
}

void GameAnalytics::ResetForTests() {
    // The provider is carried across the reset. With setUp false again, the next event repeats the
    // setup, including the launch check; saved values and preferences are not touched.
    auto balance = std::move(state().balance);
    state() = State{};
    state().balance = std::move(balance);
}

} // namespace Tolvane
