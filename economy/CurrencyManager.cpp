/*
 * Keeps the three balances in one static array and moves each change through one path. Add, Spend
 * and Set compute a new balance for Apply, which writes it to the array, asks the active store's
 * hook to keep it and puts the old value back when the hook refuses. There is one store over the
 * game save and one over the preferences; the active one fills the array in Awake, so it has to be
 * up before the balances mean anything. Currency items are mapped by their kind onto the coin, gem
 * and extra-currency calls.
 */
#include "economy/CurrencyManager.h"

#include <climits>

#include "economy/CurrencyDisplays.h"
#include "economy/CurrencyItem.h"
#include "economy/SerializableItem.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "services/analytics/GameAnalytics.h"
#include "services/localization/LocalizeUtils.h"
#include "services/save/GameSave.h"
#include "services/save/GameSaveSync.h"
#include "services/save/SaveComponents.h"

ENGINE_REGISTER_TYPE(Tolvane::CurrencyManager, "Tolvane.CurrencyManager", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::CurrencyGameSaveManager, "Tolvane.CurrencyGameSaveManager", Tolvane::CurrencyManager)
ENGINE_REGISTER_TYPE(Tolvane::CurrencyPlayerPrefsManager, "Tolvane.CurrencyPlayerPrefsManager",
                     Tolvane::CurrencyManager)

