#pragma once
// Scene components built on stored items: RewardOnEnable grants its reward
// each time it is enabled; SerializedItemSlot is the list row of one stored
// item (the icon of its kind and its amount).
#include <string>

#include "economy/SerializableItem.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Text.h"
#include "ui/Slot.h"

namespace Tolvane {

// Grants again each time it is enabled again.
class RewardOnEnable : public engine::Script {
public:
    Reward _reward;
    std::string _eventName;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_reward", _reward);
        v.Field("_eventName", _eventName);
    }

protected:
    void OnEnable() override { _reward.Obtain(_eventName); }
};

} // namespace Tolvane

// `_itemHolders` holds one icon per kind, each named after its ItemType ("Coin", "Gem").
class SerializedItemSlot : public Tolvane::UI::Slot<Tolvane::SerializableItem> {
public:
    engine::Ref<engine::GameObject> _itemHolders;
    engine::Ref<engine::Text> _amountText;

    // Only the icon of the item's kind is on; the amount text is the item's amountString.
    void Set(Tolvane::SerializableItem item) override;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_itemHolders", _itemHolders);
        v.Field("_amountText", _amountText);
    }
};
