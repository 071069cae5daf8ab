#pragma once
// The first widgets of the UI toolkit: components that hold their values
// (slider, text, button). Drawing, layout and pointer events come with the
// canvas module; until then these carry state that code and tests read.
#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/TextLayout.h"
#include "engine/math/Vector2.h"

namespace engine {

class Slider : public Behaviour {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;

    float value() const { return value_; }
    void SetValue(float v) { value_ = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue)); }
    // The value mapped to 0..1 between min and max.
    float normalizedValue() const { return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue); }
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

    void VisitFields(FieldVisitor& v) {
        v.Field("minValue", minValue);
        v.Field("maxValue", maxValue);
        v.Field("value", value_);
    }

private:
    float value_ = 0.0f;
};

class Text : public Behaviour {
public:
    std::string text;
    int fontSize = 14;
    // Multiplier of the font's line skip. Lines wrap at spaces within the rect's width.
    float lineSpacing = 1.0f;

    // Layout settings for an area of the given size, at scale factor 1.
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const {
        return {fontSize, lineSpacing, 1.0f, extents};
    }

    void VisitFields(FieldVisitor& v) {
        v.Field("text", text);
        v.Field("fontSize", fontSize);
        v.Field("lineSpacing", lineSpacing);
    }
};

class Button : public Behaviour {
public:
    // Authored listeners, then code listeners.
    CallList onClickCalls;
    Event<> onClick;
    bool interactable = true;

    // What a click does: nothing while disabled or not interactable.
    void Click();

    void VisitFields(FieldVisitor& v) {
        v.Field("onClick", onClickCalls);
        v.Field("interactable", interactable);
    }
};

} // namespace engine
