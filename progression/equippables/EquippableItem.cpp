/*
 * Grants equippable records through the general item interface. SetId resolves an id to a record
 * of the subclass's kind, and Obtain then unlocks that record, through the reveal hook when one is
 * set. An unknown id leaves the item without a record; every method here copes with that, and
 * Obtain still returns true, so ask isObtainable first.
 */
#include "progression/equippables/EquippableItem.h"

#include "engine/core/Format.h"
#include "progression/equippables/EquippableDatabases.h"

ENGINE_ITEM_CLASS(Tolvane::CharacterItem, "Tolvane.CharacterItem")
ENGINE_ITEM_CLASS(Tolvane::PetItem, "Tolvane.PetItem")
ENGINE_ITEM_CLASS(Tolvane::PetExtraItem, "Tolvane.PetExtraItem")
ENGINE_ITEM_CLASS(Tolvane::WeaponItem, "Tolvane.WeaponItem")

namespace Tolvane {

std::string EquippableItem::ToString() const {
    return engine::Format("[{0}: _data={1}]", ItemClasses::NameOf(typeid(*this)),
                          data() ? data()->ToString() : std::string("null"));
}

std::string EquippableItem::iconPrefab() const {
    const engine::GameObject* model = data() ? data()->prefab.Get() : nullptr;
    return model ? model->name : std::string();
}

bool EquippableItem::Obtain() {
    BaseEquippableData* record = data();
    if (!record) return true;
    // Without a reveal on screen the record is still unlocked: a granted equippable is
    // never lost.
    if (!showAndUnlockEquippable || !showAndUnlockEquippable(*record)) record->Unlock();
    return true;
}

bool EquippableItem::Obtain(std::string_view eventName) {
    Obtain();
    BaseEquippableData* record = data();
    // Reported after the grant, with the raw displayName rather than the localized one.
    if (record && rewardEquippableEvent) rewardEquippableEvent(record->type(), record->displayName, eventName);
    return true;
}

void CharacterItem::SetId(int id) { _data = engine::Ref<BaseEquippableData>(BaseEquippableDatabase<CharacterData>::GetData(id)); }
void PetItem::SetId(int id) { _data = engine::Ref<BaseEquippableData>(BaseEquippableDatabase<PetData>::GetData(id)); }
void PetExtraItem::SetId(int id) { _data = engine::Ref<BaseEquippableData>(BaseEquippableDatabase<InkPetData>::GetData(id)); }
void WeaponItem::SetId(int id) { _data = engine::Ref<BaseEquippableData>(BaseEquippableDatabase<MountData>::GetData(id)); }

} // namespace Tolvane
