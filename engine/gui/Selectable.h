#pragma once
// Selectable: the base of interactive controls. It tracks hover, press and
// selection, tints its target graphic by state, answers whether it can be used now
// (its own flag and every canvas group above it), and moves the selection to the
// nearest control in a direction on move keys.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;

    void VisitFields(FieldVisitor& v) {
        v.Field("normalColor", normalColor);
        v.Field("highlightedColor", highlightedColor);
        v.Field("pressedColor", pressedColor);
        v.Field("selectedColor", selectedColor);
        v.Field("disabledColor", disabledColor);
        v.Field("colorMultiplier", colorMultiplier);
    }
};

class Selectable : public Script,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // Its own flag and every canvas group above it allow interaction.
    bool IsInteractable() const;
    void SetInteractable(bool v);
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // Makes this the event system's selected object.
    void Select();
    // The nearest interactable control in a direction (null when none).
    Selectable* FindSelectable(Vector2 direction) const;
    static const std::vector<Selectable*>& allSelectables();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnMove(AxisEventData& e) override;

    void VisitFields(FieldVisitor& v) {
        v.Field("interactable", interactable);
        v.Field("transition", transition);
        v.Field("colors", colors);
        v.Field("targetGraphic", targetGraphic);
    }

protected:
    // Shows the present state (the tint of the target graphic).
    virtual void DoStateTransition();
    bool hasSelection_ = false;

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

} // namespace engine
