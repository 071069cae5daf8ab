/*
 * Runs the tutorial level that the stored progress points to, along with the threats, hints and
 * helpers placed in it. Awake copies the level's end and revive spots into QR_GamePlayTutorial,
 * and FixedUpdate follows the player along them until the end is passed. Falls, threats and
 * collision objects all send the player back through GoToCurrentReviveSpot. Progress is kept by
 * GameModeLoader, which hears of a finish or a skip through TutorialFinished.
 */
#include "run/tutorial/TutorialLevels.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameModeLoader.h"
#include "run/drawing/BrushController.h"
#include "run/player/PlayerController.h"
#include "run/screens/ContinuePanel.h"
#include "services/state/StateManager.h"
#include "ui/PanelManager.h"

ENGINE_REGISTER_TYPE(Quillrun::TutorialWorldLoader, "Quillrun.TutorialWorldLoader", Quillrun::LandLoader)
ENGINE_REGISTER_TYPE(Quillrun::QR_GamePlayTutorial, "Quillrun.QR_GamePlayTutorial", engine::Script,
                     ENGINE_METHOD(GoToCurrentReviveSpot), ENGINE_METHOD(SkipTutorial))
ENGINE_REGISTER_TYPE(Quillrun::TutorialThreat, "Quillrun.TutorialThreat", Quillrun::Destructible)
ENGINE_REGISTER_TYPE(Quillrun::TutorialDeathHandler, "Quillrun.TutorialDeathHandler", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::TutorialToggleInfiniteInk, "Quillrun.TutorialToggleInfiniteInk", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::CompleteTutorialOnCollision, "Quillrun.CompleteTutorialOnCollision", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::TutorialHints, "Quillrun.TutorialHints", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::OnCollisionGoToReviveSpot, "Quillrun.OnCollisionGoToReviveSpot", engine::Script)

