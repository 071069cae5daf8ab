#pragma once
// A simple particle emitter: particles leave the object's position (within a
// radius) in a cone around its up direction at a rate or in bursts, fall with a
// constant acceleration, and fade and shrink from start to end values over their
// lifetime. They live in world space and are drawn as squares (or a sprite).
// Simulation runs once per frame with scaled time, before the cameras draw.
// Switching the object off clears the system; with playOnAwake it plays afresh each
// time it is switched on, and a stop action lets a one-shot effect switch itself off.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// What a system does to its object once it has stopped emitting and its last particle died.
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2 };

class ParticleSystem final : public Renderer {
public:
    // What an emission call sets on its particles in place of the shape's and speed's draw.
    struct EmitParams {
        std::optional<Vector3> position; // world position
        std::optional<Vector3> velocity; // units per second
    };

    ParticleSystem();
    ~ParticleSystem() override;

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;      // seconds of emission per cycle
    float emissionRate = 10.0f; // particles per second while playing
    int burstCount = 0;         // particles emitted at once when play starts
    int maxParticles = 1000;
    float startLifetime = 1.0f;
    float startSpeed = 2.0f;
    float spreadAngle = 25.0f; // degrees either side of up
    float shapeRadius = 0.0f;
    float startSize = 0.1f;
    float endSize = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color(1, 1, 1, 0);
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    int seed = 0; // 0: a fresh seed per system
    Ref<Sprite> sprite;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

    void Play();
    void Stop(); // stops emitting; live particles finish
    void Clear();
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Off while an interface graphic draws the particles (a system under a screen's
    // canvas): the world's cameras then skip it, and it still simulates.
    bool drawnInWorld() const { return drawnInWorld_; }
    void SetDrawnInWorld(bool drawn) { drawnInWorld_ = drawn; }

    // Advances by dt seconds (the render system calls it once a frame).
    void Simulate(float dt);
    static void SimulateAll(float dt);

    void VisitFields(FieldVisitor& v);
    void Render(const RenderContext& context) override;
    Bounds localBounds() const override;
    Bounds bounds() const override;

protected:
    void OnComponentEnabled() override;
    void OnComponentDisabled() override;

private:
    // False when the system is full.
    bool Spawn();
    void Advance(float dt);
    void ApplyStopAction();
    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool autoStarted_ = false;
    bool drawnInWorld_ = true;
    bool stopPending_ = false; // played and stopped: the stop action waits for the last particle
    float emitDebt_ = 0.0f;
    float burstDebt_ = 0.0f; // the share of Emit counts not yet spawned at low quality
    float time_ = 0.0f;
};

} // namespace engine
