#pragma once
// The id-based tween library: moves, rotations, scales, colours, alphas and plain
// values over a duration along an ease, with a delay, loops, scaled or real time and
// a completion callback. Tweens advance in the frame's tween slot; a tween whose
// target object is destroyed is dropped silently. Code keeps the id to cancel.
//
//     engine::TweenId id = engine::Tweens::MoveLocal(go, {0, 5, 0}, 0.3f)
//                  .SetEase(engine::Ease::EaseOutQuad).SetDelay(0.1f).OnComplete([] { ... });
//     engine::Tweens::Cancel(id);
#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Ease.h"

namespace engine {

// Once: one pass. Repeat: passes from the start again. PingPong: there and back is one loop.
enum class LoopType : int { Once = 0, Repeat = 1, PingPong = 2 };
ENGINE_ENUM(LoopType, "Tolvane.LoopType", Once, Repeat, PingPong)

// A tween's id: a slot and its generation, so an id kept after its tween ended never
// names a later tween.
using TweenId = std::int64_t;
inline constexpr TweenId NO_TWEEN = -1;

// A handle to set a new tween up; reads its record by id, so a stale one does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}
    TweenId id() const { return id_; }
    operator TweenId() const { return id_; }

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count: passes (Repeat) or round trips (PingPong); 0 or less repeats without end.
    Tween& SetLoop(LoopType loop, int count = 0);
    // Real (unscaled) time when set: runs while the game is paused by a time scale of 0.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& OnComplete(std::function<void()> callback);
    // Called with the eased value each time a value tween moves.
    Tween& OnUpdate(std::function<void(float)> callback);

private:
    TweenId id_ = NO_TWEEN;
};

class Tweens {
public:
    // --- position ---------------------------------------------------------------
    static Tween Move(GameObject* target, Vector3 to, float duration);      // world
    static Tween MoveLocal(GameObject* target, Vector3 to, float duration); // local
    // One axis (0 x, 1 y, 2 z), world or local.
    static Tween MoveAxis(GameObject* target, int axis, float to, float duration, bool local);
    static Tween MoveX(GameObject* t, float to, float d) { return MoveAxis(t, 0, to, d, false); }
    static Tween MoveY(GameObject* t, float to, float d) { return MoveAxis(t, 1, to, d, false); }
    static Tween MoveZ(GameObject* t, float to, float d) { return MoveAxis(t, 2, to, d, false); }
    static Tween MoveLocalX(GameObject* t, float to, float d) { return MoveAxis(t, 0, to, d, true); }
    static Tween MoveLocalY(GameObject* t, float to, float d) { return MoveAxis(t, 1, to, d, true); }
    static Tween MoveLocalZ(GameObject* t, float to, float d) { return MoveAxis(t, 2, to, d, true); }
    // Toward a target that may move, at `speed` units a second; ends on arrival and is
    // dropped when either object goes.
    static Tween MoveToward(GameObject* target, Transform* destination, float speed);
    // To where a moving destination is at each step, arriving after `duration` along the ease.
    static Tween MoveFollow(GameObject* target, Transform* destination, float duration);

    // --- rotation and scale -----------------------------------------------------
    static Tween Rotate(GameObject* target, Vector3 eulerTo, float duration);      // world Euler degrees
    static Tween RotateLocal(GameObject* target, Vector3 eulerTo, float duration); // local Euler degrees
    // By `degrees` around a local axis, from the rotation at the tween's start.
    static Tween RotateAround(GameObject* target, Vector3 axis, float degrees, float duration);
    static Tween Scale(GameObject* target, Vector3 to, float duration); // local scale

    // --- colour and alpha (of the object's first registered component, see TweenTargets)
    static Tween Color(GameObject* target, engine::Color to, float duration);
    static Tween Alpha(GameObject* target, float to, float duration);

    // --- values -----------------------------------------------------------------
    // from..to handed to onUpdate; `owner` (may be null) kills it when destroyed.
    static Tween Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate);

    // --- control ----------------------------------------------------------------
    // Cancels one tween; its completion runs only with callComplete. False when no such tween runs.
    static bool Cancel(TweenId id, bool callComplete = false);
    // Cancels every tween of the object; returns how many.
    static int Cancel(const GameObject* target, bool callComplete = false);
    static bool IsTweening(TweenId id);
    static bool IsTweening(const GameObject* target);
    static int Count();
    static void CancelAll();

    // Advances every tween by the frame's scaled or real time (the frame hook calls it).
    static void Advance(float scaledDelta, float realDelta);
};

} // namespace engine
