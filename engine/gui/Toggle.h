#pragma once
// Toggle: an on/off control (click or submit flips it) that shows its check graphic
// when on. A ToggleGroup keeps at most one of its toggles on, and exactly one unless
// switching off is allowed.
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/gui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    // Shown when on, hidden when off.
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;
    // Authored listeners; they get the new value.
    CallList onValueChangedCalls;

    bool isOn() const { return isOn_; }
    // Sets the value and tells the listeners when it changed.
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void VisitFields(FieldVisitor& v);

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void InternalToggle();
    void ShowState();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public Script {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Switches every other member off (a toggle that is not a member is logged and ignored).
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // With switching off not allowed and none on, switches the first member on.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }
    void VisitFields(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

} // namespace engine
