/*
 * Looks up partner widgets and turns their events into actions. A toggle's change switches the
 * content type of a text field, while a submit event and a field's onSubmit both end in Trigger,
 * which sends pointer events to a button. Awake and Start make the subscriptions, and the tokens
 * kept in the objects hold them. The highlight is a pointer enter sent just before the click and a
 * pointer exit sent later through a delayed call.
 */
#include "ui/widgets/InputWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::PasswordField, "Tolvane.UI.PasswordField", engine::Script,
                     ENGINE_METHOD(OnToggleChanged))
ENGINE_REGISTER_TYPE(engine::ReturnKeyTriggersButton, "engine.ReturnKeyTriggersButton", engine::Script,
                     ENGINE_METHOD(RemoveHighlight))

namespace Tolvane::UI {

using engine::BetterToggle;
using engine::InputField;

InputField* PasswordField::inputField() {
    // A reference that is already set wins; the child search runs while it is empty, so a field
    // added later is still found.
    if (!_inputField) _inputField = GetComponentInChildren<InputField>(true);
    return _inputField.Get();
}

BetterToggle* PasswordField::showPasswordToggle() {
    if (!_showPasswordToggle) _showPasswordToggle = GetComponentInChildren<BetterToggle>(true);
    return _showPasswordToggle.Get();
}

void PasswordField::Awake() {
    BetterToggle* toggle = showPasswordToggle();
    if (!toggle) return;
    // The flag keeps a repeated Awake from subscribing twice.
    if (!_subscribedToToggleChange) {
        toggleToken_ = toggle->onValueChanged.Subscribe([this](bool shown) { OnToggleChanged(shown); });
        _subscribedToToggleChange = true;
    }
    // The toggle starts off whatever state it had before, with the subscription already in place.
    toggle->Set(false);
}

bool PasswordField::interactable() {
    InputField* f = inputField();
    // Without a field this reads as not interactable.
    return f && f->interactable;
}

void PasswordField::SetInteractable(bool value) {
    if (InputField* f = inputField()) f->SetInteractable(value);
}

bool PasswordField::IsPassShowing() {
    BetterToggle* t = showPasswordToggle();
    return t && t->isOn();
}

void PasswordField::SetIsPassShowing(bool value) {
    if (BetterToggle* t = showPasswordToggle()) t->SetIsOn(value);
}

std::string PasswordField::PasswordText() {
    InputField* f = inputField();
    return f ? f->text() : std::string();
}

void PasswordField::SetPasswordText(const std::string& text) {
    if (InputField* f = inputField()) f->SetText(text);
}

void PasswordField::OnToggleChanged(bool shown) {
    if (InputField* f = inputField()) {
        f->SetContentType(shown ? InputField::ContentType::Standard : InputField::ContentType::Password);
    }
}

} // namespace Tolvane::UI

namespace engine {

void ReturnKeyTriggersButton::Start() {
    _system = EventSystem::current();
    // A focused field keeps Return to itself and ends its edit with it: that is its submit.
    if (auto* field = GetComponent<InputField>()) {
        fieldToken_ = field->onSubmit.Subscribe([this](const std::string&) { Trigger(); });
    }
}

void ReturnKeyTriggersButton::OnSubmit(BaseEventData&) { Trigger(); }

void ReturnKeyTriggersButton::Trigger() {
    Button* b = button.Get();
    // One Return is one press, whichever way it reached this object.
    if (!b || lastFrame_ == Time::frameCount()) return;
    // Stored before any event goes out, so a handler that submits again in this frame is stopped
    // by the check above. The starting value of -1 matches no frame, which lets the first press
    // through.
    lastFrame_ = Time::frameCount();
    EventSystem* system = _system.Get() ? _system.Get() : EventSystem::current();
    GameObject* target = b->gameObject();
    if (highlight) {
        PointerEventData enter(system);
        ExecuteEvents::Execute<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(enter); });
    }
    PointerEventData click(system);
    ++clicks_;
    ExecuteEvents::Execute<IPointerClickHandler>(target, [&](IPointerClickHandler& h) { h.OnPointerClick(click); });
    // The exit waits highlightDuration seconds, so that the highlight can be seen.
    if (highlight) Invoke("RemoveHighlight", highlightDuration);
}

void ReturnKeyTriggersButton::RemoveHighlight() {
    // The button is looked up again, since it may have gone during the delay.
    Button* b = button.Get();
    if (!b) return;
    PointerEventData exit(_system.Get() ? _system.Get() : EventSystem::current());
    ExecuteEvents::Execute<IPointerExitHandler>(b->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(exit); });
}

} // namespace engine
