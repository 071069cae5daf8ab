#pragma once
// Energy: a play allowance that regenerates one unit per interval up to a
// maximum, also while the game is closed. EnergyManager keeps the count, the
// unlimited flag and the start of the running interval in the preference
// store; EnergyItem grants energy; EnergyShopManager holds the three energy
// shop records built in code.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/Item.h"
#include "economy/shop/ShopData.h"
#include "engine/core/Event.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"

namespace Tolvane {

class EnergySettings : public ScriptableObjectSingleton<EnergySettings> {
public:
    int maxEnergies = 10;
    // Negative: a new player starts full.
    int startingEnergies = -1;
    int regenSeconds = 600;
    std::string notifivationText = "Energy refilled, come back for battles!";
    int buyEnergiesAmount = 6;
    int buyEnergiesGems = 4;
    int fullEnergiesGems = 6;
    int videoAdEnergiesAmount = 2;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("maxEnergies", maxEnergies);
        v.Field("startingEnergies", startingEnergies);
        v.Field("regenSeconds", regenSeconds);
        v.Field("notifivationText", notifivationText);
        v.Field("buyEnergiesAmount", buyEnergiesAmount);
        v.Field("buyEnergiesGems", buyEnergiesGems);
        v.Field("fullEnergiesGems", fullEnergiesGems);
        v.Field("videoAdEnergiesAmount", videoAdEnergiesAmount);
    }
};

class EnergyManager {
public:
    static constexpr std::string_view PREFS_ENERGY_COUNT = "EnergyCount";
    static constexpr std::string_view PREFS_LAST_SAVED_DATE_TIME = "EnergyLastSavedDateTime";
    static constexpr std::string_view PREFS_IS_UNLIMITED_ENERGY = "EnergyUnlimited";
    // The refill notice is worth scheduling only this far ahead.
    static constexpr int MIN_NOTIFICATION_SECONDS = 600;

    static inline engine::Event<int, int> energyChangedEvent;
    static inline engine::Event<bool> energyInfoToggledEvent;

    static int energyCount();
    static bool isUnlimitedEngergy();
    static int maxEnergy();
    // The setting, read as at least 1 (the interval arithmetic divides by it).
    static int regenSeconds();

    static void AddEnergy(int numEnergiesDiff) { IncrementEnergy(numEnergiesDiff); }
    // False (and no change) when there is not enough, or for a negative amount.
    static bool ConsumeEnergy(int consumingEnergy);
    static bool CheckEnergy(int consumingEnergy);
    static void IncrementEnergy(int numEnergiesDiff);
    static void CheckRegenTime();
    static void ResetRegenDateTime();
    static void SetNextRegenDateTime();
    // Time to the next energy while below the maximum; zero otherwise.
    static TimeSpan regenTimeSpan();
    static void SetUnlimitedEngergy();
    static void SetMaxEnergyIncrement(int inc);
    static void OnEnergyChanged();
    static void ShowInfoPanel() { energyInfoToggledEvent.Raise(true); }
    static void ToggleInfoPanel(bool doShow) { energyInfoToggledEvent.Raise(doShow); }
    static void WriteEnergy();
    static void WriteLastSavedDateTime(DateTime date);
    static void ScheduleNotification();

    // A new process: the state is loaded again on next use (tests).
    static void ResetForTests();

private:
    static void EnsureLoaded();
    static void Load();

    static inline bool _loaded = false;
    static inline int _energyCount = 0;
    static inline bool _isUnlimited = false;
    static inline int _maxEnergyIncrement = 0;
    static inline std::optional<DateTime> _regenDateTime;
    static inline bool _warnedRegenSeconds = false;
    static inline engine::EventToken _notificationHook;
};

class EnergyItem : public ItemOf<EnergyItem> {
public:
    EnergyItem() = default;
    explicit EnergyItem(int amount) { this->amount(amount); }
    std::string ToString() const override;
    std::string iconSprite() const override { return "Sprites/Shop/Energy"; }
    bool isObtainable() const override { return true; }
    bool Obtain() override;
    bool Obtain(std::string_view) override { return Obtain(); }
};

class EnergyShopManager {
public:
    static inline engine::Event<bool, const std::vector<const Item*>&> uiToggled;

    static void ToggleUI(bool doShow);
    // The video refill, the gem refill and the full refill, built on first use.
    static const std::vector<ShopItem>& energyShopItemList();
    static void ResetForTests();

private:
    struct Shop {
        std::vector<std::unique_ptr<ShopData>> records;
        std::vector<ShopItem> items;
    };
    static Shop& shop();
    static inline bool _rebuild = false;
};

} // namespace Tolvane
