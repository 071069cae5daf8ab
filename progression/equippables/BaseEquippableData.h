#pragma once
// One equippable record (a data asset): names, rarity, price, model and the abilities
// it grants, with the rules that turn its stored upgrade level into ability levels and
// into the price of the next upgrade. Ownership, level, selection and unlock go through
// the kind's manager; the kinds below fill in the per-kind parts.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/Item.h"
#include "engine/core/GameObject.h"
#include "progression/abilities/AbilityBase.h"
#include "progression/equippables/EquippableType.h"
#include "services/data/SODatabase.h"

// How a record is obtained; decides what its unlockCost means.
enum class EquippableUnlockType { Free = 0, Coins = 1, Gems = 2, Money = 3, RewardedVideo = 4 };
ENGINE_ENUM(EquippableUnlockType, "BaseEquippableData.UnlockType", Free, Coins, Gems, Money, RewardedVideo)

class BaseEquippableData : public Tolvane::SOData {
public:
    using UnlockType = EquippableUnlockType;
    using AbilityPtr = std::shared_ptr<Quillrun::Abilities::AbilityBase>;
    // Played on every level-up (the collection screen's claw fills it).
    static inline void (*levelUpEffect)() = nullptr;

    std::string displayName = "Default Name";
    std::string description = "Default Description";
    Rank rank = Rank::C;
    UnlockType unlockRequirement = UnlockType::Free;
    // Coins, Gems: the price; Money: the shop record's id; RewardedVideo: videos to watch.
    int unlockCost = 0;
    engine::Ref<engine::GameObject> prefab;

    virtual EquippableType type() const = 0;
    virtual bool isSelected() const = 0;
    virtual bool isDefault() const { return unlockRequirement == UnlockType::Free; }
    bool canBePurchased() const { return !isDefault(); }
    virtual bool isOwned() const = 0;
    virtual void isOwned(bool value) = 0;
    virtual bool isNew() const = 0;
    // The stored level clamped to 0 .. the highest level; the setter stores it as given.
    virtual int currentLevel() const = 0;
    virtual void currentLevel(int value) = 0;
    virtual int upgradeCost();
    virtual void Unlock();
    virtual void LevelUp();
    virtual void SetSelected() = 0;
    virtual void SetTrial() = 0;
    virtual AbilityPtr CreateAbilityInstance(Quillrun::Abilities::Ability ability) = 0;

    // The item that buys it (a new one on every read); null for a free record.
    Tolvane::ItemPtr costItem() const;
    std::string localizedName() const;
    std::string localizedDescription() const;

    const std::vector<AbilityPtr>& activeAbilities();
    int abilityCount() { return static_cast<int>(activeAbilities().size()); }
    int GetMaxAbilityLevel();
    int maxPotentialLevel() { return GetMaxAbilityLevel(); }
    bool isMaxLevel() { return currentLevel() >= GetMaxAbilityLevel(); }
    AbilityPtr GetNextAbilityForUpgrade();
    void UpdateAbilityLevels();
    std::vector<AbilityPtr> GetAbilityUpgradeOrder();
    void InitializeAbilityList();
    AbilityPtr GetAbility(Quillrun::Abilities::Ability ability);
    bool CheckHasAbility(Quillrun::Abilities::Ability ability) { return GetAbility(ability) != nullptr; }

    std::string ToString() const;

    void VisitFields(engine::FieldVisitor& v);

protected:
    // The record's own ownership cache, empty until first read.
    mutable std::optional<bool> _isOwned;

private:
    bool _abilitiesBuilt = false;
    std::vector<AbilityPtr> _activeAbilities;
    std::vector<AbilityPtr> _abilityUpgradeOrder;

    friend class EquippableOwnership;
};

// Drops every record's ownership cache (the game save was replaced).
class EquippableOwnership {
public:
    static void ForgetCache(BaseEquippableData& record) { record._isOwned.reset(); }
};
