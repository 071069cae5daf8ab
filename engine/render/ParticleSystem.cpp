/*
 * Emits, moves and draws particles. Enabled systems enter a shared list, which SimulateAll walks
 * to call Simulate on the live ones. Simulate starts a system if it should play by itself, lets
 * Advance move, remove and emit particles, and applies the stop action once emission has ended and
 * no particle is left. Bursts and the steady rate both create particles through Spawn, each with
 * its own running fraction, and Render only reads the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/DisplaySettings.h"

ENGINE_REGISTER_TYPE(engine::ParticleSystem, "engine.ParticleSystem", engine::Renderer)

namespace engine {

namespace {
// Pointers here own nothing: enabling adds a system, disabling or destroying it removes it. The
// function-local static is built on first use, so the list doesn't depend on the order in which
// other statics are set up.
std::vector<ParticleSystem*>& Systems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}
} // namespace

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
}

void ParticleSystem::OnComponentEnabled() {
    Renderer::OnComponentEnabled();
    Systems().push_back(this);
}

// Off means gone: live particles vanish and a later switch-on starts over, so an
// effect object shows its whole effect again each time it is switched on.
void ParticleSystem::OnComponentDisabled() {
    Renderer::OnComponentDisabled();
    auto& s = Systems();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    particles_.clear();
    playing_ = false;
    autoStarted_ = false;
    stopPending_ = false;
    emitDebt_ = 0.0f;
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("playOnAwake", playOnAwake);
    v.Field("looping", looping);
    v.Field("duration", duration);
    v.Field("emissionRate", emissionRate);
    v.Field("burstCount", burstCount);
    v.Field("maxParticles", maxParticles);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("spreadAngle", spreadAngle);
    v.Field("shapeRadius", shapeRadius);
    v.Field("startSize", startSize);
    v.Field("endSize", endSize);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("gravity", gravity);
    v.Field("seed", seed);
    v.Field("sprite", sprite);
    v.Field("stopAction", stopAction);
}

void ParticleSystem::Play() {
    // Any explicit Play or Stop counts as the start, so playOnAwake won't start the system again
    // until it has been disabled.
    autoStarted_ = true;
    stopPending_ = false;
    // A system that is already playing keeps its time and gets no second burst.
    if (playing_) return;
    time_ = 0.0f;
    playing_ = true;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    autoStarted_ = true;
    // Only a system that was playing owes a stop action; stopping an idle one triggers nothing
    // new.
    if (playing_) stopPending_ = true;
    playing_ = false;
    emitDebt_ = 0.0f;
}

void ParticleSystem::Clear() { particles_.clear(); }

// Both kinds of emission give the quality level's share of their particles; the
// fractions carry over, so a low level thins a stream evenly instead of cutting it.
void ParticleSystem::Emit(int count) { Emit(EmitParams{}, count); }

void ParticleSystem::Emit(const EmitParams& params, int count) {
    if (count <= 0) return;
    // With a density of 0.5, a count of 3 adds 1.5: one particle spawns and 0.5 stays. The next
    // count of 3 makes 2.0 and spawns two.
    burstDebt_ += static_cast<float>(count) * DisplaySettings::particleDensity();
    while (burstDebt_ >= 1.0f) {
        burstDebt_ -= 1.0f;
        // When the system is full the particle is dropped but its debt is still spent. The
        // overrides below must be skipped, as back() would be an older particle, or none at all.
        if (!Spawn()) continue;
        if (params.position) particles_.back().position = *params.position;
        if (params.velocity) particles_.back().velocity = *params.velocity;
    }
}

bool ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return false;
    if (!seeded_) {
        // Seeded once, at the first spawn, so a later change to seed has no effect; the same
        // nonzero seed repeats the same sequence of draws.
        random_.seed(seed != 0 ? static_cast<std::uint32_t>(seed) : std::random_device{}());
        seeded_ = true;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform* t = transform();
    // Maps 0..1 to -1..1 first: a draw of 0.75 with an angle of 25 gives 12.5 degrees.
    const float spread = (unit(random_) * 2.0f - 1.0f) * spreadAngle * Mathf::Deg2Rad;
    const Vector3 up = t ? t->up() : Vector3::up();
    // Rotate up about z by the spread (the emitter works in the x-y plane).
    const Vector3 dir(up.x * std::cos(spread) - up.y * std::sin(spread),
                      up.x * std::sin(spread) + up.y * std::cos(spread), 0.0f);
    const float angle = unit(random_) * 2.0f * Mathf::PI;
    // The square root spreads particles evenly over the disc. Half the radius encloses a quarter
    // of the area, and a draw of 0.25 lands exactly there; without the root they would crowd the
    // centre.
    const float r = shapeRadius * std::sqrt(unit(random_));
    Particle p;
    p.position = (t ? t->position() : Vector3()) + Vector3(std::cos(angle) * r, std::sin(angle) * r, 0.0f);
    p.velocity = dir * startSpeed;
    // The floor keeps the age / lifetime division in Render away from zero.
    p.lifetime = std::max(1e-3f, startLifetime);
    particles_.push_back(p);
    return true;
}

void ParticleSystem::Simulate(float dt) {
    // Comes before the dt check, so a system can start and fire its burst even in a step of zero
    // time.
    if (!autoStarted_ && playOnAwake && isLive()) Play();
    if (dt <= 0.0f) return;
    Advance(dt);
    if (stopPending_ && particles_.empty()) ApplyStopAction();
}

void ParticleSystem::Advance(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the new speed moves the particle within the same
        // step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    if (!playing_) return;
    time_ += dt;
    // At 10 per second, full density and steps of 0.016 s the debt grows by 0.16, so the seventh
    // step reaches 1.12, spawns one and keeps 0.12. Spawning after the move above lets these
    // particles start at age 0.
    emitDebt_ += emissionRate * DisplaySettings::particleDensity() * dt;
    while (emitDebt_ >= 1.0f) {
        emitDebt_ -= 1.0f;
        Spawn();
    }
    // Duration ends only a one-shot system; its particles live on, and the stop action waits for
    // them.
    if (!looping && time_ >= duration) {
        playing_ = false;
        stopPending_ = true;
    }
}

void ParticleSystem::ApplyStopAction() {
    // Cleared before the action so that it runs once per stop.
    stopPending_ = false;
    GameObject* go = gameObject();
    if (!go) return;
    switch (stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: go->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Destroy(go); break;
    }
}

void ParticleSystem::SimulateAll(float dt) {
    // A snapshot: a simulation step never adds systems, but stay safe if one is destroyed.
    const std::vector<ParticleSystem*> systems = Systems();
    for (ParticleSystem* s : systems) {
        if (s->isLive()) s->Simulate(dt);
    }
}

void ParticleSystem::Render(const RenderContext& context) {
    if (!drawnInWorld_) return;
    Sprite* sp = sprite.Get();
    Texture2D* tex = sp ? sp->texture() : nullptr;
    const Rect uv = sp ? sp->uv() : Rect(0, 0, 1, 1);
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float half = 0.5f * (startSize + (endSize - startSize) * t);
        const Color32 c(Color::LerpUnclamped(startColor, endColor, t));
        const Vector3 corners[4] = {p.position + Vector3(-half, -half, 0), p.position + Vector3(half, -half, 0),
                                    p.position + Vector3(half, half, 0), p.position + Vector3(-half, half, 0)};
        context.DrawQuad(tex, corners, uv, c);
    }
}

Bounds ParticleSystem::localBounds() const { return bounds(); }

Bounds ParticleSystem::bounds() const {
    const Transform* t = transform();
    // Starting at the emitter gives the box a place even with no particles; the larger of the two
    // sizes then makes room for the squares around their centres.
    Bounds b(t ? t->position() : Vector3(), Vector3());
    for (const Particle& p : particles_) b.Encapsulate(p.position);
    b.Expand(std::max(startSize, endSize));
    return b;
}

} // namespace engine
