/*
 * Implements the saved state and actions that the four record kinds share, then the abilities each
 * kind can create. Ownership and levels are read from and written to GameSave under the keys of
 * Self, with ownership also cached in the record. Actions go through the kind's manager, fetched
 * from EquippableManager at each use; a missing manager turns selection and trial into no-ops,
 * while Unlock still saves ownership.
 */
#include "progression/equippables/EquippableRecords.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "progression/abilities/AbilityKinds.h"
#include "progression/achievements/AchievementManager.h"
#include "progression/equippables/EquippableManager.h"
#include "services/save/GameSave.h"

ENGINE_REGISTER_TYPE(CharacterData, "CharacterData", BaseEquippableData)
ENGINE_REGISTER_TYPE(PetData, "PetData", BaseEquippableData)
ENGINE_REGISTER_TYPE(InkPetData, "InkPetData", BaseEquippableData)
ENGINE_REGISTER_TYPE(MountData, "MountData", BaseEquippableData)

using namespace Quillrun::Abilities;
using Tolvane::GameSave;
using Tolvane::SyncPolicy;

template <class Self, EquippableType TYPE>
BaseEquippableManager<Self>* EquippableDataOf<Self, TYPE>::manager() {
    // Null when the kind has no manager, or when its manager holds another record type than Self,
    // so callers have to check.
    return EquippableManager::Get<Self>(TYPE);
}

template <class Self, EquippableType TYPE> bool EquippableDataOf<Self, TYPE>::isSelected() const {
    const BaseEquippableManager<Self>* m = manager();
    // Compares addresses, not ids: a copy of the selected record counts as not selected.
    return m && m->selectedData() == static_cast<const Self*>(this);
}

template <class Self, EquippableType TYPE> bool EquippableDataOf<Self, TYPE>::isOwned() const {
    // The save is read once per record; after that the cached value is returned, a cached false
    // included. The default record is owned without being in the saved list.
    if (!_isOwned) {
        if (isDefault()) {
            _isOwned = true;
        } else {
            const std::vector<int> owned = GameSave::GetIntList(Self::GS_OWNED);
            _isOwned = std::find(owned.begin(), owned.end(), id) != owned.end();
        }
    }
    return *_isOwned;
}

template <class Self, EquippableType TYPE> void EquippableDataOf<Self, TYPE>::isOwned(bool value) {
    if (value) {
        GameSave::AddIntList(Self::GS_OWNED, id, SyncPolicy::ForceSync);
    } else {
        GameSave::RemoveIntList(Self::GS_OWNED, id, SyncPolicy::ForceSync);
    }
    // Keeps the cache in step with the save; without this an earlier cached false would survive an
    // unlock.
    _isOwned = value;
}

template <class Self, EquippableType TYPE> bool EquippableDataOf<Self, TYPE>::isNew() const {
    const BaseEquippableManager<Self>* m = manager();
    return isOwned() && m && m->IsNewData(id);
}

template <class Self, EquippableType TYPE> int EquippableDataOf<Self, TYPE>::currentLevel() const {
    const std::map<int, int> levels = GameSave::GetIntDictionary(Self::GS_LEVELS);
    const auto it = levels.find(id);
    const int stored = it == levels.end() ? 0 : it->second;
    auto& self = const_cast<EquippableDataOf&>(*this);
    // A record with no entry is at level 0. The stored level is limited on reading: with a maximum
    // of 5, a stored 7 comes back as 5. std::clamp needs the maximum to be at least 0.
    return std::clamp(stored, 0, self.GetMaxAbilityLevel());
}

template <class Self, EquippableType TYPE> void EquippableDataOf<Self, TYPE>::currentLevel(int value) {
    // The value is stored as given; the limit is applied by the getter.
    GameSave::SetIntDictionary(Self::GS_LEVELS, id, value, SyncPolicy::ForceSync);
}

template <class Self, EquippableType TYPE> void EquippableDataOf<Self, TYPE>::Unlock() {
    // Comes first, so the record already counts as owned when the manager is told, and stays saved
    // when there is no manager.
    isOwned(true);
    BaseEquippableManager<Self>* m = manager();
    if (!m) return;
    // A default record is neither marked as new nor reported as an achievement, but it is still
    // announced as unlocked.
    if (!isDefault()) {
        m->AddNewData(id);
        Tolvane::AchievementManager::Report(Self::ACHIEVEMENT, m->ownedCount());
    }
    m->MarkDataUnlocked(static_cast<Self*>(this));
}

template <class Self, EquippableType TYPE> void EquippableDataOf<Self, TYPE>::LevelUp() {
    BaseEquippableData::LevelUp();
    if (BaseEquippableManager<Self>* m = manager()) m->MarkDataLevelled(static_cast<Self*>(this));
}

