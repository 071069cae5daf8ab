/*
 * Turns one stored upgrade number into the levels of several abilities and into the price of the
 * next upgrade. The abilities are built on first use, and from them a flat upgrade order in which
 * each entry stands for one level of one ability. The stored level says how many entries have been
 * bought, so the entry at that index is the next upgrade. Whatever changes the stored level must
 * call UpdateAbilityLevels afterwards, as LevelUp does, or the ability objects keep their old
 * levels.
 */
#include "progression/equippables/BaseEquippableData.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/data/TypeRegistry.h"
#include "services/localization/LocalizeUtils.h"

ENGINE_REGISTER_TYPE(BaseEquippableData, "BaseEquippableData", Tolvane::SOData)

using Quillrun::Abilities::Ability;
using Quillrun::Abilities::ABILITY_COUNT;

void BaseEquippableData::VisitFields(engine::FieldVisitor& v) {
    SOData::VisitFields(v);
    v.Field("displayName", displayName);
    v.Field("description", description);
    v.Field("rank", rank);
    v.Field("unlockRequirement", unlockRequirement);
    v.Field("unlockCost", unlockCost);
    v.Field("prefab", prefab);
}

// Stays null for a free record. Money differs from the other kinds: unlockCost names a shop record
// there, so the amount is passed separately as 1.
Tolvane::ItemPtr BaseEquippableData::costItem() const {
    Tolvane::ItemPtr item;
    switch (unlockRequirement) {
    case UnlockType::Coins: Tolvane::Item::TryParse(Tolvane::ItemType::Coin, unlockCost, item); break;
    case UnlockType::Gems: Tolvane::Item::TryParse(Tolvane::ItemType::Gem, unlockCost, item); break;
    case UnlockType::Money: Tolvane::Item::TryParse(Tolvane::ItemType::Money, 1, unlockCost, item); break;
    case UnlockType::RewardedVideo: Tolvane::Item::TryParse(Tolvane::ItemType::RewardedVideo, unlockCost, item); break;
    case UnlockType::Free: break;
    }
    return item;
}

std::string BaseEquippableData::localizedName() const {
    return Tolvane::LocalizeUtils::Get(Tolvane::TermCategory::Inventory, displayName);
}

std::string BaseEquippableData::localizedDescription() const {
    return Tolvane::LocalizeUtils::Get(Tolvane::TermCategory::Inventory, description);
}

void BaseEquippableData::InitializeAbilityList() {
    // Set before anything else because GetAbilityUpgradeOrder and UpdateAbilityLevels below call
    // activeAbilities(), which would otherwise start this method again without end.
    _abilitiesBuilt = true;
    _activeAbilities.clear();
    for (int a = 0; a < ABILITY_COUNT; ++a) {
        // A null instance means the record does not grant that ability, so it is left out.
        if (AbilityPtr ability = CreateAbilityInstance(static_cast<Ability>(a))) _activeAbilities.push_back(ability);
    }
    // This order also decides which ability comes first within each tier of the upgrade order.
    std::stable_sort(_activeAbilities.begin(), _activeAbilities.end(),
                     [](const AbilityPtr& l, const AbilityPtr& r) { return l->type() < r->type(); });
    _abilityUpgradeOrder = GetAbilityUpgradeOrder();
    UpdateAbilityLevels();
}

const std::vector<BaseEquippableData::AbilityPtr>& BaseEquippableData::activeAbilities() {
    if (!_abilitiesBuilt) InitializeAbilityList();
    return _activeAbilities;
}

// Goes round the abilities one tier at a time, dropping those that have reached their maximum.
// With maximum levels A 3, B 1 and C 2 the order is A, B, C, A, C, A: six entries, the same as
// GetMaxAbilityLevel.
std::vector<BaseEquippableData::AbilityPtr> BaseEquippableData::GetAbilityUpgradeOrder() {
    const std::vector<AbilityPtr>& list = activeAbilities();
    int tiers = 0;
    for (const AbilityPtr& a : list) tiers = std::max(tiers, a->maxLevel());
    std::vector<AbilityPtr> order;
    for (int t = 0; t < tiers; ++t) {
        for (const AbilityPtr& a : list) {
            if (a->maxLevel() > t) order.push_back(a);
        }
    }
    return order;
}

int BaseEquippableData::GetMaxAbilityLevel() {
    int sum = 0;
    for (const AbilityPtr& a : activeAbilities()) sum += a->maxLevel();
    return sum;
}

void BaseEquippableData::UpdateAbilityLevels() {
    activeAbilities();
    const int level = std::min(currentLevel(), static_cast<int>(_abilityUpgradeOrder.size()));
    // Levels are recounted from zero, since adding to the previous ones would count earlier
    // upgrades twice. In the order A, B, C, A, C, A, a stored level of 4 gives A 2, B 1 and C 1,
    // and the next upgrade is C.
    for (const AbilityPtr& a : _activeAbilities) a->SetLevel(0);
    for (int i = 0; i < level; ++i) {
        Quillrun::Abilities::AbilityBase& a = *_abilityUpgradeOrder[static_cast<std::size_t>(i)];
        a.SetLevel(a.currentLevel() + 1);
    }
}

BaseEquippableData::AbilityPtr BaseEquippableData::GetNextAbilityForUpgrade() {
    activeAbilities();
    const int level = currentLevel();
    // At the highest level no entry is left, so the result is null and upgradeCost() reports 0.
    if (level < 0 || level >= static_cast<int>(_abilityUpgradeOrder.size())) return nullptr;
    return _abilityUpgradeOrder[static_cast<std::size_t>(level)];
}

int BaseEquippableData::upgradeCost() {
    const AbilityPtr next = GetNextAbilityForUpgrade();
    return next ? next->upgradeCost() : 0;
}

BaseEquippableData::AbilityPtr BaseEquippableData::GetAbility(Ability ability) {
    for (const AbilityPtr& a : activeAbilities()) {
        if (a->type() == ability) return a;
    }
    return nullptr;
}

void BaseEquippableData::Unlock() { isOwned(true); }

void BaseEquippableData::LevelUp() {
    currentLevel(currentLevel() + 1);
    // The collection screen's claw plays its upgrade effect when it exists.
    if (levelUpEffect) levelUpEffect();
    UpdateAbilityLevels();
}

std::string BaseEquippableData::ToString() const {
    return engine::Format("[BaseEquippableData: id ={0}, displayName ={1}, description={2}, unlockRequirement={3}, "
                          "isOwned ={4}]",
                          id, displayName, description, engine::EnumName(unlockRequirement), isOwned());
}
