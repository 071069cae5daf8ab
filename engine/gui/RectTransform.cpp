#include "engine/gui/RectTransform.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::RectTransform, "engine.RectTransform", engine::Transform)

namespace engine {

Vector2 RectTransform::parentSize() const {
    const auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect().size() : Vector2::zero();
}

Rect RectTransform::rect() const {
    const Vector2 size = Vector2::Scale(parentSize(), anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(Vector2 size) { sizeDelta = size - Vector2::Scale(parentSize(), anchorMax - anchorMin); }

} // namespace engine
