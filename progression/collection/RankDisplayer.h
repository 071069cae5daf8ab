#pragma once
// The rank badge of a record: one object per rank, and only the one of the record's rank
// is shown. The record is a forced one when set, else the active record of its kind,
// followed while enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "progression/equippables/BaseEquippableData.h"

namespace Quillrun {

struct RankObjectPair {
    Rank rank = Rank::C;
    engine::Ref<engine::GameObject> obj;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("rank", rank);
        v.Field("obj", obj);
    }
};

class RankDisplayer : public engine::Script {
public:
    std::vector<RankObjectPair> _rankObjectPairs;
    EquippableType _type = EquippableType::Character;
    engine::Ref<BaseEquippableData> _forcedEquippableData;

    void UpdateUI();
    void ForceSetEquippable(BaseEquippableData* data);
    // Shows the record's rank without keeping it.
    void SetEquippable(BaseEquippableData* data);
    void SetEquippableType(EquippableType type);
    // The rank shown, none when no pair matched.
    const engine::GameObject* shownObject() const;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokenList _listeners;
};

} // namespace Quillrun
