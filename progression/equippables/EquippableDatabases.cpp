/*
 * Looks up and draws equippable records, with one set of static functions for each record type.
 * Every lookup starts from All(), which fetches the current list from the data-asset registry, so
 * nothing here keeps its own copy. Reading a database sets the total that hasOwnedAll compares
 * against and subscribes to save replacement, which clears the ownership cached in each record.
 */
#include "progression/equippables/EquippableDatabases.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "foundation/singletons/TypeNames.h"
#include "services/save/GameSaveSync.h"

namespace Tolvane {
QUILLRUN_DATABASE(CharacterDatabase, "CharacterDatabase");
QUILLRUN_DATABASE(PetDatabase, "PetDatabase");
QUILLRUN_DATABASE(InkPetDatabase, "InkPetDatabase");
QUILLRUN_DATABASE(MountDatabase, "MountDatabase");
} // namespace Tolvane

namespace {

template <class T> T* Draw(const std::vector<T*>& from, std::string_view what) {
    if (from.empty()) {
        engine::Log::Warning("[{0}] : {1} - no record to draw from.", Tolvane::ShortTypeName<T>(), what);
        return nullptr;
    }
    // The result is used directly as an index, so the range must exclude its upper bound: 3
    // records need 0, 1 or 2.
    return from[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

} // namespace

template <class T> void BaseEquippableDatabase<T>::PostDatabaseRead() {
    totalCount = static_cast<int>(this->GetAll().size());
    // The callback captures this database, and the token is kept as a member so that the
    // subscription belongs to it.
    _saveReplaced = Tolvane::GameSaveSync::gameSaveUpdated.Subscribe([this] {
        for (T* r : this->GetAll()) EquippableOwnership::ForgetCache(*r);
    });
}

template <class T> std::vector<T*> BaseEquippableDatabase<T>::All() {
    // A type without registered data gives an empty list, so callers loop over nothing instead of
    // testing for it.
    return Tolvane::SODatabaseManager::GetDatas<T>().value_or(std::vector<T*>{});
}

template <class T> T* BaseEquippableDatabase<T>::GetData(int id) {
    for (T* r : All()) {
        if (r->id == id) return r;
    }
    engine::Log::Warning("[{0}] : GetData - id = '{1}' not found.", Tolvane::ShortTypeName<T>(), id);
    return nullptr;
}

template <class T> T* BaseEquippableDatabase<T>::GetData(std::string_view name) {
    for (T* r : All()) {
        if (r->displayName == name) return r;
    }
    engine::Log::Warning("[{0}] : GetData - name = '{1}' not found.", Tolvane::ShortTypeName<T>(), name);
    return nullptr;
}

template <class T> T* BaseEquippableDatabase<T>::GetRandomData() { return Draw(All(), "GetRandomData"); }

template <class T> T* BaseEquippableDatabase<T>::GetRandomLocked() {
    std::vector<T*> locked;
    for (T* r : All()) {
        // Ownership is asked afresh on each draw, so a record unlocked a moment ago can no longer
        // come up.
        if (!r->isOwned()) locked.push_back(r);
    }
    return Draw(locked, "GetRandomLocked");
}

template <class T> T* BaseEquippableDatabase<T>::GetRandomUnlocked() {
    std::vector<T*> owned;
    for (T* r : All()) {
        if (r->isOwned()) owned.push_back(r);
    }
    return Draw(owned, "GetRandomUnlocked");
}

// The member templates are defined in this source file, so other files can link only to the types
// instantiated here. A new kind needs its own line.
template class BaseEquippableDatabase<CharacterData>;
template class BaseEquippableDatabase<PetData>;
template class BaseEquippableDatabase<InkPetData>;
template class BaseEquippableDatabase<MountData>;
