#pragma once
// The power-up switchboard: each power-up either switches on its object, whose own
// start-up does the work (magnets, vehicles, tiny dash, black hole, revive dash), or
// starts one of the character's routines.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Quillrun {

class PowerUpController : public engine::Script {
public:
    static PowerUpController* instance() { return _instance.Get(); }

    engine::Ref<engine::GameObject> magnetGO;
    engine::Ref<engine::GameObject> superMagnetGO;
    engine::Ref<engine::GameObject> bikeGO;
    engine::Ref<engine::GameObject> jetGO;
    engine::Ref<engine::GameObject> tinyDashGO;
    engine::Ref<engine::GameObject> blackholdGO;
    engine::Ref<engine::GameObject> reviveDashGO;

    void DoMagnet();
    void DoSuperMagnet();
    void DoBike();
    void DoJet();
    void DoSuperDash();
    void DoFatMode();
    void DoTinyDash();
    void DoBlackhole();
    void DoReviveDash();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override { _instance = this; }

private:
    static inline engine::Ref<PowerUpController> _instance;
};

} // namespace Quillrun
