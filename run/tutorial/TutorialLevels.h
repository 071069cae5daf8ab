#pragma once
// The first-run tutorial levels a new player plays before the menu's modes: the tutorial
// opens the level the stored progress names, brings a fallen or blocked character back to
// the last revive spot passed, and at the level's end stores the progress and reloads the
// scene. The levels' objects: a threat the pet shoots away, a wall that sends the character
// back, the death handler that restarts a level, the ink switch and a completion object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "run/hazards/Hazards.h"
#include "run/world/LandLoader.h"

namespace engine {
class Transform;
}

namespace Quillrun {

// One tutorial level's world: a floor loader as any other, switched off until chosen.
class TutorialWorldLoader : public LandLoader {
public:
    engine::Ref<engine::Transform> tutorialEndPosition;
    std::vector<engine::Ref<engine::Transform>> reviveSpots;
    std::vector<engine::Ref<engine::GameObject>> preTutorialHideItems;
    void VisitFields(engine::FieldVisitor& v);
};

class QR_GamePlayTutorial : public engine::Script {
public:
    static constexpr float FALL_HEIGHT = -20;
    static constexpr float REVIVE_MOVE_SECONDS = 1;
    static constexpr int SKIP_PROGRESS = 2;

    std::vector<engine::Ref<TutorialWorldLoader>> _tutorials;
    std::vector<engine::Ref<engine::Transform>> reviveSpots;
    engine::Ref<engine::Transform> tutorialEndDist;
    engine::Ref<engine::Transform> _currentReviveSpot;
    float _nextRevivePos = 0;
    int _currentReviveIndex = 0;

    // Moves the character to the current revive spot over a second, held still on the way
    // (a second call while it moves does nothing).
    void GoToCurrentReviveSpot();
    void SkipTutorial();
    bool isMovingToReviveSpot() const { return _moving; }
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    bool _moving = false;
};

// An obstacle in the way that the pet shoots away when the character reaches it; touching
// it sends the character back to the revive spot.
class TutorialThreat : public Destructible {
public:
    // What the equipment in the run answers for a threat the character reached.
    enum class PetShot { NoApplier, NoAbility, Launched };
    // Filled by the pet's side: looks for the active pet's applier and its prop-destroying
    // ability and launches the shot at the threat. Unset: there is no applier in the scene.
    static inline std::function<PetShot(TutorialThreat&)> launchPetShot;

protected:
    void OnCollision(const engine::Collision2D& collision) override;
    void OnTrigger(engine::Collider2D* other) override;
};

// A death in a tutorial level restarts the level; the continue offer it shows goes away.
class TutorialDeathHandler : public engine::Script {
protected:
    void Awake() override;
    void OnDestroy() override { _died.Release(); }

private:
    engine::Routine HideContinueNextFrame();
    engine::EventToken _died;
};

// Ink without end while the level is learnt: set when enabled, kept until the brush is built anew.
class TutorialToggleInfiniteInk : public engine::Script {
protected:
    void OnEnable() override;
    void Update() override;
};

class CompleteTutorialOnCollision : public engine::Script {
public:
    int tutorialSetValue = 0;
    void VisitFields(engine::FieldVisitor& v) { v.Field("tutorialSetValue", tutorialSetValue); }

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

// Shows each level's hint while its level is open and the run is on, and the tutorial's
// own controls (the skip button) while the run is on: the menu stays the menu.
class TutorialHints : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> levels;
    std::vector<engine::Ref<engine::GameObject>> hints; // one per level
    std::vector<engine::Ref<engine::GameObject>> whileRunning;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("levels", levels);
        v.Field("hints", hints);
        v.Field("whileRunning", whileRunning);
    }

protected:
    void Update() override;
};

// A wall that sends the character back to the revive spot.
class OnCollisionGoToReviveSpot : public engine::Script {
public:
    engine::Ref<QR_GamePlayTutorial> _gamePlayTutorial;
    void VisitFields(engine::FieldVisitor& v) { v.Field("_gamePlayTutorial", _gamePlayTutorial); }

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

} // namespace Quillrun
