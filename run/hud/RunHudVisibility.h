#pragma once
// Keeps the run's HUD off while the menu is up: switched off when the app enters the
// Menu state (or is in it when this comes up) and on again when a run enters Game, so
// the menu shows no run counters and a tap on it cannot reach the HUD's buttons. Other
// states (a dialog, the pause) leave the HUD as it is.
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "services/state/State.h"

namespace Quillrun {

class RunHudVisibility : public engine::Script {
public:
    engine::Ref<engine::GameObject> _hudGO;

    void Apply(Tolvane::StateManagement::State state);
    void VisitFields(engine::FieldVisitor& v) { v.Field("_hudGO", _hudGO); }

protected:
    void Awake() override;
};

} // namespace Quillrun
