/*
 * Clicks, submits and the group's own switching all go through Set, which stores the value, lets
 * the group correct it, updates the graphics and then reports the result. The toggle and its group
 * call each other: a toggle that goes on notifies the group, which calls Set(false) on the other
 * members, and each of those asks the group whether it may stay off. Membership follows
 * activation, since enabling registers a toggle and disabling removes it.
 */
#include "ui/widgets/BetterToggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::BetterToggle, "engine.BetterToggle", engine::Selectable)
ENGINE_REGISTER_TYPE(engine::BetterToggleGroup, "engine.BetterToggleGroup", engine::Script)

namespace engine {

void BetterToggle::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("m_IsOn", m_IsOn);
    // The enum travels through an int, and copying it back afterwards is what applies a value the
    // visitor has changed.
    int transitionKind = static_cast<int>(toggleTransition);
    v.Field("toggleTransition", transitionKind);
    toggleTransition = static_cast<ToggleTransition>(transitionKind);
    v.Field("onGraphic", onGraphic);
    v.Field("offGraphic", offGraphic);
    v.Field("m_Group", m_Group);
    // The name onValueChanged stands for the call list here; the code event of that name is not
    // visited.
    v.Field("onValueChanged", onValueChangedCalls);
}

void BetterToggle::Set(bool value, bool sendCallback) {
    if (value == m_IsOn) return;
    // The value is stored before the group is told. With A on and B clicked, A's Set(false) then
    // finds B on through AnyTogglesOn and stays off.
    m_IsOn = value;
    if (BetterToggleGroup* g = m_Group.Get(); g && isActiveAndEnabled()) {
        // Switching off the last toggle that is on is undone unless the group allows it, and the
        // listeners then receive true. An inactive toggle skips the group.
        if (m_IsOn || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            m_IsOn = true;
            g->NotifyToggleOn(this);
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (sendCallback) {
        onValueChangedCalls.Invoke(CallArg{m_IsOn});
        onValueChanged.Raise(m_IsOn);
    }
}

namespace {
void SetAlpha(Graphic* g, float a) {
    Color t = g->tint();
    t.a = a;
    g->SetTint(t);
}
} // namespace

Routine BetterToggle::Fade(Ref<Graphic> graphic, float from, float to) {
    float elapsed = 0.0f;
    while (elapsed < FADE_SECONDS) {
        // Static and holding a Ref, the routine ends quietly if the graphic goes away between
        // frames. Halfway, at 0.05 s, a fade from 0 to 1 gives 0.5; the min keeps a long frame
        // from overshooting.
        co_yield nullptr;
        elapsed += Time::unscaledDeltaTime();
        Graphic* g = graphic.Get();
        if (!g) co_return;
        SetAlpha(g, from + (to - from) * std::min(1.0f, elapsed / FADE_SECONDS));
    }
}

void BetterToggle::FadeGraphic(Graphic* graphic, float alpha, bool instant, RoutineHandle& running) {
    // The earlier fade must stop first, or two routines would write the same alpha. The new one
    // starts from the current tint, so a reversal midway does not jump.
    StopRoutine(running);
    running = {};
    if (!graphic) return;
    const float from = graphic->tint().a;
    // A switched-off toggle runs no routines: it shows its state at once.
    if (instant || from == alpha || !isActiveAndEnabled()) {
        SetAlpha(graphic, alpha);
        return;
    }
    running = StartRoutine(Fade(graphic, from, alpha));
}

void BetterToggle::PlayEffect(bool instant) {
    FadeGraphic(onGraphic.Get(), m_IsOn ? 1.0f : 0.0f, instant, onFade_);
    FadeGraphic(offGraphic.Get(), m_IsOn ? 0.0f : 1.0f, instant, offFade_);
}

void BetterToggle::SetGroup(BetterToggleGroup* group) {
    SetToggleGroup(group, true);
    PlayEffect(true);
}

// With setMemberValue false the toggle joins or leaves the list but m_Group keeps its value, which
// is how OnEnable finds the group again after OnDisable passed null. Registration has to precede
// the notification, because the group rejects toggles it does not list.
void BetterToggle::SetToggleGroup(BetterToggleGroup* newGroup, bool setMemberValue) {
    BetterToggleGroup* old = m_Group.Get();
    if (old) old->UnregisterToggle(this);
    if (setMemberValue) m_Group = newGroup;
    if (newGroup && isActiveAndEnabled()) newGroup->RegisterToggle(this);
    if (newGroup && newGroup != old && m_IsOn && isActiveAndEnabled()) newGroup->NotifyToggleOn(this);
}

void BetterToggle::InternalToggle() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Set(!m_IsOn, true);
}

void BetterToggle::OnPointerClick(PointerEventData&) { InternalToggle(); }
void BetterToggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void BetterToggle::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(m_Group.Get(), false);
    PlayEffect(true);
}

void BetterToggle::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void BetterToggleGroup::RegisterToggle(BetterToggle* toggle) {
    if (!toggle) return;
    for (const auto& t : m_BetterToggles) {
        if (t.Get() == toggle) return;
    }
    m_BetterToggles.emplace_back(toggle);
}

void BetterToggleGroup::UnregisterToggle(BetterToggle* toggle) {
    // Entries whose reference has gone empty are dropped along the way.
    std::erase_if(m_BetterToggles, [toggle](const Ref<BetterToggle>& t) { return !t || t.Get() == toggle; });
}

void BetterToggleGroup::NotifyToggleOn(BetterToggle* toggle) {
    const bool member = std::any_of(m_BetterToggles.begin(), m_BetterToggles.end(),
                                    [toggle](const Ref<BetterToggle>& t) { return t.Get() == toggle; });
    if (!member) {
        Log::Error("BetterToggle {0} is not part of BetterToggleGroup {1}",
                   toggle ? toggle->gameObject()->name : std::string("null"), gameObject()->name);
        return;
    }
    // Iterates over a copy, since the callbacks run by Set may register or unregister toggles.
    const std::vector<Ref<BetterToggle>> members = m_BetterToggles;
    for (const auto& ref : members) {
        if (BetterToggle* t = ref.Get(); t && t != toggle) t->Set(false, true);
    }
}

bool BetterToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_BetterToggles.begin(), m_BetterToggles.end(),
                       [](const Ref<BetterToggle>& t) { return t && t->isOn(); });
}

std::vector<BetterToggle*> BetterToggleGroup::ActiveToggles() const {
    std::vector<BetterToggle*> out;
    for (const auto& t : m_BetterToggles) {
        if (t && t->isOn()) out.push_back(t.Get());
    }
    return out;
}

void BetterToggleGroup::SetAllTogglesOff() {
    const bool old = m_AllowSwitchOff;
    // Without this temporary permission the last toggle would switch itself back on.
    m_AllowSwitchOff = true;
    const std::vector<Ref<BetterToggle>> members = m_BetterToggles;
    for (const auto& ref : members) {
        if (BetterToggle* t = ref.Get()) t->Set(false, true);
    }
    m_AllowSwitchOff = old;
}

} // namespace engine
