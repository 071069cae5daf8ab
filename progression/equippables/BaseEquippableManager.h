/*
 * Keeps the selection, trial, new marks and events for one record kind, with the records
 * themselves read from that kind's database. An id of -1 means "none" for the trial and "not read
 * yet" for the cached selection, so no record may use it. A running trial overrides the selection
 * in the active getters without touching the stored preference. Selection and new marks are
 * written to preferences as they change, while ownership is asked of each record.
 */
#pragma once
// The manager of one record kind: the selected record (a preference), the record on a
// one-run trial (memory only), the owned records still marked new (a preference), the
// owned counts and the lootbox price, and the kind's unlock, level and selection events.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/singletons/TypeNames.h"
#include "progression/equippables/EquippableDatabases.h"
#include "services/prefs/PlayerPrefsX.h"

// What the facade keeps of every manager, whatever its kind.
class EquippableManagerBase {
public:
    // EquippableManager holds the managers by this base type and deletes them through it, which
    // needs a virtual destructor.
    virtual ~EquippableManagerBase() = default;
    virtual EquippableType type() const = 0;
    virtual BaseEquippableData* activeRecord() const = 0;
    virtual BaseEquippableData* selectedRecord() const = 0;
    virtual int activeId() const = 0;
    // The active record's asset name, "" without one (analytics).
    virtual std::string activeDataName() const = 0;
    virtual std::vector<BaseEquippableData*> records() const = 0;
    // Null when no record is left to win.
    virtual BaseEquippableData* randomLocked() const = 0;
    virtual bool hasOwnedAll() const = 0;
    virtual int lootboxCost() const = 0;
};

