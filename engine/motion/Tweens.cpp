/*
 * Runs tweens from pooled records that are addressed by id. The Tweens factories fill a record
 * obtained from Create, the Tween setters find it again by id, and Advance moves the running ones:
 * Step counts down the delay, Begin reads the start values and Apply writes the eased value to the
 * target. Ending or cancelling a tween erases its id at once, but its record waits in a freed list
 * until Compact runs outside a pass, since a callback may cancel the very tween that is calling
 * it. The state is one shared Library without locks, so calls must not overlap between threads.
 */
#include "engine/motion/Tweens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SlotTable.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/motion/TweenTargets.h"

namespace engine {

namespace {

enum class Kind {
    Position,
    LocalPosition,
    Axis,
    LocalAxis,
    Rotation,
    LocalRotation,
    RotateAround,
    Scale,
    Tint,
    Fade,
    Value,
    Toward,
    Follow
};

// The kind decides what from and to hold: a position, Euler angles, a scale, a colour, or a single
// number in x (one axis, an alpha, a plain value, the degrees of RotateAround).
struct Record {
    Kind kind = Kind::Value;
    Ref<GameObject> target;
    // False just for a value tween made without an owner; otherwise a vanished target drops the
    // tween.
    bool needsTarget = true;
    Ref<Component> component; // colour or alpha target
    Ref<Transform> destination;
    int axis = 0;
    Vector4 from;
    Vector4 to;
    Quaternion startRotation;
    Vector3 rotateAxis;
    // Time in double: a float sum of frame times falls short of the duration after many frames.
    double duration = 0.0;
    double delay = 0.0;
    double elapsed = 0.0;
    float speed = 0.0f;
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::Once;
    int loopCount = 0;
    int loopsDone = 0;
    bool backward = false;
    bool realTime = false;
    bool started = false;
    // Advance skips a tween in the frame that made it, so its first step comes in a later frame.
    int createdFrame = 0;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
};

// Frame times are floats: a pass counts as ended this close to its end.
constexpr double TIME_TOLERANCE = 1e-6;

// The id is kept beside the record because the record alone cannot tell whether the tween still
// runs; check the id in the table before using the pointer.
struct Entry {
    SlotId id;
    Record* record;
};

struct Library {
    SlotTable<Record*> table; // ids: a cancelled tween's id never names a later one
    // Boxed so that record addresses stay the same when this vector grows. Nothing here removes a
    // box, so the pool stays at its peak size.
    std::vector<std::unique_ptr<Record>> owned;
    std::vector<Record*> spare;
    std::vector<Entry> active; // in creation order
    // Records of cancelled or ended tweens are reused only after the pass that may still
    // be running one of their callbacks.
    std::vector<Record*> freed;
    bool advancing = false;
};
Library& L() {
    static Library library;
    return library;
}

// The generation fills the high 32 bits and the index the low 32: generation 3 at index 5 gives 3
// * 4294967296 + 5 = 12884901893.
TweenId IdOf(SlotId id) { return (static_cast<TweenId>(id.generation) << 32) | id.index; }
SlotId SlotOf(TweenId id) {
    // NO_TWEEN (-1) and 0 stand for no tween and give a default SlotId.
    if (id <= 0) return {};
    return {static_cast<std::uint32_t>(id & 0xFFFFFFFF), static_cast<std::uint32_t>(id >> 32)};
}

Record* Find(TweenId id) {
    Record** r = L().table.Find(SlotOf(id));
    return r ? *r : nullptr;
}

// Safe to repeat for the same id: the second call finds no record, so a record enters the freed
// list once per tween.
void Free(SlotId id) {
    Library& lib = L();
    Record** r = lib.table.Find(id);
    if (!r) return;
    lib.freed.push_back(*r);
    lib.table.Erase(id);
}

// Drops ended tweens from the active list and makes their records reusable.
void Compact() {
    Library& lib = L();
    // During a pass Advance walks the active list by index and may be inside a record's callback,
    // so nothing is moved or reset until it ends.
    if (lib.advancing || lib.freed.empty()) return;
    std::erase_if(lib.active, [&](const Entry& e) { return !lib.table.Contains(e.id); });
    // The reset also destroys the stored callbacks and whatever they captured, and the next tween
    // starts from default settings.
    for (Record* r : lib.freed) {
        *r = Record{};
        lib.spare.push_back(r);
    }
    lib.freed.clear();
}

// Takes a spare record, or boxes a new one, and enters it in both the table and the active list.
// Compacting first lets records freed since the last pass be reused here.
Tween Create(Kind kind, GameObject* target, float duration) {
    Library& lib = L();
    Compact();
    Record* record;
    if (lib.spare.empty()) {
        lib.owned.push_back(std::make_unique<Record>());
        record = lib.owned.back().get();
    } else {
        record = lib.spare.back();
        lib.spare.pop_back();
    }
    const SlotId id = lib.table.Insert(record);
    lib.active.push_back({id, record});
    Record& r = *record;
    r.kind = kind;
    r.target = target;
    // Negative, infinite and NaN durations become 0, which Step treats as a tween that ends on its
    // first step, whatever its loop setting.
    r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0;
    r.createdFrame = Time::frameCount();
    return Tween(IdOf(id));
}

Vector4 V4(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
Vector4 V4(Color c) { return {c.r, c.g, c.b, c.a}; }
Vector3 V3(Vector4 v) { return {v.x, v.y, v.z}; }
// The ends are returned exactly, as the formula can miss them in float: from 100000000 to 1, b - a
// rounds to -100000000 and the sum would be 0 instead of 1.
float Mix(float a, float b, float k) { return k == 1.0f ? b : (k == 0.0f ? a : a + (b - a) * k); }
Vector4 Mix(Vector4 a, Vector4 b, float k) {
    return {Mix(a.x, b.x, k), Mix(a.y, b.y, k), Mix(a.z, b.z, k), Mix(a.w, b.w, k)};
}

float Get(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
Vector3 With(Vector3 v, int axis, float value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
    return v;
}

// Euler targets are reached the short way round on each axis.
Vector4 NearAngles(Vector4 from, Vector4 to) {
    // From 350 to 10 the difference is +20, so the target becomes 370 and the tween passes through
    // 360 instead of turning back by 340. The result may therefore lie outside 0 to 360.
    return {from.x + Mathf::DeltaAngle(from.x, to.x), from.y + Mathf::DeltaAngle(from.y, to.y),
            from.z + Mathf::DeltaAngle(from.z, to.z), 0.0f};
}

// Reads the start values when the tween begins (after its delay). False: the target is unusable.
bool Begin(Record& r, GameObject* go) {
    // The object is null just for value tweens without an owner, and their case does not touch t.
    Transform* t = go ? go->transform() : nullptr;
    switch (r.kind) {
    case Kind::Position:
    case Kind::Follow: r.from = V4(t->position()); break;
    case Kind::LocalPosition: r.from = V4(t->localPosition()); break;
    case Kind::Axis: r.from.x = Get(t->position(), r.axis); break;
    case Kind::LocalAxis: r.from.x = Get(t->localPosition(), r.axis); break;
    case Kind::Rotation:
        // The target angles are adjusted here and not at creation, because the short way depends
        // on the rotation the object has after the delay.
        r.from = V4(t->eulerAngles());
        r.to = NearAngles(r.from, r.to);
        break;
    case Kind::LocalRotation:
        r.from = V4(t->localEulerAngles());
        r.to = NearAngles(r.from, r.to);
        break;
    case Kind::RotateAround: r.startRotation = t->localRotation(); break;
    case Kind::Scale: r.from = V4(t->localScale()); break;
    case Kind::Tint: {
        Component* c = r.component.Get();
        auto color = c ? TweenTargets::GetColor(*c) : std::nullopt;
        if (!color) return false;
        r.from = V4(*color);
        break;
    }
    case Kind::Fade: {
        Component* c = r.component.Get();
        auto alpha = c ? TweenTargets::GetAlpha(*c) : std::nullopt;
        if (!alpha) return false;
        r.from.x = *alpha;
        break;
    }
    case Kind::Value:
    case Kind::Toward: break;
    }
    return true;
}

// Puts the value at shape k (0 start, 1 end) on the target.
void Apply(Record& r, GameObject* go, float k) {
    Transform* t = go ? go->transform() : nullptr;
    // The end point is read again at each step while from stays fixed, so at k = 1 the object
    // lands on the destination's current position.
    if (r.kind == Kind::Follow) {
        if (Transform* destination = r.destination.Get()) r.to = V4(destination->position());
    }
    const Vector4 v = Mix(r.from, r.to, k);
    switch (r.kind) {
    case Kind::Position:
    case Kind::Follow: t->SetPosition(V3(v)); break;
    case Kind::LocalPosition: t->SetLocalPosition(V3(v)); break;
    // Reads the position afresh and replaces one axis, so other code or a second tween can move
    // the other two meanwhile.
    case Kind::Axis: t->SetPosition(With(t->position(), r.axis, v.x)); break;
    case Kind::LocalAxis: t->SetLocalPosition(With(t->localPosition(), r.axis, v.x)); break;
    case Kind::Rotation: t->SetEulerAngles(V3(v)); break;
    case Kind::LocalRotation: t->SetLocalEulerAngles(V3(v)); break;
    case Kind::RotateAround:
        // Turned from the stored start rotation instead of the current one, so rounding does not
        // build up and a full 360 degrees is a real turn. Multiplying on the right makes the axis
        // local.
        t->SetLocalRotation(r.startRotation * Quaternion::AngleAxis(Mix(0.0f, r.to.x, k), r.rotateAxis));
        break;
    case Kind::Scale: t->SetLocalScale(V3(v)); break;
    case Kind::Tint:
        // When the component has gone but its object has not, the tween runs on to its end without
        // writing anything.
        if (Component* c = r.component.Get()) TweenTargets::SetColor(*c, {v.x, v.y, v.z, v.w});
        break;
    case Kind::Fade:
        if (Component* c = r.component.Get()) TweenTargets::SetAlpha(*c, v.x);
        break;
    case Kind::Value:
    case Kind::Toward: break;
    }
}

void Report(const char* what, const std::exception* e) {
    if (e) {
        Log::Error("[Tweens] A tween's {0} callback threw: {1}", what, e->what());
    } else {
        Log::Error("[Tweens] A tween's {0} callback threw", what);
    }
}

// Stops exceptions here so that a failing callback neither ends the pass for the other tweens nor
// leaves the advancing flag set.
template <class F> void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Report(what, &e);
    } catch (...) {
        Report(what, nullptr);
    }
}

// Moves one tween by dt. Returns true when it has ended (its completion is due).
bool Step(Record& r, GameObject* go, double dt, float& updateValue, bool& updated) {
    if (r.delay > 0.0) {
        r.delay -= dt;
        if (r.delay > TIME_TOLERANCE) return false;
        // The time left over from the delay goes into the first pass: a delay of 0.05 with a frame
        // of 0.08 leaves -0.03, so the tween starts 0.03 in.
        dt = std::max(0.0, -r.delay);
        r.delay = 0.0;
    }
    if (!r.started) {
        // An unusable colour or alpha target ends the tween without an update, yet its completion
        // callback still runs.
        if (!Begin(r, go)) return true;
        r.started = true;
    }
    // Moves by speed alone, so duration, ease and loop play no part. Advance has already checked
    // that the destination exists.
    if (r.kind == Kind::Toward) {
        Transform* dest = r.destination.Get();
        Transform* t = go->transform();
        const Vector3 next = Vector3::MoveTowards(t->position(), dest->position(), r.speed * static_cast<float>(dt));
        t->SetPosition(next);
        // An exact comparison: it depends on MoveTowards returning the destination itself once
        // that is within reach.
        return (next - dest->position()).sqrMagnitude() == 0.0f;
    }
    r.elapsed += dt;
    // Passes that end in this frame, a long frame included; bounded for endless loops.
    for (int guard = 0; r.elapsed >= r.duration - TIME_TOLERANCE; ++guard) {
        // The last value is applied with k = 1 directly and not through the ease, so the target
        // ends exactly on it.
        if (r.duration <= 0.0 || r.loop == LoopType::Once) {
            Apply(r, go, 1.0f);
            updateValue = r.to.x;
            updated = true;
            return true;
        }
        if (r.loop == LoopType::Repeat) {
            // With a count of 0 or less the test stops before the increment, so an endless loop
            // does not count its passes.
            if (r.loopCount > 0 && ++r.loopsDone >= r.loopCount) {
                Apply(r, go, 1.0f);
                updateValue = r.to.x;
                updated = true;
                return true;
            }
        } else if (r.backward) {
            // The end of the way back closes one loop, so a PingPong of duration 1 and count 1
            // ends after 2 seconds, at the start value.
            if (r.loopCount > 0 && ++r.loopsDone >= r.loopCount) {
                Apply(r, go, 0.0f);
                updateValue = r.from.x;
                updated = true;
                return true;
            }
            r.backward = false;
        } else {
            r.backward = true;
        }
        // Carries the surplus into the next pass: with a duration of 0.1, an elapsed time of 0.35
        // uses up three passes and leaves 0.05, so t is 0.5.
        r.elapsed = std::max(0.0, r.elapsed - r.duration);
        // After a very long frame the remaining whole durations are dropped in one go instead of
        // being walked through one by one.
        if (guard > 64) r.elapsed = std::fmod(r.elapsed, r.duration);
    }
    const float t = static_cast<float>(r.elapsed / r.duration);
    // On the way back the progress is mirrored before easing, so the motion retraces its outward
    // path: a quarter into the return it is where it was at t = 0.75.
    const float k = EaseProgress(r.ease, r.backward ? 1.0f - t : t);
    Apply(r, go, k);
    updateValue = Mix(r.from.x, r.to.x, k);
    updated = true;
    return false;
}

} // namespace

// --- Tween ------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (Record* r = Find(id_)) r->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // The delay is a countdown that Step checks first, so setting it on a running tween pauses it;
    // the start values are not read again.
    if (Record* r = Find(id_)) r->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    return *this;
}
Tween& Tween::SetLoop(LoopType loop, int count) {
    if (Record* r = Find(id_)) {
        r->loop = loop;
        r->loopCount = count;
    }
    return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (Record* r = Find(id_)) r->realTime = ignore;
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Record* r = Find(id_)) r->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void(float)> callback) {
    if (Record* r = Find(id_)) r->onUpdate = std::move(callback);
    return *this;
}

