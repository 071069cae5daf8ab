/*
 * Moves one shared claw between the objects it grabs by reparenting it and tweening it to a local
 * offset. Because it hangs under its target, it has to be sent home before that target is
 * destroyed, which ReleaseFrom does. A static hook lets records trigger its level-up effect
 * without knowing about it.
 */
#include "progression/collection/ClawSelector.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "progression/equippables/BaseEquippableData.h"

ENGINE_REGISTER_TYPE(Quillrun::ClawSelector, "ClawSelector", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::ClawPositioner, "ClawPositioner", engine::Script)

namespace Quillrun {

namespace {
// A record's level-up plays the claw's effect (the records sit below the screens).
const bool upgradeFxHooked = [] {
    BaseEquippableData::levelUpEffect = [] {
        if (ClawSelector* claw = ClawSelector::instance.Get()) claw->DoUpgradeFX();
    };
    // The value is unused; initialising the constant is what runs the lambda and installs the hook
    // at program start.
    return true;
}();
} // namespace

void ClawSelector::VisitFields(engine::FieldVisitor& v) {
    v.Field("startPos", startPos);
    v.Field("UpgradeFXGO", UpgradeFXGO);
    v.Field("anim", anim);
}

void ClawSelector::Awake() {
    instance = this;
    _home = transform()->parent();
    // An authored animation wins; otherwise the first one among the children is taken, inactive
    // ones included.
    if (!anim.Get()) anim = gameObject()->GetComponentInChildren<engine::Animation>(true);
}

void ClawSelector::SelectTarget(engine::Transform* target) {
    if (!target) return;
    if (engine::Animation* a = anim.Get()) a->Play();
    // Keeping the world position leaves the claw where it was, so the tween below starts there and
    // glides to startPos under the new parent.
    transform()->SetParent(target, true);
    // A tween still running from an earlier pick would compete with the new one over the position.
    engine::Tweens::Cancel(_moveTweenID);
    _moveTweenID = engine::Tweens::MoveLocal(gameObject(), startPos, MOVE_SECONDS);
}

void ClawSelector::ReturnHome() {
    engine::Tweens::Cancel(_moveTweenID);
    if (engine::Transform* home = _home.Get()) transform()->SetParent(home, false);
}

void ClawSelector::ReleaseFrom(const engine::Transform* t) {
    ClawSelector* claw = instance.Get();
    if (claw && t && claw->transform()->IsChildOf(t)) claw->ReturnHome();
}

void ClawSelector::DoUpgradeFX() {
    engine::GameObject* fx = UpgradeFXGO.Get();
    if (!fx) return;
    // Switching off first makes the effect restart even when it is still active from the previous
    // level-up.
    fx->SetActive(false);
    fx->SetActive(true);
}

void ClawPositioner::OnEnable() { StartRoutine(MoveToHead()); }

engine::Routine ClawPositioner::MoveToHead() {
    co_await engine::WaitForSeconds(1.0f);
    engine::Vector3 head;
    if (headPosition && headPosition(head)) transform()->SetPosition(head + offset);
}

} // namespace Quillrun
