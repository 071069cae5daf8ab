/*
 * Keeps a static list of panels keyed by class and decides what a released Escape key does. Awake
 * initialises the child panels and lists them; OnDestroy resets them and empties the list. A key
 * release goes to the top panel of the back-key stack, and only when that stack is empty to the
 * configured last action.
 */
#include "ui/PanelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "services/localization/LocalizeUtils.h"
#include "services/settings/SettingManager.h"
#include "services/state/StateManager.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::PanelManager, "Tolvane.UI.PanelManager", engine::Script)

namespace Tolvane::UI {

// An entry of exactly this class wins over one that merely derives from it, whatever their order.
// Such an entry ends the search even when its panel is destroyed, so the cast must accept null.
Panel* FindRegisteredPanel(const std::type_info& type, Panel* (*cast)(Panel*)) {
    for (auto& [key, ref] : PanelManager::registered())
        if (key == std::type_index(type)) return cast(ref.Get());
    for (auto& [key, ref] : PanelManager::registered())
        if (Panel* p = ref.Get(); p && cast(p)) return p;
    return nullptr;
}

void PanelManager::AddPanel(Panel* panel) {
    if (!panel) return;
    // The key is the object's runtime class, not Panel. A second panel of the same class takes
    // over the existing entry, which keeps its place in the order.
    const std::type_index key(typeid(*panel));
    for (auto& [type, ref] : _panelDict) {
        if (type == key) {
            ref = panel;
            return;
        }
    }
    _panelDict.emplace_back(key, panel);
}

PanelManager* PanelManager::instance() {
    if (PanelManager* m = _instance.Get()) return m;
    PanelManager* found = engine::FindObjectOfType<PanelManager>();
    _instance = found;
    return found;
}

std::vector<Panel*> PanelManager::ChildPanels() const {
    std::vector<Panel*> out;
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (Panel* p = t->GetChild(i)->gameObject()->GetComponent<Panel>()) out.push_back(p);
    return out;
}

void PanelManager::Awake() {
    std::vector<engine::Ref<Panel>> panels;
    for (Panel* p : ChildPanels()) panels.emplace_back(p);
    // Handles are looked up again at each step because an Init may destroy its own panel or a
    // sibling. Registration follows Init, so a panel's Init finds only the siblings before it in
    // the list.
    for (auto& ref : panels) {
        if (Panel* p = ref.Get()) p->Init();
        if (Panel* p = ref.Get()) AddPanel(p);
    }
}

void PanelManager::OnDestroy() {
    std::vector<engine::Ref<Panel>> panels;
    for (Panel* p : ChildPanels()) panels.emplace_back(p);
    for (auto& ref : panels)
        if (Panel* p = ref.Get()) p->Reset();
    // The list is static and would outlive this manager.
    _panelDict.clear();
}

void PanelManager::Update() {
    if (!_allowEscapeKey || !engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    OnBackKey();
}

void PanelManager::OnBackKey() {
    // Destroyed panels are dropped, never called.
    auto& stack = const_cast<std::vector<engine::Ref<Panel>>&>(Panel::shownPanels());
    while (!stack.empty() && !stack.back().Get()) stack.pop_back();
    if (!stack.empty()) {
        // While the static switch is off, the key release is still used up here and the panel is
        // not told.
        if (_isEscapeKeyAllowed) stack.back().Get()->TriggerBackClick();
        return;
    }
    using StateManagement::State;
    switch (_lastBackClickAction) {
    case LastBackClickAction::Callback: gameQuitted.Raise(); break;
    case LastBackClickAction::OpenSettings:
        // In any other state the key does nothing for this action.
        if (StateManagement::StateManager::Compare({State::Game, State::PauseGame})) SettingManager::ToggleUI();
        break;
    case LastBackClickAction::QuitGame:
        // The flag keeps repeated key releases from stacking up dialogs. Cancel clears it through
        // the callback set in PostQuitConfirm.
        if (!_isQuitGameConfirmShown) {
            _isQuitGameConfirmShown = true;
            PostQuitConfirm();
        }
        break;
    default: break;
    }
}

void PanelManager::PostQuitConfirm() {
    // A confirm dialog, so that Cancel keeps the game running.
    auto m = std::make_shared<Message>();
    m->format = MessageFormat::Confirm;
    m->title = LocalizeUtils::GetFormat(TermCategory::Message, "Exit {0}?", LocalizeUtils::Get("Quillrun"));
    m->content = LocalizeUtils::Get(TermCategory::Message, "Are you sure you want to exit the game?");
    m->confirmButtonText = "Exit";
    m->confirmCallback = [] { engine::Application::Quit(); };
    // The dialog may outlast this manager, so the callback holds a weak handle and does nothing
    // once the manager is gone.
    m->cancelCallback = [self = engine::Ref<PanelManager>(this)] {
        if (PanelManager* pm = self.Get()) pm->ResetQuitGameConfirmShown();
    };
    MessageManager::Show(std::move(m));
}

} // namespace Tolvane::UI
