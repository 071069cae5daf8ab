#pragma once
// The icon of a kind on a button: the picture of the kind's active record (the one the
// player rides with), followed while enabled, on the UI image of its own object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "progression/equippables/BaseEquippableData.h"

namespace Quillrun {

class ActiveEquippableIcon : public engine::Script {
public:
    EquippableType _type = EquippableType::Character;

    void UpdateUI();

    void VisitFields(engine::FieldVisitor& v) { v.Field("_type", _type); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokenList _listeners;
};

} // namespace Quillrun
