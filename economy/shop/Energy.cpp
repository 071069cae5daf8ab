/*
 * Holds the energy count in static state, loaded from the preference store on first use and grown
 * from the clock on demand, with no timer. Spending runs from ConsumeEnergy through CheckEnergy to
 * CheckRegenTime, so units that came due are credited before the balance is judged. After loading,
 * the count changes through IncrementEnergy, which raises the event and writes the count. Memory
 * keeps the end of the running interval and the store keeps its start, which lets Load credit time
 * spent away.
 */
#include "economy/shop/Energy.h"

#include <cmath>

#include "economy/CurrencyItem.h"
#include "economy/SerializableItem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/notifications/NotificationsManager.h"

ENGINE_REGISTER_TYPE(Tolvane::EnergySettings, "Tolvane.EnergySettings", engine::DataAsset)
ENGINE_ITEM_CLASS(Tolvane::EnergyItem, "Tolvane.EnergyItem")

namespace Tolvane {

namespace {
const EnergySettings& Settings() { return EnergySettings::current(); }

// Whole intervals in a span, for a span of any length.
long long Intervals(TimeSpan span, int seconds) {
    // Partial seconds are dropped before the division: 1500.9 s at 600 s per interval is 1500 /
    // 600 = 2.5, so 2 intervals.
    return static_cast<long long>(std::floor(std::floor(span.totalSeconds()) / seconds));
}
} // namespace

void EnergyManager::EnsureLoaded() {
    if (!_loaded) Load();
}

void EnergyManager::Load() {
    _loaded = true;
    _isUnlimited = engine::PlayerPrefs::GetInt(PREFS_IS_UNLIMITED_ENERGY, 0) == 1;
    if (_isUnlimited) {
        _energyCount = 0;
        return;
    }
    const int max = maxEnergy();
    const int starting = Settings().startingEnergies < 0 ? max : Settings().startingEnergies;
    _energyCount = engine::PlayerPrefs::GetInt(PREFS_ENERGY_COUNT, starting);
    if (_energyCount < max) {
        if (engine::PlayerPrefs::HasKey(PREFS_LAST_SAVED_DATE_TIME)) {
            // A start in the future (a clock set back) counts as now.
            const DateTime start = DateTimeUtils::GetPastPlayerPrefs(PREFS_LAST_SAVED_DATE_TIME);
            const long long n = Intervals(DateTimeUtils::Now() - start, regenSeconds());
            const long long grown = static_cast<long long>(_energyCount) + n;
            // With a maximum of 10 and 600 s intervals, 4 stored and 1500 s away give n = 2 and a
            // count of 6. The running interval began at start + 1200, so the next unit is due at
            // start + 1800, 300 s from now.
            if (grown < max) {
                _energyCount = static_cast<int>(grown);
                const DateTime intervalStart = start.AddSeconds(double(n) * regenSeconds());
                _regenDateTime = intervalStart.AddSeconds(regenSeconds());
                // The stored start moves on with the count; left where it was, the next load would
                // credit the same intervals again.
                WriteLastSavedDateTime(intervalStart);
            } else {
                _energyCount = max;
                engine::PlayerPrefs::DeleteKey(PREFS_LAST_SAVED_DATE_TIME);
            }
            WriteEnergy();
        } else {
            _energyCount = max;
        }
    }
    _notificationHook = NotificationsManager::scheduleNotificationsStarted.Subscribe([] { ScheduleNotification(); });
}

int EnergyManager::energyCount() {
    EnsureLoaded();
    return _energyCount;
}

bool EnergyManager::isUnlimitedEngergy() {
    EnsureLoaded();
    return _isUnlimited;
}

int EnergyManager::maxEnergy() { return Settings().maxEnergies + _maxEnergyIncrement; }

int EnergyManager::regenSeconds() {
    const int seconds = Settings().regenSeconds;
    if (seconds >= 1) return seconds;
    if (!_warnedRegenSeconds) {
        _warnedRegenSeconds = true;
        engine::Log::Warning("EnergyManager:regenSeconds - regenSeconds={0} is below 1; 1 is used", seconds);
    }
    return 1;
}

bool EnergyManager::ConsumeEnergy(int consumingEnergy) {
    // A negative amount would become a grant at IncrementEnergy(-consumingEnergy).
    if (consumingEnergy < 0) {
        engine::Log::Warning("EnergyManager:ConsumeEnergy - refused a negative amount={0}", consumingEnergy);
        return false;
    }
    if (isUnlimitedEngergy()) return true;
    if (!CheckEnergy(consumingEnergy)) return false;
    IncrementEnergy(-consumingEnergy);
    return true;
}

bool EnergyManager::CheckEnergy(int consumingEnergy) {
    if (isUnlimitedEngergy()) return true;
    CheckRegenTime();
    return _energyCount >= consumingEnergy;
}

// Applies a signed change without stopping at the maximum or at zero: grants may overfill, and
// ConsumeEnergy checks the balance before passing a negative amount. The 64-bit sum is clamped, so
// a huge grant cannot wrap around.
void EnergyManager::IncrementEnergy(int numEnergiesDiff) {
    EnsureLoaded();
    const int max = maxEnergy();
    const int old = _energyCount;
    const long long grown = static_cast<long long>(old) + numEnergiesDiff;
    _energyCount = static_cast<int>(std::clamp<long long>(grown, INT32_MIN, INT32_MAX));
    // Regeneration adds no more than the free room, so it is a grant that gets above the maximum
    // here and restarts the clock.
    if (numEnergiesDiff > 0 && _energyCount > max) ResetRegenDateTime();
    // The clock starts when energy is first spent from full.
    if (numEnergiesDiff < 0 && old >= max && _energyCount < max) ResetRegenDateTime();
    energyChangedEvent.Raise(_energyCount, max);
    WriteEnergy();
}

// Credits the intervals that have ended, then moves the due time on. Due 1300 s ago at 600 s per
// unit gives 1 + floor(1300 / 600) = 3 units, because reaching the due time already completes one.
void EnergyManager::CheckRegenTime() {
    EnsureLoaded();
    const DateTime now = DateTimeUtils::Now();
    if (!_regenDateTime) _regenDateTime = now.AddSeconds(regenSeconds());
    if (*_regenDateTime > now) return;
    const long long ended = 1 + Intervals(now - *_regenDateTime, regenSeconds());
    const int max = maxEnergy();
    // Zero room at or above the maximum leaves an overfilled count alone, and the smaller value
    // below cuts a long absence down before the cast.
    const long long room = _energyCount >= max ? 0 : static_cast<long long>(max) - _energyCount;
    IncrementEnergy(static_cast<int>(std::min(ended, room)));
    SetNextRegenDateTime();
}

void EnergyManager::ResetRegenDateTime() {
    const DateTime now = DateTimeUtils::Now();
    _regenDateTime = now.AddSeconds(regenSeconds());
    WriteLastSavedDateTime(now);
}

void EnergyManager::SetNextRegenDateTime() {
    const DateTime now = DateTimeUtils::Now();
    if (!_regenDateTime) _regenDateTime = now;
    // One jump over the ended intervals rather than a step per interval.
    if (*_regenDateTime < now) {
        // For a due time 1300 s ago, behind = 2 moves it 1200 s, still 100 s in the past, and the
        // extra step puts it 500 s ahead. Progress into the current interval is kept.
        const long long behind = Intervals(now - *_regenDateTime, regenSeconds());
        _regenDateTime = _regenDateTime->AddSeconds(double(behind) * regenSeconds());
        if (*_regenDateTime < now) _regenDateTime = _regenDateTime->AddSeconds(regenSeconds());
    }
    WriteLastSavedDateTime(_regenDateTime->AddSeconds(-regenSeconds()));
}

TimeSpan EnergyManager::regenTimeSpan() {
    EnsureLoaded();
    if (_energyCount >= maxEnergy()) return TimeSpan::Zero();
    CheckRegenTime();
    return *_regenDateTime - DateTimeUtils::Now();
}

void EnergyManager::SetUnlimitedEngergy() {
    EnsureLoaded();
    _isUnlimited = true;
    engine::PlayerPrefs::SetInt(PREFS_IS_UNLIMITED_ENERGY, 1);
}

void EnergyManager::SetMaxEnergyIncrement(int inc) {
    // Set before the event call, because energyCount() may trigger the first load, and Load caps
    // growth with maxEnergy(). The increment itself is not stored here.
    _maxEnergyIncrement = inc;
    OnEnergyChanged();
}

void EnergyManager::OnEnergyChanged() { energyChangedEvent.Raise(energyCount(), maxEnergy()); }

void EnergyManager::WriteEnergy() { engine::PlayerPrefs::SetInt(PREFS_ENERGY_COUNT, _energyCount); }

void EnergyManager::WriteLastSavedDateTime(DateTime date) {
    DateTimeUtils::SetPlayerPrefs(PREFS_LAST_SAVED_DATE_TIME, date);
}

void EnergyManager::ScheduleNotification() {
    // The unlimited check comes first because it also loads the state that the count comparison
    // reads.
    if (isUnlimitedEngergy() || _energyCount >= maxEnergy()) return;
    if (!_regenDateTime) CheckRegenTime();
    const double toNext = std::floor((*_regenDateTime - DateTimeUtils::Now()).totalSeconds());
    // Time until full: at 7 of 10, with 120 s to the next unit and 600 s intervals, 120 + 2 * 600
    // = 1320 s, which is scheduled. At 9 of 10 with 500 s left, it is too near.
    const double seconds = toNext + double(maxEnergy() - _energyCount - 1) * regenSeconds();
    if (seconds > MIN_NOTIFICATION_SECONDS)
        NotificationsManager::ScheduleLocalNotification(Settings().notifivationText, static_cast<int>(seconds));
}

// Clears memory only; the stored preferences remain, and the next load reads them.
void EnergyManager::ResetForTests() {
    _loaded = false;
    _energyCount = 0;
    _isUnlimited = false;
    _maxEnergyIncrement = 0;
    _regenDateTime.reset();
    _warnedRegenSeconds = false;
    _notificationHook.Release();
}

// --- item -------------------------------------------------------------------------------

std::string EnergyItem::ToString() const { return engine::Format("[EnergyItem: amount={0}]", amount()); }

bool EnergyItem::Obtain() {
    EnergyManager::AddEnergy(amount());
    return true;
}

// --- energy shop ------------------------------------------------------------------------

EnergyShopManager::Shop& EnergyShopManager::shop() {
    static std::optional<Shop> built;
    if (_rebuild || !built) {
        _rebuild = false;
        // Records and items are replaced together, since each item is built over a raw pointer to
        // a record. Pointers from an earlier list are invalid after this.
        built.emplace();
        const EnergySettings& s = Settings();
        // Id 0: the video record's daily claim keys end in "0".
        built->records.push_back(std::make_unique<ShopData>(
            "VideoRewardEnergy", SerializableItem(ItemType::Energy, s.videoAdEnergiesAmount).ToItem(),
            CurrencyItem(ItemType::RewardedVideo, 1)));
        built->records.push_back(
            std::make_unique<ShopData>(std::make_unique<SerializableItem>(ItemType::Energy, s.buyEnergiesAmount),
                                       CurrencyItem(ItemType::Gem, s.buyEnergiesGems)));
        built->records.push_back(
            std::make_unique<ShopData>(std::make_unique<SerializableItem>(ItemType::Energy, s.maxEnergies),
                                       CurrencyItem(ItemType::Gem, s.fullEnergiesGems)));
        for (const auto& r : built->records) built->items.emplace_back(r.get());
    }
    return *built;
}

const std::vector<ShopItem>& EnergyShopManager::energyShopItemList() { return shop().items; }

void EnergyShopManager::ToggleUI(bool doShow) {
    std::vector<const Item*> items;
    for (const ShopItem& item : energyShopItemList()) items.push_back(&item);
    // Listeners get pointers into the cached list, in a vector that lives only until Raise
    // returns.
    uiToggled.Raise(doShow, items);
}

void EnergyShopManager::ResetForTests() { _rebuild = true; }

} // namespace Tolvane
