/*
 * Registers the two reward components under their type names and fills a list row from a stored
 * item, matching icon objects to the kind by name.
 */
#include "economy/RewardComponents.h"

#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::RewardOnEnable, "Tolvane.RewardOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(SerializedItemSlot, "SerializedItemSlot", engine::Script)

void SerializedItemSlot::Set(Tolvane::SerializableItem item) {
    if (engine::GameObject* holders = _itemHolders.Get()) {
        const std::string kind = engine::EnumName(item.type());
        engine::Transform* parent = holders->transform();
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* icon = parent->GetChild(i)->gameObject();
            // Sets every child, so icons from an earlier item go off; a kind without a matching
            // child shows none.
            icon->SetActive(icon->name == kind);
        }
    }
    if (engine::Text* label = _amountText.Get()) label->text = item.amountString();
}
