#pragma once
// CurrencyManager: the three balances (coins, gems, extra currency) as
// process-wide state, how they are added, checked and spent, and their change
// events. One storage variant sits on the permanent objects; every change goes
// through it, so the balance is stored before its event goes out.
//
// Balances never wrap: adds saturate at the 32-bit limits. With no store on
// the permanent objects a change is logged and refused (false, or onFailed).
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/Singleton.h"

namespace Tolvane {

enum class ItemType : std::int32_t;
class Item;
class CurrencyItem;

class CurrencyManager : public PersistentSingleton<CurrencyManager> {
public:
    static constexpr std::string_view PREFS_TOTAL_COIN_SPENT = "TotalCoinsSpent";
    static constexpr std::string_view PREFS_TOTAL_GEM_SPENT = "TotalGemsSpent";
    static constexpr std::string_view PREFS_TOTAL_EXTRA_CURRENCY_SPENT = "TotalExtraCurrencySpent";

    int startCoins = 100;
    int startGems = 10;
    int startExtraCurrency = 0;
    bool _debugMode = false;

    static inline engine::Event<int> coinsChanged;
    static inline engine::Event<int> gemsChanged;
    static inline engine::Event<int> extraCurrencyChanged;
    static inline engine::Event<bool> uiToggled;

    static int coinCount() { return balances()[COIN]; }
    static int gemCount() { return balances()[GEM]; }
    static int extraCurrencyCount() { return balances()[EXTRA]; }

    // Each returns false (logged) when nothing changed because no store exists
    // or the store could not keep the new balance.
    static bool AddCoins(int amount);
    static bool AddCoins(int amount, std::string_view eventName);
    static bool CheckCoins(int amount);
    static void SpendCoins(int amount, std::function<void()> onSucceed = {}, std::function<void()> onFailed = {});
    static bool SetCoins(int amount);

    static bool AddGems(int amount);
    static bool AddGems(int amount, std::string_view eventName);
    static bool CheckGems(int amount);
    static void SpendGems(int amount, std::function<void()> onSucceed = {}, std::function<void()> onFailed = {});
    static bool SetGems(int amount);

    // Amounts of 0 or less are ignored (true, no change).
    static bool AddExtraCurrency(int amount);
    static bool CheckExtraCurrency(int amount);
    static void SpendExtraCurrency(int amount, std::function<void()> onSucceed = {},
                                   std::function<void()> onFailed = {});
    static bool SetExtraCurrency(int amount);

    static bool AddCurrency(const CurrencyItem& item);
    static bool AddCurrency(const CurrencyItem& item, std::string_view eventName);
    static bool CheckCurrency(const CurrencyItem& item);
    // Unwraps stored items until a currency item is found.
    static bool CheckCurrency(const Item& item);
    static void SpendCurrency(const CurrencyItem& item, std::function<void()> onSucceed,
                              std::function<void()> onFailed);
    static void SpendCurrency(const Item& item, std::function<void()> onSucceed, std::function<void()> onFailed);
    static int GetCurrency(ItemType type);
    static std::string GetCurrencyTypeString(const CurrencyItem& item);

    static int totalCoinsSpent();
    static int totalGemsSpent();
    static int totalExtraCurrencySpent();

    // Stores every balance and raises every change event.
    static void Init();
    static void ToggleUI(bool doShow) { uiToggled.Raise(doShow); }

    // Balances back to 0, as in a new process before the store exists (tests).
    static void ResetForTests() { balances() = {0, 0, 0}; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("startCoins", startCoins);
        v.Field("startGems", startGems);
        v.Field("startExtraCurrency", startExtraCurrency);
        v.Field("_debugMode", _debugMode);
    }

protected:
    enum Currency { COIN = 0, GEM = 1, EXTRA = 2 };

    // The variant keeps the balance, then the event goes out; false when it
    // could not keep it (the change is then undone and no event goes out).
    virtual bool OnCoinsChanged() { return Changed(COIN); }
    virtual bool OnGemsChanged() { return Changed(GEM); }
    virtual bool OnExtraCurrencyChanged() { return Changed(EXTRA); }
    bool Changed(Currency currency);

    static std::array<int, 3>& balances();

private:
    static bool Apply(Currency currency, int newBalance, std::string_view operation);
    static bool Add(Currency currency, int amount, std::string_view operation);
    static void Spend(Currency currency, int amount, std::function<void()> onSucceed, std::function<void()> onFailed);
    static bool Check(Currency currency, int amount);
    static bool Set(Currency currency, int amount, std::string_view operation);
};

// Keeps the balances in the game save under "coins", "gems" and
// "extraCurrency", each change written with ForceSync; reloads them (without
// events) when a server copy replaces the save.
class CurrencyGameSaveManager : public CurrencyManager {
public:
    static constexpr std::string_view GS_COINS_COUNT = "coins";
    static constexpr std::string_view GS_GEMS_COUNT = "gems";
    static constexpr std::string_view GS_EXTRA_CURRENCY_COUNT = "extraCurrency";

    void Load();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool OnCoinsChanged() override { return Store(COIN) && Changed(COIN); }
    bool OnGemsChanged() override { return Store(GEM) && Changed(GEM); }
    bool OnExtraCurrencyChanged() override { return Store(EXTRA) && Changed(EXTRA); }

private:
    bool Store(Currency currency);
    engine::EventToken _saveUpdated;
};

// Keeps the balances in the preference store under "CoinsCount", "GemsCount"
// and "ExtraCurrencyCount".
class CurrencyPlayerPrefsManager : public CurrencyManager {
public:
    static constexpr std::string_view PREFS_COINS_COUNT = "CoinsCount";
    static constexpr std::string_view PREFS_GEMS_COUNT = "GemsCount";
    static constexpr std::string_view PREFS_CURRENCY_COUNT = "ExtraCurrencyCount";

protected:
    void Awake() override;
    bool OnCoinsChanged() override { return Store(COIN) && Changed(COIN); }
    bool OnGemsChanged() override { return Store(GEM) && Changed(GEM); }
    bool OnExtraCurrencyChanged() override { return Store(EXTRA) && Changed(EXTRA); }

private:
    bool Store(Currency currency);
};

} // namespace Tolvane

// Callers of the game's global namespace use the currency store by its short name.
using Tolvane::CurrencyManager;