template <class Self, EquippableType TYPE> void EquippableDataOf<Self, TYPE>::SetSelected() {
    // Only an owned record can be selected; SetTrial skips this check, which lets a locked one be
    // tried.
    if (!isOwned()) return;
    if (BaseEquippableManager<Self>* m = manager()) m->SetSelected(id, false);
}

template <class Self, EquippableType TYPE> void EquippableDataOf<Self, TYPE>::SetTrial() {
    if (BaseEquippableManager<Self>* m = manager()) m->SetSelected(id, true);
}

// The member definitions above live in this source file, so each kind has to be instantiated here
// for other files to link; a further kind needs its own line.
template class EquippableDataOf<CharacterData, EquippableType::Character>;
template class EquippableDataOf<PetData, EquippableType::Pet>;
template class EquippableDataOf<InkPetData, EquippableType::Ink>;
template class EquippableDataOf<MountData, EquippableType::Mount>;

// --- the kinds' abilities -----------------------------------------------------

BaseEquippableData::AbilityPtr CharacterData::CreateAbilityInstance(Ability ability) {
    // An ability that the record's flag doesn't grant gives null, the same as one that has no case
    // here.
    switch (ability) {
    case Ability::SlopeClimbingBonus: return slopeClimbing ? std::make_shared<SlopeClimbAbility>() : nullptr;
    case Ability::FatBoost: return fatBoost ? std::make_shared<FatBoostAbility>() : nullptr;
    case Ability::MagnetBoost: return magnetBoost ? std::make_shared<MagnetBoostAbility>() : nullptr;
    case Ability::DashBoost: return dashBoost ? std::make_shared<DashBoostAbility>() : nullptr;
    default: return nullptr;
    }
}

void CharacterData::VisitFields(engine::FieldVisitor& v) {
    BaseEquippableData::VisitFields(v);
    v.Field("slopeClimbing", slopeClimbing);
    v.Field("fatBoost", fatBoost);
    v.Field("magnetBoost", magnetBoost);
    v.Field("dashBoost", dashBoost);
}

BaseEquippableData::AbilityPtr PetData::CreateAbilityInstance(Ability ability) {
    switch (ability) {
    case Ability::CoinDoubler: return coinDoubler ? std::make_shared<CoinDoubleAbility>() : nullptr;
    case Ability::DeathBoost: return deathBoost ? std::make_shared<DeathBoostAbility>() : nullptr;
    case Ability::PropDestroy: return destroyPropChance ? std::make_shared<PropDestroyAbility>() : nullptr;
    case Ability::BubbleShield: return bubbleShield ? std::make_shared<ShieldAbility>() : nullptr;
    case Ability::BikeBoost: return bikeBoost ? std::make_shared<BikeBoostAbility>() : nullptr;
    case Ability::FreeRevive: return freeRevive ? std::make_shared<FreeReviveAbility>() : nullptr;
    default: return nullptr;
    }
}

void PetData::VisitFields(engine::FieldVisitor& v) {
    BaseEquippableData::VisitFields(v);
    v.Field("coinDoubler", coinDoubler);
    v.Field("bubbleShield", bubbleShield);
    v.Field("deathBoost", deathBoost);
    v.Field("freeRevive", freeRevive);
    v.Field("bikeBoost", bikeBoost);
    v.Field("destroyPropChance", destroyPropChance);
}

BaseEquippableData::AbilityPtr InkPetData::CreateAbilityInstance(Ability ability) {
    switch (ability) {
    case Ability::MaxInkBoost:
        // Null only when both multipliers are exactly 1. With 1 and 1.5 the ability is still made,
        // as one of the two values has an effect.
        if (baseMaxInkMultiplier == 1 && maxLvlInkMultiplier == 1) return nullptr;
        return std::make_shared<MaxInkBoostAbility>(baseMaxInkMultiplier, maxLvlInkMultiplier);
    case Ability::InkRegenBoost:
        if (baseInkRegenMultiplier == 1 && maxLvlInkRegenMultiplier == 1) return nullptr;
        return std::make_shared<InkRegenBoostAbility>(baseInkRegenMultiplier, maxLvlInkRegenMultiplier);
    default: return nullptr;
    }
}

void InkPetData::VisitFields(engine::FieldVisitor& v) {
    BaseEquippableData::VisitFields(v);
    v.Field("baseMaxInkMultiplier", baseMaxInkMultiplier);
    v.Field("maxLvlInkMultiplier", maxLvlInkMultiplier);
    v.Field("baseInkRegenMultiplier", baseInkRegenMultiplier);
    v.Field("maxLvlInkRegenMultiplier", maxLvlInkRegenMultiplier);
}
