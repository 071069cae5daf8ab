#pragma once
// Scales a canvas's UI: texts are laid out at scaleFactor pixels per UI unit, so
// they stay sharp on dense screens while rects keep their unit sizes.
#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

class CanvasScaler : public Behaviour {
public:
    float scaleFactor = 1.0f;

    void VisitFields(FieldVisitor& v) { v.Field("scaleFactor", scaleFactor); }
};

} // namespace engine
