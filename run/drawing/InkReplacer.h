#pragma once
// Inside an ink pet's model: hands the pet's ink material to the stroke a moment
// after the model is placed.
#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace Quillrun {

class InkReplacer : public engine::Script {
public:
    static constexpr float REPLACE_DELAY = 0.2f; // game seconds

    engine::Ref<engine::Material> inkMaterial;

    // Gives the stroke inkMaterial REPLACE_DELAY later, when there is a stroke then.
    void ReplaceMaterial();
    void ApplyMaterial();

    void VisitFields(engine::FieldVisitor& v);
};

} // namespace Quillrun
