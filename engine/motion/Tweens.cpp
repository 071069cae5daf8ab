#include "engine/motion/Tweens.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
    Toward
};

struct Record {
    Kind kind = Kind::Value;
    Ref<GameObject> target;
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
    int createdFrame = 0;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
};

// Frame times are floats: a pass counts as ended this close to its end.
constexpr double TIME_TOLERANCE = 1e-6;

constexpr std::uint32_t SLOT_BITS = 21;
constexpr std::uint32_t SLOT_MASK = (1u << SLOT_BITS) - 1;
constexpr std::uint32_t GENERATION_MASK = (1u << (31 - SLOT_BITS)) - 1;

struct Slot {
    std::uint32_t generation = 1;
    bool live = false;
    std::unique_ptr<Record> record = std::make_unique<Record>();
};

struct Library {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> active; // live slots in creation order
    // Freed slots stay out of use until the next compaction, after any pass: so a slot
    // is never listed twice and no running callback is destroyed.
    std::vector<std::uint32_t> freed;
    int live = 0;
    bool advancing = false;
};
Library& L() {
    static Library library;
    return library;
}

int IdOf(std::uint32_t slot) { return static_cast<int>((L().slots[slot].generation << SLOT_BITS) | slot); }

Record* Find(int id) {
    if (id <= 0) return nullptr;
    const auto raw = static_cast<std::uint32_t>(id);
    const std::uint32_t slot = raw & SLOT_MASK;
    Library& lib = L();
    if (slot >= lib.slots.size()) return nullptr;
    Slot& s = lib.slots[slot];
    if (!s.live || s.generation != (raw >> SLOT_BITS)) return nullptr;
    return s.record.get();
}

void Free(std::uint32_t slot) {
    Library& lib = L();
    Slot& s = lib.slots[slot];
    if (!s.live) return;
    s.live = false;
    s.generation = (s.generation % GENERATION_MASK) + 1;
    --lib.live;
    lib.freed.push_back(slot);
}

// Drops freed slots from the active list and makes them reusable.
void Compact() {
    Library& lib = L();
    if (lib.advancing || lib.freed.empty()) return;
    std::erase_if(lib.active, [&](std::uint32_t slot) { return !lib.slots[slot].live; });
    for (std::uint32_t slot : lib.freed) {
        *lib.slots[slot].record = Record{};
        lib.freeSlots.push_back(slot);
    }
    lib.freed.clear();
}

Tween Create(Kind kind, GameObject* target, float duration) {
    Library& lib = L();
    Compact();
    std::uint32_t slot;
    if (!lib.freeSlots.empty()) {
        slot = lib.freeSlots.back();
        lib.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(lib.slots.size());
        lib.slots.emplace_back();
    }
    Slot& s = lib.slots[slot];
    s.live = true;
    ++lib.live;
    Record& r = *s.record;
    r.kind = kind;
    r.target = target;
    r.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0;
    r.createdFrame = Time::frameCount();
    lib.active.push_back(slot);
    return Tween(IdOf(slot));
}

Vector4 V4(Vector3 v) { return {v.x, v.y, v.z, 0.0f}; }
Vector4 V4(Color c) { return {c.r, c.g, c.b, c.a}; }
Vector3 V3(Vector4 v) { return {v.x, v.y, v.z}; }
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
    return {from.x + Mathf::DeltaAngle(from.x, to.x), from.y + Mathf::DeltaAngle(from.y, to.y),
            from.z + Mathf::DeltaAngle(from.z, to.z), 0.0f};
}

