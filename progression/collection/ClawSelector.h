#pragma once
// The claw that grabs the picked model of the collection screen, with the effect it plays
// when a record levels up; ClawPositioner puts an object at the character's head a
// moment after it is switched on.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Animation.h"
#include "engine/motion/Tweens.h"

namespace Quillrun {

class ClawSelector : public engine::Script {
public:
    static inline engine::Ref<ClawSelector> instance;
    static constexpr float MOVE_SECONDS = 0.5f;

    engine::Vector3 startPos{0, 0, 0};
    engine::Ref<engine::GameObject> UpgradeFXGO;
    engine::Ref<engine::Animation> anim;

    void SelectTarget(engine::Transform* target);
    void DoUpgradeFX();
    // Back under the object it started under, so a target that goes does not take it along.
    void ReturnHome();
    // Returns home when it hangs anywhere under `t`.
    static void ReleaseFrom(const engine::Transform* t);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;

private:
    engine::TweenId _moveTweenID = engine::NO_TWEEN;
    engine::Ref<engine::Transform> _home;
};

class ClawPositioner : public engine::Script {
public:
    // Where the character's head is (the run fills it; unset, the object stays put).
    static inline bool (*headPosition)(engine::Vector3& position) = nullptr;
    engine::Vector3 offset{0, 0, 0};

    void VisitFields(engine::FieldVisitor& v) { v.Field("offset", offset); }

protected:
    void OnEnable() override;

private:
    engine::Routine MoveToHead();
};

} // namespace Quillrun
