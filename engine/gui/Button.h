#pragma once
// Button: a control that runs its listeners when clicked (pressed and released over
// it) or submitted with the selection on it, while it is active and interactable.
// Authored calls (`onClick` in data) run first, then code listeners.
#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/gui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    CallList onClickCalls;
    Event<> onClick;

    // What a click does: nothing while disabled or not interactable.
    void Click();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    void VisitFields(FieldVisitor& v) {
        Selectable::VisitFields(v);
        v.Field("onClick", onClickCalls);
    }
};

} // namespace engine
