/*
 * Ties the HUD object to the app state: Awake applies the present state and then subscribes, and
 * both routes end in Apply.
 */
#include "run/hud/RunHudVisibility.h"

#include "engine/data/TypeRegistry.h"
#include "services/state/StateManager.h"

ENGINE_REGISTER_TYPE(Quillrun::RunHudVisibility, "Quillrun.RunHudVisibility", engine::Script)

namespace Quillrun {

using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

void RunHudVisibility::Awake() {
    // The controller may have entered the menu before this object woke.
    Apply(StateManager::Get());
    // The handler captures a Ref, so a state change delivered after this object is gone does
    // nothing.
    Track(StateManager::stateChanged.Subscribe([self = engine::Ref<RunHudVisibility>(this)](State s) {
        if (RunHudVisibility* v = self.Get()) v->Apply(s);
    }));
}

void RunHudVisibility::Apply(State state) {
    engine::GameObject* hud = _hudGO.Get();
    if (!hud) return;
    if (state == State::Menu) hud->SetActive(false);
    if (state == State::Game) hud->SetActive(true);
}

} // namespace Quillrun
