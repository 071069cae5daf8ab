/*
 * Runs one-run trials of equippables on static state: a map from kind to runs left, where an entry
 * means that kind is on trial. ShowTrialPanel hands the play press to a listening panel,
 * GetTriallableEquippable draws the record to offer and TrialEquippable enters it in the map. Each
 * completed run then counts the entries down and puts the kind's selected record back when one
 * runs out.
 */
#include "progression/trials/EquippableTrialManager.h"

#include <vector>

#include "engine/data/TypeRegistry.h"
#include "foundation/random/RandomUtils.h"
#include "progression/equippables/EquippableManager.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(TrialEquippableForcer, "TrialEquippableForcer", engine::Script)

void EquippableTrialManager::Init() {
    // Several entry points call Init, so only the first may clear the map; a later one would wipe
    // running trials.
    if (_initialized) return;
    _initialized = true;
    _trialDurations.clear();
    _startedToken = Tolvane::GameManager::gameStarted.Subscribe([] { OnGameStarted(); });
    _completedToken = Tolvane::GameManager::gameCompleted.Subscribe([] { OnGameCompleted(); });
}

void EquippableTrialManager::ShowTrialPanel(Completion onComplete) {
    Init();
    if (uiEnabledEvent.HasSubscribers()) {
        uiEnabledEvent.Raise(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

BaseEquippableData* EquippableTrialManager::GetTriallableEquippable() {
    Init();
    std::vector<EquippableType> kinds;
    for (EquippableType type : EQUIPPABLE_TYPES) {
        if (!_trialDurations.count(type)) kinds.push_back(type);
    }
    // The kind is drawn before its records, so null can come back while another kind still has a
    // candidate.
    if (kinds.empty()) return nullptr;
    return GetTriallableEquippable(Tolvane::RandomUtils::GetRandom(kinds));
}

BaseEquippableData* EquippableTrialManager::GetTriallableEquippable(EquippableType type) {
    const BaseEquippableData* selected = EquippableManager::GetSelectedData(type);
    if (!selected) return nullptr;
    const Rank floor = selected->rank;
    // With a selected record of rank 2, unowned records of rank 2 and up qualify.
    const auto candidates = EquippableManager::QueryManyDatabase(
        type, [floor](const BaseEquippableData& r) { return r.rank >= floor && !r.isOwned(); });
    if (!candidates || candidates->empty()) return nullptr;
    return Tolvane::RandomUtils::GetRandom(*candidates);
}

void EquippableTrialManager::TrialEquippable(BaseEquippableData* record) {
    Init();
    if (!record) return;
    // Sets the count rather than adding, so lending twice still gives one run.
    _trialDurations[record->type()] = 1;
    record->SetTrial();
}

int EquippableTrialManager::TrialRunsLeft(EquippableType type) {
    // Looks up with find because operator[] would insert the kind and so mark it as on trial.
    const auto it = _trialDurations.find(type);
    return it == _trialDurations.end() ? 0 : it->second;
}

void EquippableTrialManager::OnGameCompleted() {
    // Walks a copy, since erasing from the live map would invalidate the loop's iterator. A count
    // of 1 is erased, a count of 3 becomes 2.
    const std::map<EquippableType, int> copy = _trialDurations;
    for (const auto& [type, runs] : copy) {
        if (runs - 1 >= 1) {
            _trialDurations[type] = runs - 1;
            continue;
        }
        _trialDurations.erase(type);
        if (BaseEquippableData* selected = EquippableManager::GetSelectedData(type)) selected->SetSelected();
    }
}

void EquippableTrialManager::ResetForTests() {
    _initialized = false;
    _trialDurations.clear();
    _startedToken = {};
    _completedToken = {};
}

void TrialEquippableForcer::OnEnable() {
    _token = Tolvane::GameManager::gameStarted.Subscribe([] {
        if (MountManager* mounts = MountManager::instance(); mounts && mounts->isTrialling() && doBike) doBike();
    });
}

void TrialEquippableForcer::OnDisable() { _token = {}; }
