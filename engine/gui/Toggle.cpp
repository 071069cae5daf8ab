/*
 * Flips a toggle on click or submit and keeps a group's members consistent with each other. Each
 * value change made through Set stores the new value first, then consults the group, refreshes the
 * graphic and tells the listeners. A group knows a toggle only between its OnEnable and OnDisable,
 * so an inactive toggle changes freely and leaves the others alone.
 */
#include "engine/gui/Toggle.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::Toggle, "engine.Toggle", engine::Selectable)
ENGINE_REGISTER_TYPE(engine::ToggleGroup, "engine.ToggleGroup", engine::Script)

namespace engine {

void Toggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("graphic", graphic);
    v.Field("isOn", isOn_);
    // The visitor works on a copy, so group_ still names the old group when SetGroup has to
    // unregister from it. An inactive toggle just stores the reference, and OnEnable registers it
    // later.
    Ref<ToggleGroup> g = group_;
    v.Field("group", g);
    if (g.Get() != group_.Get()) {
        if (isActiveAndEnabled()) {
            SetGroup(g.Get());
        } else {
            group_ = g;
        }
    }
    v.Field("onValueChanged", onValueChangedCalls);
    // The visitor may have written isOn_ directly, bypassing Set, so the graphic is refreshed here
    // and no listener hears of it.
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* g = graphic.Get()) {
        Color t = g->tint();
        t.a = isOn_ ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    if (group && isActiveAndEnabled()) {
        // Registering comes first, because NotifyToggleOn rejects a toggle that is not yet a
        // member.
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_) return;
    isOn_ = value;
    if (ToggleGroup* g = group_.Get(); g && isActiveAndEnabled()) {
        // isOn_ already holds the new value here. Switching off the only lit member finds none on,
        // so without allowSwitchOff it goes back to true; isOn_ then differs from value and the
        // listeners stay silent. When A is lit while B is on, B's nested Set(false) sees A on and
        // goes through.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowState();
    if (notify && isOn_ == value) {
        onValueChangedCalls.Invoke(CallArg{isOn_});
        onValueChanged.Raise(isOn_);
    }
}

void Toggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) { InternalToggle(); }
void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
    ShowState();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() { ShowState(); }

// --- ToggleGroup ---------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (!toggle) return;
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == toggle; })) {
        toggles_.emplace_back(toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    // Empty references are swept out along the way.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == toggle; })) {
        Log::Error("[ToggleGroup] Toggle {0} is not part of ToggleGroup {1}", toggle ? toggle->DebugName() : "null",
                   DebugName());
        return;
    }
    // Iterates over a copy, since listeners run by Set may enable or disable toggles and so change
    // toggles_.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const auto& t : members) {
        if (t && t.Get() != toggle) t->Set(false, notify);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_) {
        if (t && t->isOn()) out.push_back(t.Get());
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool was = allowSwitchOff;
    // Without this, the last lit member would switch itself back on in Set.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const auto& t : members) {
        if (t) t->Set(false, notify);
    }
    allowSwitchOff = was;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff || AnyTogglesOn() || toggles_.empty()) return;
    if (Toggle* first = toggles_.front().Get()) first->SetIsOn(true);
}

} // namespace engine
