/*
 * Turns pointer input into a stroke and keeps the ink level that limits it. Each frame Update
 * takes one path: press starts a stroke, release ends it, hold pulls the tip and spends ink, and
 * an idle pointer regains ink. Spending and regaining both end in RefreshMeter, which clamps the
 * level and raises the percentage for listeners. The ink and its multipliers are static, so they
 * outlive a single controller.
 */
#include "run/drawing/BrushController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "run/core/Smoothing.h"
#include "services/game/BalanceSettings.h"
#include "run/standins/RunInput.h"
#include "services/game/GameManager.h"
#include "services/state/StateManager.h"

ENGINE_REGISTER_TYPE(Quillrun::BrushController, "Quillrun.BrushController", engine::Script, ENGINE_METHOD(RefillInk),
                     ENGINE_METHOD(ToggleBrush), ENGINE_METHOD(ToggleInfiniteInk))

namespace Quillrun {

using Tolvane::StateManagement::State;
using Tolvane::StateManagement::StateManager;

float BrushController::_totalInk() { return BalanceSettings::current().INK_DEFAULT_MAX * maxInkMultiplier; }

int BrushController::InkPercentage(float ink, float total) {
    // Written as a negation so that a NaN total also gives 0. As an example, 30 of 80 is 37.5
    // percent and rounds to 38.
    if (!(total > 0)) return 0;
    return engine::Mathf::RoundToInt(ink / total * 100.0f);
}

void BrushController::Awake() { instance = this; }

void BrushController::OnEnable() {
    _completedToken = Tolvane::GameManager::gameCompleted.Subscribe([] {
        // The multipliers are static, so without this reset a finished game's bonuses would carry
        // into the next.
        inkRegenMultiplier = 1;
        maxInkMultiplier = 1;
    });
}

void BrushController::OnDisable() { _completedToken.Release(); }

void BrushController::Update() {
    const PointerState p = RunInput::pointer();
    if (p.pressed) {
        // _isInking is still false from the last release, so dragging on from a press over the UI
        // draws nothing.
        if (p.overUI) return;
        StartStroke(p.position);
        inputDetected.Raise(true);
    } else if (p.released) {
        inputDetected.Raise(false);
        _isInking = false;
    } else if (!p.held) {
        RegainInk();
    } else if (_isInking && _currentInk > 0) {
        // Holding with no ink left neither draws nor regains; the pointer must be lifted first.
        ContinueStroke(p.position);
    }
}

void BrushController::StartStroke(engine::Vector2 screen) {
    engine::Vector3 world = RunInput::ScreenToWorld(screen);
    world.z = 0;
    if (engine::Transform* tip = trailTF.Get()) tip->SetPosition(world);
    // A new stroke starts from rest, not with the last stroke's pull.
    _velocity = engine::Vector3::zero();
    if (TrailRendererWith2DCollider* trail = trail2D.Get()) {
        // Stays set until the first ContinueStroke clears it, after the tip has jumped to the new
        // start.
        trail->pausing = true;
        trail->ResetMesh();
    }
    _isInking = true;
}

void BrushController::ContinueStroke(engine::Vector2 screen) {
    if (TrailRendererWith2DCollider* trail = trail2D.Get()) trail->pausing = false;
    _targetMousePosition = screen;
    engine::Vector3 target = RunInput::ScreenToWorld(screen);
    target.z = 0;
    const float dt = engine::Time::deltaTime();
    if (engine::Transform* tip = trailTF.Get()) {
        tip->SetPosition(SmoothDamp(tip->position(), target, _velocity, smoothTime, dt));
    }
    if (StateManager::Compare(State::Game) || _infiniteInk) {
        // The cost follows the smoothed tip's speed, not the pointer's: 0.02 s at speed 5 with a
        // consumption of 10 costs 1 ink.
        _currentInk -= dt * _velocity.magnitude() * BalanceSettings::current().INK_CONSUMPTION_SPEED;
    }
    RefreshMeter();
}

void BrushController::RegainInk() {
    _currentInk += BalanceSettings::current().INK_REGAIN_SPEED * inkRegenMultiplier * engine::Time::deltaTime();
    RefreshMeter();
}

void BrushController::RefreshMeter() {
    const float total = _totalInk();
    // The inner Max keeps the range valid for a negative capacity. When the capacity shrinks,
    // surplus ink is cut off here.
    _currentInk = engine::Mathf::Clamp(_currentInk, 0.0f, engine::Mathf::Max(total, 0.0f));
    valueUpdated.Raise(InkPercentage(_currentInk, total));
}

void BrushController::ToggleBrush(bool on) {
    if (TrailRendererWith2DCollider* trail = trail2D.Get()) trail->gameObject()->SetActive(on);
}

void BrushController::VisitFields(engine::FieldVisitor& v) {
    v.Field("trailTF", trailTF);
    v.Field("smoothTime", smoothTime);
    v.Field("trail2D", trail2D);
    v.Field("_infiniteInk", _infiniteInk);
}

} // namespace Quillrun
