#pragma once
// The facade over the four managers: reaches them by kind and republishes their
// events as global events that carry the kind.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "progression/equippables/BaseEquippableManager.h"

class EquippableManager {
public:
    using Listener = engine::Event<EquippableType, BaseEquippableData*>;
    using Predicate = std::function<bool(const BaseEquippableData&)>;

    static inline Listener equippableUnlocked;
    static inline Listener equippableLevelled;
    // Raised twice for every selection or trial change; listeners keep the last.
    static inline Listener selectedEquippableChanged;
    // Declared; the start and end of a trial reach listeners as selectedEquippableChanged.
    static inline Listener trialEquippableSet;

    // Creates the four managers (once per process).
    static void Init();

    template <class T> static BaseEquippableManager<T>* Get(EquippableType type) {
        EquippableManagerBase* base = GetBase(type);
        return base ? dynamic_cast<BaseEquippableManager<T>*>(base) : nullptr;
    }
    static EquippableManagerBase* GetBase(EquippableType type);

    static BaseEquippableData* GetActiveData(EquippableType type);
    static int GetActiveDataID(EquippableType type);
    static BaseEquippableData* GetSelectedData(EquippableType type);
    static std::optional<std::vector<BaseEquippableData*>> GetAllData(EquippableType type);
    static BaseEquippableData* GetRandomLockedData(EquippableType type);
    static BaseEquippableData* QueryDatabase(EquippableType type, const Predicate& predicate);
    static std::optional<std::vector<BaseEquippableData*>> QueryManyDatabase(EquippableType type,
                                                                            const Predicate& predicate);
    static int GetLootboxPrice(EquippableType type);
    // True when every record of the kind is owned: nothing is left to win.
    static bool CanRecieveLootbox(EquippableType type);

    static void OnEquippableUnlocked(EquippableType type, BaseEquippableData* data);
    static void OnEquippableLevelled(EquippableType type, BaseEquippableData* data);
    static void OnSelectedEquippableChanged(EquippableType type, BaseEquippableData* data);
    static void OnTrialEquippableSet(EquippableType type, BaseEquippableData* data);

    static void ResetForTests();

private:
    static inline std::map<EquippableType, std::unique_ptr<EquippableManagerBase>> _managers;
    static inline std::vector<engine::EventToken> _tokens;
};
