/*
 * Purchases enter through TryPurchase, which picks a payment route by the record's cost kind, and
 * each route ends in Complete once it is paid: there the item is granted, real money is added to
 * the lifetime total and listeners are told. The routes carry their record and callbacks inside
 * lambdas, so a late answer is matched to its own purchase; the shared _lastShopData and
 * _purchaseSucceed serve only calls that take no record. ToggleUI announces the screen to show and
 * moves the game state, remembering the state to return to.
 */
#include "economy/shop/ShopManager.h"

#include <cctype>
#include <memory>
#include <string>

#include "economy/AdsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/billing/BillingManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SaveFile.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/analytics/GameAnalytics.h"
#include "services/localization/LocalizeUtils.h"
#include "services/save/GameSave.h"
#include "services/state/StateManager.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::ShopSettings, "Tolvane.ShopSettings", engine::DataAsset)

namespace Tolvane {

using StateManagement::State;
using StateManagement::StateManager;

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char is required: tolower is undefined for a negative char, which a
    // non-ASCII byte can be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void Post(UI::MessageFormat format, std::string title, std::string content, std::function<void()> onConfirm = {}) {
    auto message = std::make_shared<UI::Message>();
    message->format = format;
    message->title = std::move(title);
    message->content = std::move(content);
    message->confirmCallback = std::move(onConfirm);
    message->Show();
}

} // namespace

std::map<ItemType, std::vector<ShopItem>>& ShopManager::shopItems() {
    static std::map<ItemType, std::vector<ShopItem>> lists;
    // The lists are built once and hold ShopItems that point at the database's records. Null
    // records are left out here, so users of the lists may read shopData() without a check.
    if (!_listsBuilt) {
        _listsBuilt = true;
        lists.clear();
        if (auto all = DatabaseManager::GetDatas<ShopData>())
            for (ShopData* d : *all)
                if (d) lists[d->itemType()].emplace_back(d);
    }
    return lists;
}

const std::vector<ShopItem>& ShopManager::GetShopItems(ItemType itemType) {
    static const std::vector<ShopItem> none;
    auto& lists = shopItems();
    // A lookup with operator[] would add an empty list for each unknown kind; find leaves the map
    // as it is and the shared empty list answers instead.
    auto it = lists.find(itemType);
    return it == lists.end() ? none : it->second;
}

void ShopManager::TryPurchase(int shopDataId, Callback onSucceed, Callback onFailed) {
    TryPurchase(ShopDatabase::GetData(shopDataId), std::move(onSucceed), std::move(onFailed));
}

void ShopManager::TryPurchase(const ShopData* shopData, Callback onSucceed, Callback onFailed) {
    if (!shopData) return;
    // A price spent and the item it bought reach the disk together, or neither does.
    const engine::SaveGroup together;
    _lastShopData = shopData;
    // Copied, not moved, because the lambdas below still need onSucceed.
    _purchaseSucceed = onSucceed;
    switch (shopData->costType()) {
    case ItemType::Money: {
        const std::string productId = shopData->productId;
        const double price = shopData->cost.floatAmount();
        BillingManager::Purchase(
            productId,
            [shopData, onSucceed, productId, price] {
                Complete(shopData, onSucceed);
                GameAnalytics::Transaction(productId, price);
            },
            std::move(onFailed));
        break;
    }
    case ItemType::Coin:
    case ItemType::Gem: {
        const bool coins = shopData->costType() == ItemType::Coin;
        const int amount = shopData->cost.amount();
        // The analytics event is named after what was bought, not what was paid: an item kind
        // named "Gem" gives "buy_gem".
        const std::string eventName = "buy_" + Lower(engine::EnumName(shopData->itemType()));
        auto succeed = [shopData, onSucceed, coins, amount, eventName] {
            Complete(shopData, onSucceed);
            if (coins)
                GameAnalytics::SpendCoins(amount, eventName);
            else
                GameAnalytics::SpendGems(amount, eventName);
        };
        auto failed = [costType = shopData->costType(), onFailed] {
            ShowCurrencyShopMessage(costType);
            if (onFailed) onFailed();
        };
        if (coins)
            CurrencyManager::SpendCoins(amount, succeed, failed);
        else
            CurrencyManager::SpendGems(amount, succeed, failed);
        break;
    }
    case ItemType::RewardedVideo: PurchaseByVideo(shopData, std::move(onSucceed), std::move(onFailed)); break;
    default: break;
    }
}