namespace Quillrun {

namespace {
bool IsPlayer(const engine::GameObject* go) { return go && go->CompareTag("Player"); }

// Prefers the collider's object and falls back to the collision's own. The result may be null,
// which IsPlayer turns down.
engine::GameObject* Other(const engine::Collision2D& collision) {
    return collision.collider ? collision.collider->gameObject() : collision.gameObject;
}
} // namespace

void TutorialWorldLoader::VisitFields(engine::FieldVisitor& v) {
    LandLoader::VisitFields(v);
    v.Field("tutorialEndPosition", tutorialEndPosition);
    v.Field("reviveSpots", reviveSpots);
    v.Field("preTutorialHideItems", preTutorialHideItems);
}

// --- the tutorial ---------------------------------------------------------------------

void QR_GamePlayTutorial::Awake() {
    if (_tutorials.empty()) {
        engine::Log::Info("There's no tutorial, skipping.");
        GameModeLoader::TutorialFinished(-1, true);
        return;
    }
    const int count = static_cast<int>(_tutorials.size());
    const int stored = GameModeLoader::totalTutorialLevels();
    // A stored total is kept, except a 2 beside three or more passed levels: those two contradict
    // each other, so the current count replaces it.
    if (stored == 0 || (stored == 2 && GameModeLoader::tutorialPassed() >= 3)) {
        GameModeLoader::SetTotalTutorialLevels(count);
    }
    const int passed = GameModeLoader::tutorialPassed();
    // The number passed is also the index of the level to play: with three tutorials, 1 picks the
    // second, while 3 is out of range and switches no level on.
    if (passed >= 0 && passed < count) {
        if (TutorialWorldLoader* level = _tutorials[static_cast<std::size_t>(passed)].Get()) {
            for (const auto& item : level->preTutorialHideItems) {
                if (engine::GameObject* go = item.Get()) go->SetActive(false);
            }
            tutorialEndDist = level->tutorialEndPosition;
            reviveSpots = level->reviveSpots;
            // Switched on last, so scripts that wake with the level find its hide items off and
            // its end and spots already copied.
            level->gameObject()->SetActive(true);
        }
    }
    _currentReviveIndex = 0;
    if (reviveSpots.empty()) {
        // Without spots the tutorial's own position serves, so a return still has somewhere to go.
        _currentReviveSpot = transform();
        return;
    }
    _currentReviveSpot = reviveSpots[0];
    // With a single spot _nextRevivePos stays unset; FixedUpdate does not read it then, as index 0
    // is already the last.
    if (reviveSpots.size() >= 2) {
        if (engine::Transform* next = reviveSpots[1].Get()) _nextRevivePos = next->position().x;
    }
}

void QR_GamePlayTutorial::FixedUpdate() {
    // A dead character is tossed on while its level starts again: that is no pass.
    if (_tutorials.empty() || PlayerController::playerDead) return;
    engine::Transform* player = PlayerController::tf.Get();
    if (!player) return;
    const engine::Vector3 at = player->position();
    const int last = static_cast<int>(reviveSpots.size()) - 1;
    // Advances one spot per step at most and never goes back, so the spots must be listed by
    // rising x. With spots at 0, 10 and 20, a player at 12 gets index 1 and the next mark 20; past
    // 20 the index is 2 and no further mark is looked up.
    if (_currentReviveIndex < last && at.x > _nextRevivePos) {
        ++_currentReviveIndex;
        _currentReviveSpot = reviveSpots[static_cast<std::size_t>(_currentReviveIndex)];
        if (_currentReviveIndex < last) {
            if (engine::Transform* next = reviveSpots[static_cast<std::size_t>(_currentReviveIndex + 1)].Get()) {
                _nextRevivePos = next->position().x;
            }
        }
    }
    engine::Transform* end = tutorialEndDist.Get();
    if (end && at.x > end->position().x) {
        GameModeLoader::TutorialFinished(-1, true);
        // Removing the component keeps the finish from being reported again on later steps, and
        // the return skips the fall check.
        engine::Destroy(this);
        return;
    }
    // Checked after the spot has advanced, so a player who falls just past a new spot returns to
    // that one.
    if (at.y < FALL_HEIGHT) GoToCurrentReviveSpot();
}

void QR_GamePlayTutorial::GoToCurrentReviveSpot() {
    PlayerController* player = PlayerController::instance.Get();
    engine::Transform* spot = _currentReviveSpot.Get();
    // FixedUpdate calls this on each step the player is below the fall height. Without the _moving
    // test each call would start another move, and the second would read the body as kinematic and
    // leave it so at the end.
    if (!player || !spot || _moving) return;
    // Held still on the way: a falling body would otherwise keep its speed and drop
    // through the move, and arrive at the spot falling.
    _moving = true;
    const bool wasKinematic = player->rb.isKinematic();
    player->rb.SetVelocity({0, 0});
    player->rb.SetKinematic(true);
    engine::Ref<QR_GamePlayTutorial> self(this);
    engine::Ref<PlayerController> who(player);
    // Player and tutorial are checked separately, since either may be gone when the move ends; the
    // player's body gets its former mode back even if the tutorial no longer exists.
    engine::Tweens::Move(player->gameObject(), spot->position(), REVIVE_MOVE_SECONDS).OnComplete([self, who, wasKinematic] {
        if (PlayerController* p = who.Get()) {
            p->rb.SetVelocity({0, 0});
            p->rb.SetKinematic(wasKinematic);
        }
        if (QR_GamePlayTutorial* t = self.Get()) t->_moving = false;
    });
}

void QR_GamePlayTutorial::SkipTutorial() { GameModeLoader::TutorialFinished(SKIP_PROGRESS, true); }

void QR_GamePlayTutorial::VisitFields(engine::FieldVisitor& v) {
    v.Field("_tutorials", _tutorials);
    v.Field("reviveSpots", reviveSpots);
    v.Field("tutorialEndDist", tutorialEndDist);
}

// --- the levels' objects ---------------------------------------------------------------

void TutorialThreat::OnTrigger(engine::Collider2D* other) {
    if (!other || !IsPlayer(other->gameObject())) return;
    // The hook is optional: unset, it counts as NoApplier, and the threat explodes rather than
    // block the way. A launched shot makes this method leave the threat standing.
    const PetShot shot = launchPetShot ? launchPetShot(*this) : PetShot::NoApplier;
    if (shot == PetShot::Launched) return;
    if (shot == PetShot::NoApplier) {
        engine::Log::Error("We have an active pet, but could not find a pet data applier in the scene? We just gonna "
                           "destroy ourselves so we don't softlock");
    } else {
        engine::Log::Error("Our active pet does not have the destroy props ability. Shouldn't we give a pet with that "
                           "ability for this tutorial??? Destroying anyway.");
    }
    Explode();
}

void TutorialThreat::OnCollision(const engine::Collision2D& collision) {
    if (!IsPlayer(Other(collision))) return;
    // Once the tutorial has removed itself there is none to find, and touching the threat moves
    // nobody.
    if (auto* tutorial = engine::FindObjectOfType<QR_GamePlayTutorial>()) tutorial->GoToCurrentReviveSpot();
}

void TutorialDeathHandler::Awake() {
    engine::Ref<TutorialDeathHandler> self(this);
    _died = PlayerController::died.Subscribe([self] {
        TutorialDeathHandler* handler = self.Get();
        if (!handler) return;
        if (PlayerController* player = PlayerController::instance.Get()) player->Restart();
        // Hiding waits a frame, so a continue panel that another listener opens on the same death
        // is caught too.
        if (Tolvane::UI::PanelManager::Get<ContinuePanel>()) handler->StartRoutine(handler->HideContinueNextFrame());
    });
}

engine::Routine TutorialDeathHandler::HideContinueNextFrame() {
    co_await engine::NextFrame();
    // Asked for again because the panel may have gone during the frame waited.
    if (Tolvane::UI::PanelManager::Get<ContinuePanel>()) Tolvane::UI::PanelManager::Hide<ContinuePanel>();
}

void TutorialToggleInfiniteInk::OnEnable() {
    // Without a brush at this moment nothing is set, and it is not tried again before the next
    // enabling.
    if (BrushController* brush = BrushController::instance.Get()) brush->_infiniteInk = true;
}

void TutorialToggleInfiniteInk::Update() {
    if (Tolvane::StateManagement::StateManager::Compare(Tolvane::StateManagement::State::Game)) engine::Destroy(this);
}

void TutorialHints::Update() {
    const bool running = Tolvane::StateManagement::StateManager::Compare(Tolvane::StateManagement::State::Game);
    auto show = [](engine::GameObject* go, bool on) {
        if (go && go->activeSelf() != on) go->SetActive(on);
    };
    // Hints and levels are paired by index. A hint shows only while the game runs and its level is
    // active, so with three hints and two levels the third stays off.
    for (std::size_t i = 0; i < hints.size(); ++i) {
        const engine::GameObject* level = i < levels.size() ? levels[i].Get() : nullptr;
        show(hints[i].Get(), running && level && level->activeSelf());
    }
    for (const auto& go : whileRunning) show(go.Get(), running);
}

void CompleteTutorialOnCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsPlayer(Other(collision))) GameModeLoader::TutorialFinished(tutorialSetValue, false);
}

void OnCollisionGoToReviveSpot::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!IsPlayer(Other(collision))) return;
    // Looked up at the player's first hit and then kept, which spares later hits the search. If
    // none is found the hit does nothing, and the next one searches again.
    if (!_gamePlayTutorial) _gamePlayTutorial = engine::FindObjectOfType<QR_GamePlayTutorial>();
    if (QR_GamePlayTutorial* tutorial = _gamePlayTutorial.Get()) tutorial->GoToCurrentReviveSpot();
}

} // namespace Quillrun