// --- Tweens -----------------------------------------------------------------------

namespace {
Tween Vector(Kind kind, GameObject* target, Vector3 to, float duration) {
    // A null target gives a handle holding NO_TWEEN, on which the chained setters do nothing.
    if (!target) return Tween();
    Tween tween = Create(kind, target, duration);
    Find(tween)->to = V4(to);
    return tween;
}
} // namespace

Tween Tweens::Move(GameObject* target, Vector3 to, float duration) {
    return Vector(Kind::Position, target, to, duration);
}
Tween Tweens::MoveLocal(GameObject* target, Vector3 to, float duration) {
    return Vector(Kind::LocalPosition, target, to, duration);
}
Tween Tweens::MoveAxis(GameObject* target, int axis, float to, float duration, bool local) {
    if (!target || axis < 0 || axis > 2) return Tween();
    Tween tween = Create(local ? Kind::LocalAxis : Kind::Axis, target, duration);
    Record* r = Find(tween);
    r->axis = axis;
    r->to.x = to;
    return tween;
}
Tween Tweens::MoveToward(GameObject* target, Transform* destination, float speed) {
    if (!target || !destination) return Tween();
    // The duration of 0 is a placeholder, as Step returns for this kind before it looks at the
    // duration.
    Tween tween = Create(Kind::Toward, target, 0.0f);
    Record* r = Find(tween);
    r->destination = destination;
    r->speed = std::max(0.0f, speed);
    return tween;
}
Tween Tweens::MoveFollow(GameObject* target, Transform* destination, float duration) {
    if (!target || !destination) return Tween();
    Tween tween = Create(Kind::Follow, target, duration);
    Find(tween)->destination = destination;
    return tween;
}
Tween Tweens::Rotate(GameObject* target, Vector3 eulerTo, float duration) {
    return Vector(Kind::Rotation, target, eulerTo, duration);
}
Tween Tweens::RotateLocal(GameObject* target, Vector3 eulerTo, float duration) {
    return Vector(Kind::LocalRotation, target, eulerTo, duration);
}
Tween Tweens::RotateAround(GameObject* target, Vector3 axis, float degrees, float duration) {
    if (!target) return Tween();
    Tween tween = Create(Kind::RotateAround, target, duration);
    Record* r = Find(tween);
    // A zero axis cannot be normalized, so the turn is then made around forward.
    r->rotateAxis = axis.sqrMagnitude() > 0.0f ? axis.normalized() : Vector3::forward();
    r->to.x = degrees;
    return tween;
}
Tween Tweens::Scale(GameObject* target, Vector3 to, float duration) {
    return Vector(Kind::Scale, target, to, duration);
}
Tween Tweens::Color(GameObject* target, engine::Color to, float duration) {
    // The component is chosen now, but its colour is read when the tween begins, so changes made
    // during the delay count.
    Component* c = target ? TweenTargets::FindColor(*target) : nullptr;
    if (!c) {
        if (target) Log::Warning("[Tweens] Color: '{0}' has no component with a colour", target->name);
        return Tween();
    }
    Tween tween = Create(Kind::Tint, target, duration);
    Record* r = Find(tween);
    r->component = c;
    r->to = V4(to);
    return tween;
}
Tween Tweens::Alpha(GameObject* target, float to, float duration) {
    Component* c = target ? TweenTargets::FindAlpha(*target) : nullptr;
    if (!c) {
        if (target) Log::Warning("[Tweens] Alpha: '{0}' has no component with an alpha", target->name);
        return Tween();
    }
    Tween tween = Create(Kind::Fade, target, duration);
    Record* r = Find(tween);
    r->component = c;
    r->to.x = to;
    return tween;
}
Tween Tweens::Value(GameObject* owner, float from, float to, float duration, std::function<void(float)> onUpdate) {
    Tween tween = Create(Kind::Value, owner, duration);
    Record* r = Find(tween);
    r->needsTarget = owner != nullptr;
    r->from.x = from;
    r->to.x = to;
    r->onUpdate = std::move(onUpdate);
    return tween;
}

