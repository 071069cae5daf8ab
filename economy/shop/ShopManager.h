#pragma once
// ShopManager: buys shop records by their cost kind (real money through
// BillingManager, coins and gems from the balances, rewarded videos under a
// per-record daily claim limit), grants what was bought, keeps the lifetime
// real-money total, and opens and closes the shop screens by item kind.
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "economy/shop/ShopData.h"
#include "engine/core/Event.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "services/state/State.h"

namespace Tolvane {

// Conversion rates kept for the authors; nothing in the shop reads them.
class ShopSettings : public ScriptableObjectSingleton<ShopSettings> {
public:
    int conversionGemToCoin = 125;
    int conversionRealMoneyToGem = 125;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("conversionGemToCoin", conversionGemToCoin);
        v.Field("conversionRealMoneyToGem", conversionRealMoneyToGem);
    }
};

class ShopManager {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view GS_TOTAL_REAL_MONEY_SPENT = "TotalRealMoneySpent";
    static constexpr std::string_view PREFS_REWARDED_VIDEO_LAST_CLAIM_DATE_TIME = "RewardedVideoLastClaimDateTime";
    static constexpr std::string_view PREFS_REWARDED_VIDEO_CLAIM_COUNT = "RewardedVideoClaimCount";

    static inline engine::Event<const std::vector<const Item*>&> shopInitialized;
    static inline engine::Event<ItemType, bool> uiToggled;
    static inline engine::Event<> totalRealMoneySpentChanged;
    static inline engine::Event<const ShopData*> purchaseCompleted;

    // Buys the record by its cost kind; no record does nothing. Each purchase
    // completes its own record and runs its own callbacks, however late its
    // payment arrives.
    static void TryPurchase(const ShopData* shopData, Callback onSucceed = {}, Callback onFailed = {});
    static void TryPurchase(int shopDataId, Callback onSucceed = {}, Callback onFailed = {});
    // Completes the purchase started last.
    static void OnPurchaseSucceed();
    // "Not Enough {0}!" for the cost kind of the purchase started last.
    static void ShowCurrencyShopMessage();
    static void Init();
    static void ToggleUI(ItemType itemType, bool show);

    // 1 above 20 spent, 2 above 5, 3 above 0, else 0.
    static int tier();
    static float totalRealMoneySpent();
    static void totalRealMoneySpent(float value);
    static bool hasPaidRealMoney() { return totalRealMoneySpent() > 0.0f; }
    static float GetRealMoneyValue(const Item& item) { return item.GetRealMoneyValue(); }

    // The shop items of a kind, in record order (built on first use).
    static const std::vector<ShopItem>& GetShopItems(ItemType itemType);
    static const ShopData* lastShopData() { return _lastShopData; }
    static StateManagement::State lastState() { return _lastState; }

    // A new process: nothing in flight, lists rebuilt on next use (tests).
    static void ResetForTests();

private:
    static void Complete(const ShopData* shopData, const Callback& onSucceed);
    static void PurchaseByVideo(const ShopData* shopData, Callback onSucceed, Callback onFailed);
    static void ShowCurrencyShopMessage(ItemType costType);
    static std::map<ItemType, std::vector<ShopItem>>& shopItems();

    static inline Callback _purchaseSucceed;
    static inline const ShopData* _lastShopData = nullptr;
    static inline bool _listsBuilt = false;
    static inline StateManagement::State _lastState = StateManagement::State::Menu;
};

} // namespace Tolvane

using Tolvane::ShopManager;
