#pragma once
// The special worlds' floor templates (heaven, car and plane roads), handed out on request.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Quillrun {

class SpecialWorldLoader : public engine::Script {
public:
    static inline engine::Ref<SpecialWorldLoader> instance;
    std::vector<engine::Ref<engine::GameObject>> heavenFloors;
    std::vector<engine::Ref<engine::GameObject>> carFloors;
    std::vector<engine::Ref<engine::GameObject>> planeFloors;

    // A uniformly chosen heaven floor; null (logged) when there are none.
    engine::GameObject* GetHeavenFloors();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override { instance = this; }
};

} // namespace Quillrun
