#pragma once
// Objects that feed an achievement counter themselves; one per process, made from
// a group's controller template when the achievement manager starts.
#include "foundation/singletons/Singleton.h"

namespace Tolvane {

class AchievementController : public PersistentSingleton<AchievementController> {
public:
    // Reports the group's counter now.
    virtual void UpdateProgress() = 0;
};

// Reports the whole seconds played (unscaled time) under "StayInGame" at each pause
// and at quit; a resume starts a new stretch.
class AchievementStayInGameController : public AchievementController {
public:
    float _startTime = 0.0f;

    void UpdateProgress() override;
    int _stayInGameSeconds() const;

    void VisitFields(engine::FieldVisitor& v) { AchievementController::VisitFields(v); }

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace Tolvane