template <class T> class BaseEquippableManager : public EquippableManagerBase {
public:
    // The Mark methods below raise the first two events and selection raises the third;
    // EquippableManager subscribes to all three and passes them on with the kind added.
    engine::Event<T*> dataUnlocked;
    engine::Event<T*> dataLevelledUp;
    engine::Event<T*> selectedDataChange;

    int currentTrialDataID = -1;

    BaseEquippableManager() : _newData(Tolvane::PlayerPrefsX::GetIntArray(PREFS_NEW_DATA())) {}

    static constexpr int DEFAULT_ID = 0;
    // "new_{0}s" and "current_{0}_id" with the record class's name in lower case.
    static std::string PREFS_NEW_DATA() { return "new_" + LowerName() + "s"; }
    // For CharacterData this gives "current_characterdata_id". A change to the class's short name
    // moves both keys, and values stored under the old ones are then no longer read.
    static std::string PREFS_CURRENT_DATA_ID() { return "current_" + LowerName() + "_id"; }

    EquippableType type() const override { return T::KIND; }

    std::vector<T*> datas() const { return BaseEquippableDatabase<T>::All(); }

    int selectedDataID() const {
        // The preference is read once and served from the cache afterwards, so writing the key
        // directly, past the setter, goes unnoticed.
        if (_currentDataId == -1) _currentDataId = engine::PlayerPrefs::GetInt(PREFS_CURRENT_DATA_ID(), DEFAULT_ID);
        return _currentDataId;
    }
    // Neither checks that the id has a record nor raises selectedDataChange; SetSelected does
    // both.
    void selectedDataID(int id) {
        _currentDataId = id;
        engine::PlayerPrefs::SetInt(PREFS_CURRENT_DATA_ID(), id);
    }
    // The selected record; a stored id with no record falls back to the default record.
    T* selectedData() const {
        const int id = selectedDataID();
        if (T* found = Find(id)) return found;
        engine::Log::Warning("[{0}] - selected id {1} has no record, using {2}", Tolvane::ShortTypeName<T>(), id,
                             DEFAULT_ID);
        // Corrects the cache alone. The preference keeps the id that was not found, so a new
        // manager tries it again. The result is still null when the default record is missing too.
        _currentDataId = DEFAULT_ID;
        return Find(DEFAULT_ID);
    }
    void selectedData(T* record) { selectedDataID(record ? record->id : DEFAULT_ID); }

    bool isTrialling() const { return currentTrialDataID != -1; }
    T* currentTrialData() const { return isTrialling() ? Find(currentTrialDataID) : nullptr; }
    void currentTrialData(T* record) { currentTrialDataID = record ? record->id : -1; }
    int activeDataID() const { return isTrialling() ? currentTrialDataID : selectedDataID(); }
    // Can be null, so callers and subscribers of selectedDataChange have to allow for it.
    T* activeData() const { return isTrialling() ? currentTrialData() : selectedData(); }
    std::string activeDataName() const override {
        const T* record = activeData();
        return record ? record->name : std::string();
    }

    int ownedCount() const {
        int n = 0;
        for (const T* r : datas()) n += r->isOwned() ? 1 : 0;
        return n;
    }
    // Owned records beyond the free ones: 5 owned with 2 free in the table gives 3. The
    // subtraction relies on free records reporting themselves as owned.
    int unlockedCount() const {
        int free = 0;
        for (const T* r : datas()) free += r->isDefault() ? 1 : 0;
        return ownedCount() - free;
    }
    // totalCount is 0 until the database has been read, and 0 >= 0 holds, so an unread or empty
    // kind counts as fully owned.
    bool hasOwnedAll() const override { return ownedCount() >= BaseEquippableDatabase<T>::totalCount; }

    bool hasNewData() const { return !_newData.empty(); }
    bool IsNewData(int id) const { return std::find(_newData.begin(), _newData.end(), id) != _newData.end(); }
    const std::vector<int>& newData() const { return _newData; }
    // Adds without looking for the id first, and RemoveNewData erases one entry per call, so an id
    // added twice needs two removals.
    void AddNewData(int id) {
        _newData.push_back(id);
        SetNewData();
    }
    void RemoveNewData(int id) {
        const auto it = std::find(_newData.begin(), _newData.end(), id);
        if (it == _newData.end()) return;
        _newData.erase(it);
        SetNewData();
    }
    void SetNewData() {
        // An empty list is stored as no key at all rather than as an empty array.
        if (_newData.empty()) {
            engine::PlayerPrefs::DeleteKey(PREFS_NEW_DATA());
        } else {
            Tolvane::PlayerPrefsX::SetIntArray(PREFS_NEW_DATA(), _newData);
        }
    }

    // Passes the request to the record and raises nothing itself; dataUnlocked goes out through
    // MarkDataUnlocked. The result tells whether there was a record, not whether it was still
    // locked before.
    static bool Unlock(T* data) {
        if (!data) {
            engine::Log::Error("[BaseEquippableManager] - Unlock : data == null");
            return false;
        }
        data->Unlock();
        return true;
    }
    bool LevelUp(T* data) {
        if (!data) {
            engine::Log::Error("[BaseEquippableManager] - LevelUp : data == null");
            return false;
        }
        data->LevelUp();
        return true;
    }
    void MarkDataUnlocked(T* data) { dataUnlocked.Raise(data); }
    void MarkDataLevelled(T* data) { dataLevelledUp.Raise(data); }

    // Selects (or, for a trial, lends) a record; raises selectedDataChange twice: first
    // with the selected record as the trial ends, then with the record now active.
    void SetSelected(int id, bool isTrial) {
        // Looked up before anything changes, so an unknown id leaves the current trial and
        // selection as they were.
        T* record = BaseEquippableDatabase<T>::GetData(id);
        if (!record) {
            engine::Log::Error("[DataManager] - Set Selected : data == null.");
            return;
        }
        // With record 0 selected and record 5 on trial, SetSelected(3, false) raises the event
        // with record 0 here and with record 3 at the end. Subscribers should treat the last call
        // as the result.
        ClearCurrentTrial();
        if (isTrial) {
            currentTrialData(record);
        } else {
            selectedData(record);
            // A trial does not clear the new mark; only a real selection does.
            RemoveNewData(record->id);
        }
        selectedDataChange.Raise(activeData());
    }
    void ClearCurrentTrial() {
        currentTrialData(nullptr);
        selectedDataChange.Raise(activeData());
    }
    // Raises no event and leaves a running trial in place, so the active record may stay the same.
    void ResetSelected() { selectedDataID(DEFAULT_ID); }

    // EquippableManagerBase
    BaseEquippableData* activeRecord() const override { return activeData(); }
    BaseEquippableData* selectedRecord() const override { return selectedData(); }
    int activeId() const override { return activeDataID(); }
    std::vector<BaseEquippableData*> records() const override {
        std::vector<BaseEquippableData*> out;
        // Copied one by one because a vector of T* does not convert to a vector of base pointers.
        for (T* r : datas()) out.push_back(r);
        return out;
    }
    BaseEquippableData* randomLocked() const override { return BaseEquippableDatabase<T>::GetRandomLocked(); }

private:
    static std::string LowerName() {
        std::string n = Tolvane::ShortTypeName<T>();
        // The cast to unsigned char matters: std::tolower is undefined for negative char values.
        for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return n;
    }
    // The record of an id, without the database's warning.
    static T* Find(int id) {
        for (T* r : BaseEquippableDatabase<T>::All()) {
            if (r->id == id) return r;
        }
        return nullptr;
    }

    std::vector<int> _newData;
    // Mutable because the const getters fill it on first read and correct it when the id has no
    // record.
    mutable int _currentDataId = -1;
};

// Each kind adds its lootbox price and typed access to the one manager EquippableManager holds for
// it. Use instance() rather than constructing another, whose cached selection and new marks would
// drift apart from the shared one.
class CharacterManager : public BaseEquippableManager<CharacterData> {
public:
    int lootboxCost() const override;
    static CharacterManager* instance();
};
class PetManager : public BaseEquippableManager<PetData> {
public:
    int lootboxCost() const override;
    static PetManager* instance();
};
class InkPetManager : public BaseEquippableManager<InkPetData> {
public:
    int lootboxCost() const override;
    static InkPetManager* instance();
};
class MountManager : public BaseEquippableManager<MountData> {
public:
    int lootboxCost() const override;
    static MountManager* instance();
};
