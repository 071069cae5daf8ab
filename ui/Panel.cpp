#include "ui/Panel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "services/state/StateManager.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::Panel, "Tolvane.UI.Panel", engine::Script)

namespace Tolvane::UI {

void Panel::Init() {
    stateToken_ =
        StateManagement::StateManager::stateChanged.Subscribe([this](StateManagement::State s) { OnStateChanged(s); });
}

void Panel::Reset() { stateToken_.Release(); }

void Panel::TriggerBackClick() {
    if (!hideOnBack || stack_.empty() || stack_.back().Get() != this) return;
    OnBackClick();
}

void Panel::Toggle(bool show) {
    gameObject()->SetActive(show);
    if (hideOnBack) {
        if (show) {
            stack_.push_back(engine::Ref<Panel>(this));
        } else if (!stack_.empty() && stack_.back().Get() == this) {
            stack_.pop_back();
        }
    }
    if (show) showTime_ = engine::Time::unscaledTime();
}

bool Panel::isShown() const { return gameObject()->activeSelf(); }

} // namespace Tolvane::UI
