#pragma once
// Equippables as items, so rewards and shops grant them like any other item: the
// item's id is the record's id, its amount is ignored.
#include <string_view>

#include "economy/Item.h"
#include "progression/equippables/BaseEquippableData.h"

namespace Tolvane {

class EquippableItem : public Item {
public:
    // The reveal of a newly unlocked record (the reward panel fills it while it is
    // registered); it unlocks the record and shows it. Unset, the record is unlocked
    // without a reveal.
    static inline bool (*showAndUnlockEquippable)(BaseEquippableData& record) = nullptr;
    // The analytics event of a rewarded equippable (the run's analytics fills it).
    static inline void (*rewardEquippableEvent)(EquippableType type, std::string_view name,
                                                std::string_view eventName) = nullptr;

    engine::Ref<BaseEquippableData> _data;

    BaseEquippableData* data() const { return _data.Get(); }

    std::string ToString() const override;
    std::string iconPrefab() const override;
    bool isObtainable() const override { return data() != nullptr; }
    bool isOwned() const { return data() && data()->isOwned(); }
    bool Obtain() override;
    bool Obtain(std::string_view eventName) override;
};

class CharacterItem : public ItemOf<CharacterItem, EquippableItem> {
public:
    void SetId(int id) override;
};
class PetItem : public ItemOf<PetItem, EquippableItem> {
public:
    void SetId(int id) override;
};
// An ink pet.
class PetExtraItem : public ItemOf<PetExtraItem, EquippableItem> {
public:
    void SetId(int id) override;
};
// A mount.
class WeaponItem : public ItemOf<WeaponItem, EquippableItem> {
public:
    void SetId(int id) override;
};

} // namespace Tolvane