bool Tweens::Cancel(TweenId id, bool callComplete) {
    Record* r = Find(id);
    if (!r) return false;
    // The callback is moved out before the record is freed, because it may start a tween that
    // compacts and reuses that record. Inside it, the id already counts as ended.
    std::function<void()> done = callComplete ? std::move(r->onComplete) : nullptr;
    Free(SlotOf(id));
    if (done) Guarded("completion", done);
    return true;
}

int Tweens::Cancel(const GameObject* target, bool callComplete) {
    if (!target) return 0;
    // The ids are gathered first, since completion callbacks can start tweens and so grow the
    // active list during the walk.
    std::vector<TweenId> ids;
    Library& lib = L();
    for (const Entry& e : lib.active) {
        if (lib.table.Contains(e.id) && e.record->target.Get() == target) ids.push_back(IdOf(e.id));
    }
    int count = 0;
    // A tween that an earlier callback has already cancelled returns false here and is not
    // counted.
    for (TweenId id : ids) count += Cancel(id, callComplete) ? 1 : 0;
    return count;
}

bool Tweens::IsTweening(TweenId id) { return Find(id) != nullptr; }

bool Tweens::IsTweening(const GameObject* target) {
    if (!target) return false;
    Library& lib = L();
    for (const Entry& e : lib.active) {
        if (lib.table.Contains(e.id) && e.record->target.Get() == target) return true;
    }
    return false;
}

