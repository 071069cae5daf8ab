#pragma once
// BetterToggle: a toggle with two graphics, one shown when on and one when off,
// faded over 0.1 s of real time or switched at once. BetterToggleGroup keeps at most
// one of its toggles on (exactly one unless switching off is allowed).
#include "engine/data/FieldVisitor.h"
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Selectable.h"
#include "engine/core/Routine.h"

namespace engine {

class BetterToggleGroup;

class BetterToggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    static constexpr float FADE_SECONDS = 0.1f;

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> onGraphic;
    Ref<Graphic> offGraphic;
    Event<bool> onValueChanged;
    CallList onValueChangedCalls;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void Set(bool value) { Set(value, true); }
    void Set(bool value, bool sendCallback);
    BetterToggleGroup* group() const { return m_Group.Get(); }
    // Stores the group, joins it and shows the state at once.
    void SetGroup(BetterToggleGroup* group);
    void SetToggleGroup(BetterToggleGroup* newGroup, bool setMemberValue);
    void PlayEffect(bool instant);

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { PlayEffect(true); }

    void VisitFields(FieldVisitor& v);

private:
    void InternalToggle();
    void FadeGraphic(Graphic* graphic, float alpha, bool instant, RoutineHandle& running);
    static Routine Fade(Ref<Graphic> graphic, float from, float to);

    bool m_IsOn = false;
    Ref<BetterToggleGroup> m_Group;
    RoutineHandle onFade_;
    RoutineHandle offFade_;
};

class BetterToggleGroup : public Script {
public:
    bool m_AllowSwitchOff = false;
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool v) { m_AllowSwitchOff = v; }

    void RegisterToggle(BetterToggle* toggle);
    void UnregisterToggle(BetterToggle* toggle);
    // Switches every other member off; a stranger is logged and changes nothing.
    void NotifyToggleOn(BetterToggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<BetterToggle*> ActiveToggles() const;
    void SetAllTogglesOff();
    const std::vector<Ref<BetterToggle>>& toggles() const { return m_BetterToggles; }

    void VisitFields(FieldVisitor& v) { v.Field("m_AllowSwitchOff", m_AllowSwitchOff); }

private:
    std::vector<Ref<BetterToggle>> m_BetterToggles;
};

} // namespace engine