void ShopManager::PurchaseByVideo(const ShopData* shopData, Callback onSucceed, Callback onFailed) {
    const int limit = shopData->cost.amount();
    const std::string id = std::to_string(shopData->id);
    // Both keys end in the record id, so each video record has its own date and count.
    const std::string dateKey = std::string(PREFS_REWARDED_VIDEO_LAST_CLAIM_DATE_TIME) + id;
    const std::string countKey = std::string(PREFS_REWARDED_VIDEO_CLAIM_COUNT) + id;
    int claims = engine::PlayerPrefs::GetInt(countKey, 0);
    if (limit > 0) {
        const DateTime lastClaim = DateTimeUtils::GetPlayerPrefs(dateKey);
        // Calendar dates are compared, not elapsed hours: with a last claim at 23:50, the count
        // starts again at 00:10. A limit of zero or less skips this block, so such a record has no
        // cap.
        if (lastClaim.date() < DateTimeUtils::Now().date()) {
            claims = 0;
            engine::PlayerPrefs::SetInt(countKey, 0);
        }
        // With a limit of 3, stored counts 0 to 2 go on to the video and 3 stops here. The notice
        // is the whole answer; neither callback runs.
        if (claims >= limit) {
            Post(UI::MessageFormat::Notice, LocalizeUtils::Get(TermCategory::Shop, "No More Claims"),
                 LocalizeUtils::Get(TermCategory::Shop, "Come back tomorrow to claim again."));
            return;
        }
    }
    // A video that cannot show or is not watched to the end fails the purchase.
    AdsManager::ShowRewardedVideo(
        AdTag::FreeCoins,
        [shopData, onSucceed, limit, claims, dateKey, countKey] {
            Complete(shopData, onSucceed);
            // The claim is counted only after the reward is granted, so an unfinished video costs
            // no claim. The date is stored with the count because the next attempt needs it to
            // tell whether the count is from an earlier day.
            if (limit > 0) {
                DateTimeUtils::SetPlayerPrefsToNow(dateKey);
                engine::PlayerPrefs::SetInt(countKey, claims + 1);
            }
        },
        std::move(onFailed));
}

void ShopManager::OnPurchaseSucceed() { Complete(_lastShopData, _purchaseSucceed); }

void ShopManager::Complete(const ShopData* shopData, const Callback& onSucceed) {
    // The item, the lifetime total and what the buyer stores on success land in one write.
    const engine::SaveGroup together;
    if (shopData) {
        if (shopData->item) shopData->item->Obtain();
        if (shopData->noAds) AdsManager::RemoveAds();
        // Only real money counts toward the lifetime total.
        if (shopData->costType() == ItemType::Money && !shopData->productId.empty()) {
            totalRealMoneySpent(totalRealMoneySpent() + shopData->cost.floatAmount());
            totalRealMoneySpentChanged.Raise();
        }
    }
    // The buyer's callback runs even without a record, and before purchaseCompleted, so listeners
    // see whatever it changed. It also has to stay inside the save group above.
    if (onSucceed) onSucceed();
    if (!shopData) return;
    // Raised after the grant and RemoveAds, since ShopPanel reacts by redrawing its slots and
    // reads the ownership state at that moment.
    purchaseCompleted.Raise(shopData);
    const bool isIAP = shopData->costType() == ItemType::Money;
    const int amount = shopData->item ? shopData->item->amount() : 0;
    switch (shopData->itemType()) {
    case ItemType::Coin: GameAnalytics::AcquireCoins(amount, isIAP, shopData->id); break;
    case ItemType::Gem: GameAnalytics::AcquireGems(amount, isIAP, shopData->id); break;
    default: GameAnalytics::AcquireItem(Lower(engine::EnumName(shopData->itemType())), isIAP, shopData->id); break;
    }
}

void ShopManager::ShowCurrencyShopMessage() {
    if (_lastShopData) ShowCurrencyShopMessage(_lastShopData->costType());
}

void ShopManager::ShowCurrencyShopMessage(ItemType costType) {
    const std::string kind = LocalizeUtils::Get(TermCategory::Shop, engine::EnumName(costType));
    Post(UI::MessageFormat::Confirm, LocalizeUtils::GetFormat(TermCategory::Shop, "Not Enough {0}!", kind),
         LocalizeUtils::Get(TermCategory::Shop, "Buy some now?"), [costType] { ToggleUI(costType, true); });
}

void ShopManager::Init() {
    std::vector<const Item*> items;
    // The pointers lead into the cached lists and hold until those are rebuilt. The vector itself
    // is local, so a listener that wants to keep it must copy it.
    for (ItemType kind : {ItemType::Coin, ItemType::Gem, ItemType::ExtraCurrency})
        for (const ShopItem& item : GetShopItems(kind)) items.push_back(&item);
    shopInitialized.Raise(items);
}

void ShopManager::ToggleUI(ItemType itemType, bool show) {
    uiToggled.Raise(itemType, show);
    // Changing tabs calls this again while the state is already Shop; without the check, Shop
    // would be remembered and closing would lead back to it. Game, then coins, then gems, then
    // close returns to Game.
    if (show && StateManager::Get() != State::Shop) _lastState = StateManager::Get();
    StateManager::Set(show ? State::Shop : _lastState);
    if (!show) return;
    if (itemType == ItemType::Coin)
        GameAnalytics::OpenSoftStore();
    else
        GameAnalytics::OpenPremiumStore();
}

int ShopManager::tier() {
    const float total = totalRealMoneySpent();
    // The bounds are exclusive and tested from the top: 20.0 gives tier 2, 5.0 gives tier 3.
    if (total > 20.0f) return 1;
    if (total > 5.0f) return 2;
    if (total > 0.0f) return 3;
    return 0;
}

float ShopManager::totalRealMoneySpent() { return GameSave::GetFloat(GS_TOTAL_REAL_MONEY_SPENT, 0.0f); }

void ShopManager::totalRealMoneySpent(float value) {
    GameSave::SetFloat(GS_TOTAL_REAL_MONEY_SPENT, value, SyncPolicy::AutoSync);
}

void ShopManager::ResetForTests() {
    _purchaseSucceed = nullptr;
    _lastShopData = nullptr;
    _lastState = State::Menu;
    // Only the flag is dropped here; the old lists are cleared when shopItems() next runs.
    _listsBuilt = false;
}

} // namespace Tolvane
