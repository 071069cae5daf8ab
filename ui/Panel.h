#pragma once
// STAND-IN for the panel base of the UI framework, as far as the state and
// boot code needs it: show/hide by the scene object's active flag, the static
// back-key stack, and the state subscription made in Init. The UI framework
// replaces this with the full panel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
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

    bool isShown() const;
    float showTime() const { return showTime_; }

    // Empties the back-key stack; hides nothing itself.
    static void Clear() { stack_.clear(); }
    static const std::vector<engine::Ref<Panel>>& shownPanels() { return stack_; }

    bool hideOnBack = false;

private:
    engine::EventToken stateToken_;
    float showTime_ = 0.0f;
    static inline std::vector<engine::Ref<Panel>> stack_;
};

} // namespace Tolvane::UI
