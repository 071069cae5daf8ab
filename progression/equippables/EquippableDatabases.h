#pragma once
// The four read-only databases of equippable records, one per kind, found by record
// type through the data-asset registry. Lookups are static, one set per kind.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "progression/equippables/EquippableRecords.h"

template <class T> class BaseEquippableDatabase : public Tolvane::SODatabase<T> {
public:
    static inline int totalCount = 0;

    // Counts the records; from now on a replaced game save (a server copy) makes every
    // record read its ownership afresh.
    void PostDatabaseRead() override;

    // The record with that id, or null with a warning.
    static T* GetData(int id);
    // The first record, in table order, whose displayName is exactly name; or null with a warning.
    static T* GetData(std::string_view name);
    static std::vector<T*> All();
    // Uniform draws over all records, the ones not owned and the owned ones; an empty
    // set gives null with a warning.
    static T* GetRandomData();
    static T* GetRandomLocked();
    static T* GetRandomUnlocked();

private:
    engine::EventToken _saveReplaced;
};

namespace Tolvane {
class CharacterDatabase : public BaseEquippableDatabase<CharacterData> {};
class PetDatabase : public BaseEquippableDatabase<PetData> {};
class InkPetDatabase : public BaseEquippableDatabase<InkPetData> {};
class MountDatabase : public BaseEquippableDatabase<MountData> {};
} // namespace Tolvane
