#pragma once
// Panel: the base of every screen. A panel shows and hides through its virtual
// Toggle, follows the app state from Init to Reset, and while marked
// `_hideOnBackClick` stands on the one process-wide back-key stack when shown.
// HolderPanel initialises the panels below it, SingletonPanel<T> keeps one static
// instance, SimpleStatePanel is shown exactly while the app is in one state.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "services/state/State.h"

namespace Tolvane::UI {

class Panel : public engine::Script {
public:
    virtual void Init();
    virtual void Reset();
    virtual void OnStateChanged(StateManagement::State) {}
    virtual void TriggerBackClick();
    virtual void OnBackClick() { Hide(); }
    virtual void Show() { Toggle(true); }
    virtual void Hide() { Toggle(false); }
    virtual void Toggle(bool show);

    // The panel's object is active (in itself).
    bool isShown() const;
    float shownTime() const { return _shownTime; }
    bool hideOnBackClick() const { return _hideOnBackClick; }
    void SetHideOnBackClick(bool on) { _hideOnBackClick = on; }

    // The back-key stack holds weak handles: a destroyed panel reads as null and is
    // skipped, never called.
    static const std::vector<engine::Ref<Panel>>& shownPanels() { return _shownPanels; }
    // Empties the back-key stack without hiding anything.
    static void Clear() { _shownPanels.clear(); }
    static void HideCurrent();
    static void HideAll();
    template <class T> static bool IsNoPanelShownExcept();
    template <class T> static bool IsPanelShown();
    template <class T> static bool IsPanelOnTop();

    void VisitFields(engine::FieldVisitor& v) { v.Field("_hideOnBackClick", _hideOnBackClick); }

protected:
    void CheckShownPanels(bool show);
    // Drops destroyed entries from the top so the top is a live panel or the stack is empty.
    static void DropDeadTop();

    bool _hideOnBackClick = false;
    float _shownTime = 0.0f;

private:
    std::vector<engine::EventToken> stateTokens_;
    static inline std::vector<engine::Ref<Panel>> _shownPanels;
};

template <class T> bool Panel::IsNoPanelShownExcept() {
    for (const auto& p : _shownPanels)
        if (!dynamic_cast<T*>(p.Get())) return false;
    return true;
}
template <class T> bool Panel::IsPanelShown() {
    for (const auto& p : _shownPanels)
        if (dynamic_cast<T*>(p.Get())) return true;
    return false;
}
template <class T> bool Panel::IsPanelOnTop() {
    return !_shownPanels.empty() && dynamic_cast<T*>(_shownPanels.back().Get()) != nullptr;
}

// Initialises and resets every panel below it, at any depth, inactive ones included.
class HolderPanel : public Panel {
public:
    void Init() override;
    void Reset() override;

private:
    template <class F> void ForEachBelow(F f);
};

// Finds a registered panel by type; defined by the registry.
Panel* FindRegisteredPanel(const std::type_info& type, Panel* (*cast)(Panel*));

template <class T> class SingletonPanel : public Panel {
public:
    void Init() override {
        Panel::Init();
        _instance = static_cast<T*>(this);
    }
    static T* instance() {
        if (T* t = _instance.Get()) return t;
        T* found =
            dynamic_cast<T*>(FindRegisteredPanel(typeid(T), [](Panel* p) -> Panel* { return dynamic_cast<T*>(p); }));
        if (!found) found = engine::FindObjectOfType<T>();
        _instance = found;
        return found;
    }
    static bool instanceExists() { return _instance.Get() != nullptr; }

private:
    static inline engine::Ref<T> _instance;
};

class SimpleStatePanel : public Panel {
public:
    void OnStateChanged(StateManagement::State state) override { Toggle(state == _state); }

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_state", _state);
    }

    StateManagement::State _state = StateManagement::State::None;
};

} // namespace Tolvane::UI