namespace Tolvane {

namespace {
struct CurrencyInfo {
    const char* name;
    std::string_view spentPref;
    engine::Event<int>* changed;
};
const CurrencyInfo& Info(int currency) {
    // Indexed by Currency, so the rows have to stay in the order COIN, GEM, EXTRA.
    static const CurrencyInfo infos[] = {
        {"Coins", CurrencyManager::PREFS_TOTAL_COIN_SPENT, &CurrencyManager::coinsChanged},
        {"Gems", CurrencyManager::PREFS_TOTAL_GEM_SPENT, &CurrencyManager::gemsChanged},
        {"ExtraCurrency", CurrencyManager::PREFS_TOTAL_EXTRA_CURRENCY_SPENT, &CurrencyManager::extraCurrencyChanged},
    };
    return infos[currency];
}

int Saturated(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The services and the analytics reach the currency store through their hooks.
const bool hooksRegistered = [] {
    // The effect plays only when the coins were really added.
    BackwardCompatible::rewardCoin() = [](int coins, float maxDuration) {
        if (CurrencyManager::AddCoins(coins)) CoinFxPanel::ShowCoins(coins, maxDuration);
    };
    GameAnalytics::balanceProvider() = [](int itemType) {
        return CurrencyManager::GetCurrency(static_cast<ItemType>(itemType));
    };
    return true;
}();
} // namespace

// Static, so the balances belong to the class and not to a store object; they read 0 until a store
// fills them.
std::array<int, 3>& CurrencyManager::balances() {
    static std::array<int, 3> values{0, 0, 0};
    return values;
}

bool CurrencyManager::Changed(Currency currency) {
    if (Info(currency).changed->HasSubscribers()) Info(currency).changed->Raise(balances()[currency]);
    return true;
}

bool CurrencyManager::Apply(Currency currency, int newBalance, std::string_view operation) {
    CurrencyManager* store = _instance.Get();
    if (!store) {
        engine::Log::Error("CurrencyManager:{0} - no currency store on the permanent objects; nothing changed",
                           operation);
        return false;
    }
    const int old = balances()[currency];
    // Written before the hook runs, because the stores save what they find in balances().
    balances()[currency] = newBalance;
    const bool kept = currency == COIN  ? store->OnCoinsChanged()
                      : currency == GEM ? store->OnGemsChanged()
                                        : store->OnExtraCurrencyChanged();
    if (!kept) {
        // The old value returns, so memory does not hold a balance that was not kept.
        balances()[currency] = old;
        engine::Log::Error("CurrencyManager:{0} - the new balance {1} could not be stored; nothing changed", operation,
                           newBalance);
    }
    return kept;
}

bool CurrencyManager::Add(Currency currency, int amount, std::string_view operation) {
    // Summed in 64 bits and clamped: 2147483000 + 1000 is kept as 2147483647. The currency's name
    // completes the log text, as in "AddCoins".
    return Apply(currency, Saturated(static_cast<long long>(balances()[currency]) + amount),
                 std::string(operation) + Info(currency).name);
}

// A negative amount is refused whatever the balance; zero passes with any balance from 0 up.
bool CurrencyManager::Check(Currency currency, int amount) { return amount >= 0 && balances()[currency] >= amount; }

// One of the two callbacks runs, if it is set: onFailed when the balance is short or the new one
// could not be kept, onSucceed otherwise.
void CurrencyManager::Spend(Currency currency, int amount, std::function<void()> onSucceed,
                            std::function<void()> onFailed) {
    if (!Check(currency, amount)) {
        if (onFailed) onFailed();
        return;
    }
    // A zero price succeeds without touching the store or the counter.
    if (amount >= 1) {
        // Check has passed, so the amount lies between 1 and the balance and the subtraction
        // cannot go below 0.
        if (!Apply(currency, balances()[currency] - amount, std::string("Spend") + Info(currency).name)) {
            if (onFailed) onFailed();
            return;
        }
        // Counts spends and not units: paying 50 coins raises the counter by 1.
        engine::PlayerPrefs::SetInt(Info(currency).spentPref,
                                    engine::PlayerPrefs::GetInt(Info(currency).spentPref, 0) + 1);
    }
    if (onSucceed) onSucceed();
}

bool CurrencyManager::Set(Currency currency, int amount, std::string_view operation) {
    if (CurrencyManager* store = _instance.Get(); store && store->_debugMode) {
        engine::Log::Info("CurrencyManager:{0}({1})", operation, amount);
    }
    return Apply(currency, amount, operation);
}

bool CurrencyManager::AddCoins(int amount) { return Add(COIN, amount, "Add"); }
bool CurrencyManager::AddCoins(int amount, std::string_view eventName) {
    // Analytics hears of the coins only after the balance was kept, so a failed add is not
    // reported.
    if (!AddCoins(amount)) return false;
    GameAnalytics::RewardCoins(amount, eventName);
    return true;
}
bool CurrencyManager::CheckCoins(int amount) { return Check(COIN, amount); }
void CurrencyManager::SpendCoins(int amount, std::function<void()> onSucceed, std::function<void()> onFailed) {
    Spend(COIN, amount, std::move(onSucceed), std::move(onFailed));
}
bool CurrencyManager::SetCoins(int amount) { return Set(COIN, amount, "SetCoins"); }

bool CurrencyManager::AddGems(int amount) { return Add(GEM, amount, "Add"); }
bool CurrencyManager::AddGems(int amount, std::string_view eventName) {
    if (!AddGems(amount)) return false;
    GameAnalytics::RewardGems(amount, eventName);
    return true;
}
bool CurrencyManager::CheckGems(int amount) { return Check(GEM, amount); }
void CurrencyManager::SpendGems(int amount, std::function<void()> onSucceed, std::function<void()> onFailed) {
    Spend(GEM, amount, std::move(onSucceed), std::move(onFailed));
}
bool CurrencyManager::SetGems(int amount) { return Set(GEM, amount, "SetGems"); }

// Zero and negative amounts count as done and change nothing, whereas the coin and gem versions
// pass any sign on to Add.
bool CurrencyManager::AddExtraCurrency(int amount) { return amount <= 0 || Add(EXTRA, amount, "Add"); }
bool CurrencyManager::CheckExtraCurrency(int amount) { return Check(EXTRA, amount); }
void CurrencyManager::SpendExtraCurrency(int amount, std::function<void()> onSucceed, std::function<void()> onFailed) {
    Spend(EXTRA, amount, std::move(onSucceed), std::move(onFailed));
}
bool CurrencyManager::SetExtraCurrency(int amount) { return Set(EXTRA, amount, "SetExtraCurrency"); }

bool CurrencyManager::AddCurrency(const CurrencyItem& item) {
    switch (item.type()) {
    case ItemType::Coin: return AddCoins(item.amount());
    case ItemType::Gem: return AddGems(item.amount());
    case ItemType::ExtraCurrency: return AddExtraCurrency(item.amount());
    // A kind without a balance here has nothing to add and counts as success, so
    // CurrencyItem::Obtain still raises its event.
    default: return true;
    }
}

bool CurrencyManager::AddCurrency(const CurrencyItem& item, std::string_view eventName) {
    // Uses the overload without an event name, so the report below is the only one made here for
    // this gain.
    if (!AddCurrency(item)) return false;
    if (item.type() == ItemType::Gem) GameAnalytics::RewardGems(item.amount(), eventName);
    if (item.type() == ItemType::Coin) GameAnalytics::RewardCoins(item.amount(), eventName);
    return true;
}

bool CurrencyManager::CheckCurrency(const CurrencyItem& item) {
    switch (item.type()) {
    case ItemType::Coin: return CheckCoins(item.amount());
    case ItemType::Gem: return CheckGems(item.amount());
    case ItemType::ExtraCurrency: return CheckExtraCurrency(item.amount());
    // Kinds such as real money have no balance to pay from, so the check fails.
    default: return false;
    }
}

namespace {
// The currency item an item stands for, unwrapping stored items; null when none.
ItemPtr Unwrapped(const Item& item) {
    ItemPtr current = item.Clone();
    // A stored item always yields a different class, so this ends.
    while (current && !dynamic_cast<CurrencyItem*>(current.get())) {
        auto* stored = dynamic_cast<SerializableItem*>(current.get());
        // Neither a currency nor a stored item, so there is nothing to pay with.
        if (!stored) return nullptr;
        current = stored->ToItem();
    }
    return current;
}
} // namespace

bool CurrencyManager::CheckCurrency(const Item& item) {
    ItemPtr currency = Unwrapped(item);
    // The static cast relies on Unwrapped returning a CurrencyItem or null; null means not
    // affordable.
    return currency && CheckCurrency(static_cast<const CurrencyItem&>(*currency));
}

void CurrencyManager::SpendCurrency(const CurrencyItem& item, std::function<void()> onSucceed,
                                    std::function<void()> onFailed) {
    switch (item.type()) {
    case ItemType::Coin: SpendCoins(item.amount(), std::move(onSucceed), std::move(onFailed)); break;
    case ItemType::Gem: SpendGems(item.amount(), std::move(onSucceed), std::move(onFailed)); break;
    case ItemType::ExtraCurrency: SpendExtraCurrency(item.amount(), std::move(onSucceed), std::move(onFailed)); break;
    default: break;
    }
}

void CurrencyManager::SpendCurrency(const Item& item, std::function<void()> onSucceed, std::function<void()> onFailed) {
    if (ItemPtr currency = Unwrapped(item)) {
        SpendCurrency(static_cast<const CurrencyItem&>(*currency), std::move(onSucceed), std::move(onFailed));
    }
}

int CurrencyManager::GetCurrency(ItemType type) {
    switch (type) {
    case ItemType::Coin: return coinCount();
    case ItemType::Gem: return gemCount();
    case ItemType::ExtraCurrency: return extraCurrencyCount();
    default: return 0;
    }
}

std::string CurrencyManager::GetCurrencyTypeString(const CurrencyItem& item) {
    // The fixed count 2 asks for a plural form, whatever amount the item holds.
    return LocalizeUtils::GetPlural(TermCategory::Shop, engine::EnumName(item.type()), 2);
}

// Reads the counter that Spend keeps, which is the number of coin spends.
int CurrencyManager::totalCoinsSpent() { return engine::PlayerPrefs::GetInt(PREFS_TOTAL_COIN_SPENT, 0); }
int CurrencyManager::totalGemsSpent() { return engine::PlayerPrefs::GetInt(PREFS_TOTAL_GEM_SPENT, 0); }
int CurrencyManager::totalExtraCurrencySpent() {
    return engine::PlayerPrefs::GetInt(PREFS_TOTAL_EXTRA_CURRENCY_SPENT, 0);
}

void CurrencyManager::Init() {
    CurrencyManager* store = _instance.Get();
    if (!store) {
        engine::Log::Error("CurrencyManager:Init - no currency store on the permanent objects");
        return;
    }
    // Runs each hook with the balances as they stand, without computing new ones; the results are
    // not used.
    store->OnCoinsChanged();
    store->OnGemsChanged();
    store->OnExtraCurrencyChanged();
}

// ---- game save ----

namespace {
std::string_view GameSaveKey(int currency) {
    static constexpr std::string_view keys[] = {CurrencyGameSaveManager::GS_COINS_COUNT,
                                                CurrencyGameSaveManager::GS_GEMS_COUNT,
                                                CurrencyGameSaveManager::GS_EXTRA_CURRENCY_COUNT};
    return keys[currency];
}
} // namespace

void CurrencyGameSaveManager::Awake() {
    CurrencyManager::Awake();
    // The base Awake has to run before this question is asked; a store that is not the instance
    // stops here and leaves the balances alone.
    if (!isInstance()) return;
    if (GameSave::isNew()) {
        balances() = {startCoins, startGems, startExtraCurrency};
        // Only the last of the three writes asks for a sync, so one request covers all the
        // starting balances.
        GameSave::SetInt(GS_COINS_COUNT, startCoins, SyncPolicy::NoSync);
        GameSave::SetInt(GS_GEMS_COUNT, startGems, SyncPolicy::NoSync);
        GameSave::SetInt(GS_EXTRA_CURRENCY_COUNT, startExtraCurrency, SyncPolicy::ForceSync);
    } else {
        Load();
    }
    // A save replaced later brings its own balances, so they are read again. The callback holds
    // this object, which is why OnDestroy releases the token.
    _saveUpdated = GameSaveSync::gameSaveUpdated.Subscribe([this] { Load(); });
}

void CurrencyGameSaveManager::OnDestroy() {
    _saveUpdated.Release();
    CurrencyManager::OnDestroy();
}

void CurrencyGameSaveManager::Load() {
    const int starts[] = {startCoins, startGems, startExtraCurrency};
    // A balance missing from the save starts at its configured value: with startCoins at 100 and
    // no coin entry, the balance becomes 100.
    for (int c = COIN; c <= EXTRA; ++c) balances()[c] = GameSave::GetInt(GameSaveKey(c), starts[c]);
}

// Saves the value already in balances() and passes on whether the save took it.
bool CurrencyGameSaveManager::Store(Currency currency) {
    return GameSave::SetInt(GameSaveKey(currency), balances()[currency], SyncPolicy::ForceSync);
}

// ---- preference store ----

namespace {
std::string_view PrefsKey(int currency) {
    static constexpr std::string_view keys[] = {CurrencyPlayerPrefsManager::PREFS_COINS_COUNT,
                                                CurrencyPlayerPrefsManager::PREFS_GEMS_COUNT,
                                                CurrencyPlayerPrefsManager::PREFS_CURRENCY_COUNT};
    return keys[currency];
}
} // namespace

void CurrencyPlayerPrefsManager::Awake() {
    CurrencyManager::Awake();
    if (!isInstance()) return;
    const int starts[] = {startCoins, startGems, startExtraCurrency};
    // The preferences need no first-run branch, as an absent key yields the start value.
    for (int c = COIN; c <= EXTRA; ++c) balances()[c] = engine::PlayerPrefs::GetInt(PrefsKey(c), starts[c]);
}

bool CurrencyPlayerPrefsManager::Store(Currency currency) {
    engine::PlayerPrefs::SetInt(PrefsKey(currency), balances()[currency]);
    return true;
}

} // namespace Tolvane