// Reads the start values when the tween begins (after its delay). False: the target is unusable.
bool Begin(Record& r, GameObject* go) {
    Transform* t = go ? go->transform() : nullptr;
    switch (r.kind) {
    case Kind::Position: r.from = V4(t->position()); break;
    case Kind::LocalPosition: r.from = V4(t->localPosition()); break;
    case Kind::Axis: r.from.x = Get(t->position(), r.axis); break;
    case Kind::LocalAxis: r.from.x = Get(t->localPosition(), r.axis); break;
    case Kind::Rotation:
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
    const Vector4 v = Mix(r.from, r.to, k);
    switch (r.kind) {
    case Kind::Position: t->SetPosition(V3(v)); break;
    case Kind::LocalPosition: t->SetLocalPosition(V3(v)); break;
    case Kind::Axis: t->SetPosition(With(t->position(), r.axis, v.x)); break;
    case Kind::LocalAxis: t->SetLocalPosition(With(t->localPosition(), r.axis, v.x)); break;
    case Kind::Rotation: t->SetEulerAngles(V3(v)); break;
    case Kind::LocalRotation: t->SetLocalEulerAngles(V3(v)); break;
    case Kind::RotateAround:
        t->SetLocalRotation(r.startRotation * Quaternion::AngleAxis(Mix(0.0f, r.to.x, k), r.rotateAxis));
        break;
    case Kind::Scale: t->SetLocalScale(V3(v)); break;
    case Kind::Tint:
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
        dt = std::max(0.0, -r.delay);
        r.delay = 0.0;
    }
    if (!r.started) {
        if (!Begin(r, go)) return true;
        r.started = true;
    }
    if (r.kind == Kind::Toward) {
        Transform* dest = r.destination.Get();
        Transform* t = go->transform();
        const Vector3 next = Vector3::MoveTowards(t->position(), dest->position(), r.speed * static_cast<float>(dt));
        t->SetPosition(next);
        return (next - dest->position()).sqrMagnitude() == 0.0f;
    }
    r.elapsed += dt;
    // Passes that end in this frame, a long frame included; bounded for endless loops.
    for (int guard = 0; r.elapsed >= r.duration - TIME_TOLERANCE; ++guard) {
        if (r.duration <= 0.0 || r.loop == LoopType::Once) {
            Apply(r, go, 1.0f);
            updateValue = r.to.x;
            updated = true;
            return true;
        }
        if (r.loop == LoopType::Repeat) {
            if (r.loopCount > 0 && ++r.loopsDone >= r.loopCount) {
                Apply(r, go, 1.0f);
                updateValue = r.to.x;
                updated = true;
                return true;
            }
        } else if (r.backward) {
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
        r.elapsed = std::max(0.0, r.elapsed - r.duration);
        if (guard > 64) r.elapsed = std::fmod(r.elapsed, r.duration);
    }
    const float t = static_cast<float>(r.elapsed / r.duration);
    const float k = EaseProgress(r.ease, r.backward ? 1.0f - t : t);
    Apply(r, go, k);
    updateValue = Mix(r.from.x, r.to.x, k);
    updated = true;
    return false;
}

void Subscribe() {
    Engine::hooks().tweens.Subscribe([] { Tweens::Advance(Time::deltaTime(), Time::unscaledDeltaTime()); }).Detach();
    Engine::initialized().Subscribe([] { Tweens::CancelAll(); }).Detach();
    Engine::shuttingDown().Subscribe([] { Tweens::CancelAll(); }).Detach();
}
[[maybe_unused]] const bool subscribed = (Subscribe(), true);

} // namespace

// --- Tween ------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (Record* r = Find(id_)) r->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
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
    Tween tween = Create(Kind::Toward, target, 0.0f);
    Record* r = Find(tween);
    r->destination = destination;
    r->speed = std::max(0.0f, speed);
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
    r->rotateAxis = axis.sqrMagnitude() > 0.0f ? axis.normalized() : Vector3::forward();
    r->to.x = degrees;
    return tween;
}
Tween Tweens::Scale(GameObject* target, Vector3 to, float duration) {
    return Vector(Kind::Scale, target, to, duration);
}
Tween Tweens::Color(GameObject* target, engine::Color to, float duration) {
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

bool Tweens::Cancel(int id, bool callComplete) {
    if (id <= 0) return false;
    Record* r = Find(id);
    if (!r) return false;
    std::function<void()> done = callComplete ? std::move(r->onComplete) : nullptr;
    Free(static_cast<std::uint32_t>(id) & SLOT_MASK);
    if (done) Guarded("completion", done);
    return true;
}

int Tweens::Cancel(const GameObject* target, bool callComplete) {
    if (!target) return 0;
    std::vector<int> ids;
    Library& lib = L();
    for (std::uint32_t slot : lib.active) {
        const Slot& s = lib.slots[slot];
        if (s.live && s.record->target.Get() == target) ids.push_back(IdOf(slot));
    }
    int count = 0;
    for (int id : ids) count += Cancel(id, callComplete) ? 1 : 0;
    return count;
}

bool Tweens::IsTweening(int id) { return Find(id) != nullptr; }

bool Tweens::IsTweening(const GameObject* target) {
    if (!target) return false;
    Library& lib = L();
    for (std::uint32_t slot : lib.active) {
        const Slot& s = lib.slots[slot];
        if (s.live && s.record->target.Get() == target) return true;
    }
    return false;
}

int Tweens::Count() { return L().live; }

void Tweens::CancelAll() {
    Library& lib = L();
    for (std::uint32_t slot : lib.active) Free(slot);
    Compact();
}

void Tweens::Advance(float scaledDelta, float realDelta) {
    Library& lib = L();
    const int frame = Time::frameCount();
    std::vector<std::function<void()>> completed;
    // Tweens made during this pass (by callbacks) wait for the next frame.
    const std::size_t count = lib.active.size();
    lib.advancing = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = lib.active[i];
        if (!lib.slots[slot].live) continue;
        Record* r = lib.slots[slot].record.get();
        if (r->createdFrame == frame) continue;
        GameObject* go = r->target.Get();
        if ((r->needsTarget && !go) || (r->kind == Kind::Toward && !r->destination)) {
            Free(slot); // its object is gone: dropped without completion
            continue;
        }
        const int id = IdOf(slot);
        float value = 0.0f;
        bool updated = false;
        const bool ended = Step(*r, go, r->realTime ? realDelta : scaledDelta, value, updated);
        if (updated && r->onUpdate) {
            // The record is boxed, so a callback that starts tweens cannot move it.
            Guarded("update", [&] { r->onUpdate(value); });
        }
        if (ended && Find(id) == r) {
            if (r->onComplete) completed.push_back(std::move(r->onComplete));
            Free(slot);
        }
    }
    lib.advancing = false;
    Compact();
    for (auto& done : completed) Guarded("completion", done);
}

} // namespace engine
