/*
 * In each physics step the chaser either moves on at `speed` or, while a timed catch-up window is
 * open and it trails too far, is smoothed towards a set gap behind the player. Events steer it
 * between steps: checkpoints recompute the speed, the game start and snap-slides may open the
 * window, and deaths or cleared screens start a tween that places it behind the player.
 */
#include "run/chaser/BackDangerController.h"

#include "engine/motion/Tweens.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/core/Smoothing.h"
#include "run/player/PlayerController.h"
#include "run/player/PlayerLandInteraction.h"
#include "services/game/BalanceSettings.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(Quillrun::BackDangerController, "Quillrun.BackDangerController", engine::Script)

namespace Quillrun {

namespace {
float PlayerX() {
    engine::Transform* t = PlayerController::tf.Get();
    return t ? t->position().x : 0.0f;
}
} // namespace

int BackDangerController::CheckpointLevel() { return CheckpointManager::level; }

// Level 0 already includes one increment: with a start speed of 20 and an increment of 2, level 0
// gives 22 and level 3 gives 28.
float BackDangerController::SpeedForLevel(int level) {
    const BalanceSettings& s = BalanceSettings::current();
    return static_cast<float>(s.CHASER_START_SPEED + s.CHASER_SPEED_INCREMENT_PER_LEVEL * (level + 1));
}

void BackDangerController::Awake() {
    Singleton::Awake();
    // An object that is not the singleton's instance stops here, so it does not react to the run's
    // events.
    if (!isInstance()) return;
    Track(PlayerController::screenCleared.Subscribe([this] { ResetPosition(); }));
    Track(PlayerController::died.Subscribe([this] { ResetPosition(); }));
    Track(CheckpointManager::checkpointInitialized.Subscribe([this] { ResetSpeed(); }));
    Track(CheckpointManager::newCheckpointCreated.Subscribe([this](float) { ResetSpeed(); }));
    Track(PlayerLandInteraction::playerSnapSliding.Subscribe([this] { Intensify(); }));
    Track(Tolvane::GameManager::gameStarted.Subscribe([this] { StartGame(); }));
    ResetSpeed();
}

void BackDangerController::StartGame() {
    if (engine::GameObject* body = chaserGO.Get()) body->SetActive(true);
    Intensify();
}

void BackDangerController::Intensify() {
    // A chaser that is already close gets no window. At x 50 with the player at 100 and a distance
    // of 30, the gap of 50 opens one for `intensifyHoldPeriod` seconds.
    if (PlayerX() - transform()->position().x > intensifyDist) {
        intensifiedTime = engine::Time::time() + intensifyHoldPeriod;
    }
}

void BackDangerController::ResetPosition() {
    // Death and a cleared screen can follow each other closely; without the cancel, two tweens
    // would pull the object to different places.
    engine::Tweens::Cancel(_moveBack);
    _moveBack = engine::Tweens::Move(gameObject(), {PlayerX() - offset, HEIGHT, 0}, RESET_DURATION);
}

void BackDangerController::FixedUpdate() {
    if (PlayerController::playerDead || !Tolvane::GameManager::isGameStarted) return;
    const engine::Vector3 p = transform()->position();
    const float playerX = PlayerX();
    // Catch-up ends when time runs out or the gap has closed, whichever comes first, and the plain
    // speed takes over.
    if (engine::Time::time() < intensifiedTime && p.x < playerX - intensifyDist) {
        engine::Vector3 next = SmoothDamp(p, {playerX - intensifyDist, HEIGHT, 0}, velocity, CATCH_UP_SMOOTH_TIME,
                                          engine::Time::deltaTime());
        // Only x is taken from the smoothing; height and depth stay pinned.
        transform()->SetPosition({next.x, HEIGHT, 0});
        return;
    }
    transform()->Translate({speed * engine::Time::deltaTime(), 0, 0});
}

void BackDangerController::VisitFields(engine::FieldVisitor& v) {
    v.Field("offset", offset);
    v.Field("speed", speed);
    v.Field("intensifyDist", intensifyDist);
    v.Field("intensifyHoldPeriod", intensifyHoldPeriod);
    v.Field("chaserGO", chaserGO);
}

} // namespace Quillrun
