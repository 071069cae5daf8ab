#pragma once
// Small companions of the run's character: the eye that shows death, the head
// position that followers track, and a continuous push.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace Quillrun {

// Swaps the eye to its dead-eye sprite on a fatal hit and back on revive.
class PlayerDeadEye : public engine::Script {
public:
    // The eye; the renderer on this object when the scene leaves it unset.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Sprite> sprite;
    engine::Ref<engine::Sprite> aliveSprite;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
    void OnDestroy() override { _listeners.Clear(); }

private:
    void Show(engine::Sprite* shown);
    engine::EventTokenList _listeners;
};

// Publishes the head of the run's character, for what follows it (magnet, claw).
class PlayerHeadTransform : public engine::Script {
public:
    static inline engine::Ref<engine::Transform> tf;

protected:
    void Awake() override { tf = transform(); }
    void OnEnable() override;
    void OnDisable() override { _startedToken.Release(); }

private:
    engine::EventToken _startedToken;
};

// Pushes the run's character with a continuous force every frame.
class PlayerForceAdder : public engine::Script {
public:
    engine::Vector2 forceVector{20, 1};
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Update() override;
};

} // namespace Quillrun
