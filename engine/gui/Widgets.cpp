/*
 * Registers the slider, text and button component types and carries out a button's click, which
 * does nothing unless the button is interactable, active and enabled.
 */
#include "engine/gui/Widgets.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Slider, "engine.Slider", engine::Behaviour)
ENGINE_REGISTER_TYPE(engine::Text, "engine.Text", engine::Behaviour)
ENGINE_REGISTER_TYPE(engine::Button, "engine.Button", engine::Behaviour)

namespace engine {

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClickCalls.Invoke();
    onClick.Raise();
}

} // namespace engine
