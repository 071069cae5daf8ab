/*
 * Routes pointer clicks and submits through one Click, so both pass the same active and
 * interactable check before any listener runs.
 */
#include "engine/gui/Button.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Button, "engine.Button", engine::Selectable)

namespace engine {

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClickCalls.Invoke();
    onClick.Raise();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::OnSubmit(BaseEventData&) { Click(); }

} // namespace engine