int Tweens::Count() { return static_cast<int>(L().table.size()); }

void Tweens::CancelAll() {
    Library& lib = L();
    // Completions are not called. Free leaves the active list alone, so it can be walked here,
    // also from a callback during a pass.
    for (const Entry& e : lib.active) Free(e.id);
    Compact();
}

void Tweens::Advance(float scaledDelta, float realDelta) {
    Library& lib = L();
    const int frame = Time::frameCount();
    // Completions wait until the pass is over and the list compacted, so they run with their own
    // tween gone and its record ready for reuse.
    std::vector<std::function<void()>> completed;
    // Tweens made during this pass (by callbacks) wait for the next frame.
    const std::size_t count = lib.active.size();
    lib.advancing = true;
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, not referenced: a callback that starts a tween can make the vector reallocate.
        const Entry entry = lib.active[i];
        if (!lib.table.Contains(entry.id)) continue;
        Record* r = entry.record;
        if (r->createdFrame == frame) continue;
        GameObject* go = r->target.Get();
        if ((r->needsTarget && !go) || ((r->kind == Kind::Toward || r->kind == Kind::Follow) && !r->destination)) {
            Free(entry.id); // its object is gone: dropped without completion
            continue;
        }
        float value = 0.0f;
        bool updated = false;
        const bool ended = Step(*r, go, r->realTime ? realDelta : scaledDelta, value, updated);
        if (updated && r->onUpdate) {
            // Records are boxed and reused only after the pass, so a callback that starts
            // or cancels tweens cannot move or destroy this one.
            Guarded("update", [&] { r->onUpdate(value); });
        }
        // The update callback may have cancelled this tween; its completion must then not be
        // queued.
        if (ended && lib.table.Contains(entry.id)) {
            if (r->onComplete) completed.push_back(std::move(r->onComplete));
            Free(entry.id);
        }
    }
    lib.advancing = false;
    Compact();
    for (auto& done : completed) Guarded("completion", done);
}

} // namespace engine
