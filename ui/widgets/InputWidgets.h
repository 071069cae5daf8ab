#pragma once
// PasswordField pairs an input field with a BetterToggle that shows or masks the
// typed text. ReturnKeyTriggersButton presses a button when Return submits the
// object it sits on (for an input field: the Return that ends its edit), showing the
// button's highlight for a moment.
#include "engine/data/FieldVisitor.h"
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/InputField.h"
#include "ui/widgets/BetterToggle.h"

namespace Tolvane::UI {

class PasswordField : public engine::Script {
public:
    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::BetterToggle> _showPasswordToggle;

    void Awake() override;
    void OnDestroy() override { toggleToken_ = {}; }

    engine::InputField* inputField();
    engine::BetterToggle* showPasswordToggle();
    bool interactable();
    void SetInteractable(bool value);
    bool IsPassShowing();
    void SetIsPassShowing(bool value);
    std::string PasswordText();
    void SetPasswordText(const std::string& text);
    void OnToggleChanged(bool shown);

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_inputField", _inputField);
        v.Field("_showPasswordToggle", _showPasswordToggle);
    }

private:
    bool _subscribedToToggleChange = false;
    engine::EventToken toggleToken_;
};

} // namespace Tolvane::UI

namespace engine {

class ReturnKeyTriggersButton : public Script, public ISubmitHandler {
public:
    Ref<Button> button;
    bool highlight = true;
    float highlightDuration = 0.2f;

    void Start() override;
    void OnSubmit(BaseEventData& e) override;
    void RemoveHighlight();
    int clicks() const { return clicks_; }

    void VisitFields(FieldVisitor& v) {
        v.Field("button", button);
        v.Field("highlight", highlight);
        v.Field("highlightDuration", highlightDuration);
    }

private:
    void Trigger();
    Ref<EventSystem> _system;
    EventToken fieldToken_;
    int lastFrame_ = -1;
    int clicks_ = 0;
};

} // namespace engine
