/*
 * Keeps each panel's active flag and the static back-key stack in step. Toggle switches the object
 * and then lets CheckShownPanels push or pop the panel; HideCurrent and HideAll take entries off
 * that stack and hide them. Init subscribes a panel to state changes until Reset, and HolderPanel
 * passes both calls on to the panels below it.
 */
#include "ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "services/state/StateManager.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::Panel, "Tolvane.UI.Panel", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::HolderPanel, "Tolvane.UI.HolderPanel", Tolvane::UI::Panel)
ENGINE_REGISTER_TYPE(Tolvane::UI::SimpleStatePanel, "Tolvane.UI.SimpleStatePanel", Tolvane::UI::Panel)

namespace Tolvane::UI {

void Panel::Init() {
    stateTokens_.push_back(StateManagement::StateManager::stateChanged.Subscribe(
        [ref = engine::Ref<Panel>(this)](StateManagement::State s) {
            if (Panel* p = ref.Get()) p->OnStateChanged(s);
        }));
}

void Panel::Reset() { stateTokens_.clear(); }

void Panel::TriggerBackClick() {
    if (_hideOnBackClick) OnBackClick();
}

void Panel::Toggle(bool show) {
    // The stack update below still runs when the object is missing or being destroyed, so a panel
    // hidden during teardown also leaves the top.
    if (engine::GameObject* go = gameObject(); go && !go->isBeingDestroyed()) go->SetActive(show);
    CheckShownPanels(show);
    if (show) _shownTime = engine::Time::unscaledTime();
}

void Panel::CheckShownPanels(bool show) {
    if (!_hideOnBackClick) return;
    DropDeadTop();
    const bool onTop = !_shownPanels.empty() && _shownPanels.back().Get() == this;
    if (show) {
        if (!onTop) _shownPanels.emplace_back(this);
    } else if (onTop) {
        _shownPanels.pop_back();
        // The pop may uncover entries of destroyed panels; they go too, so the next top is live.
        DropDeadTop();
    }
}

void Panel::DropDeadTop() {
    while (!_shownPanels.empty() && !_shownPanels.back().Get()) _shownPanels.pop_back();
}

bool Panel::isShown() const { return gameObject() && gameObject()->activeSelf(); }

void Panel::HideCurrent() {
    DropDeadTop();
    if (_shownPanels.empty()) return;
    Panel* top = _shownPanels.back().Get();
    // Popped before Hide, because Hide comes back through CheckShownPanels. With A below B, B is
    // taken off, its Hide finds A on top and leaves it there.
    _shownPanels.pop_back();
    top->Hide();
}

void Panel::HideAll() {
    while (!_shownPanels.empty()) {
        Panel* top = _shownPanels.back().Get();
        _shownPanels.pop_back();
        if (top) top->Hide();
    }
}

template <class F> void HolderPanel::ForEachBelow(F f) {
    // Handles first: an Init may build or destroy objects below.
    std::vector<engine::Ref<Panel>> below;
    // The holder itself must be left out: calling its own Init or Reset from here would recurse
    // without end.
    for (Panel* p : gameObject()->GetComponentsInChildren<Panel>(true))
        if (p != this) below.emplace_back(p);
    for (auto& ref : below)
        if (Panel* p = ref.Get()) f(*p);
}

void HolderPanel::Init() {
    Panel::Init();
    ForEachBelow([](Panel& p) { p.Init(); });
}

void HolderPanel::Reset() {
    Panel::Reset();
    ForEachBelow([](Panel& p) { p.Reset(); });
}

} // namespace Tolvane::UI
