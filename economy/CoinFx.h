#pragma once
// The pieces of the currency gain effect, drawn on a screen canvas.
// CurrencyBurst: while its object is on, emits `emissionRate` currency icons a
// second for `duration` seconds; each pops out around the burst's own point and
// flies into `_target` (the counter), then the burst switches itself off.
// Switching its object off and on restarts it.
// EffectShakeHandler: while its object is on, shakes `_target` (the counter's
// icon) for `shakeDuration` seconds, harder each time an icon lands.
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"

class EffectShakeHandler;

class CurrencyBurst : public engine::Script {
public:
    // Seconds an icon takes to pop out, then to fly into the target.
    static constexpr float POP_SECONDS = 0.25f;
    static constexpr float FLIGHT_SECONDS = 0.55f;

    float emissionRate = 10.0f;
    float duration = 1.0f;
    engine::Ref<engine::Sprite> sprite;
    float iconSize = 28.0f;
    // How far from the burst's point icons pop out.
    float spread = 70.0f;
    engine::Ref<engine::RectTransform> _target;
    // Told of every icon that lands.
    engine::Ref<EffectShakeHandler> _shakeHandler;

    int emittedCount() const { return _emitted; }
    int landedCount() const { return _landed; }
    int flyingCount() const;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("emissionRate", emissionRate);
        v.Field("duration", duration);
        v.Field("sprite", sprite);
        v.Field("iconSize", iconSize);
        v.Field("spread", spread);
        v.Field("_target", _target);
        v.Field("_shakeHandler", _shakeHandler);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Emit();
    std::vector<engine::Ref<engine::GameObject>> _icons;
    std::mt19937 _random{7};
    double _elapsed = 0.0;
    int _emitted = 0;
    int _landed = 0;
};

class EffectShakeHandler : public engine::Script {
public:
    float shakeDuration = 1.5f;
    // Largest offset in canvas units and the extra scale of a landing kick.
    float strength = 3.0f;
    float kick = 0.18f;
    engine::Ref<engine::Transform> _target;

    // An icon landed: the target jumps a little.
    void Kick();
    bool isShaking() const { return _elapsed < shakeDuration; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("shakeDuration", shakeDuration);
        v.Field("strength", strength);
        v.Field("kick", kick);
        v.Field("_target", _target);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Restore();
    engine::Vector3 _restPosition;
    engine::Vector3 _restScale{1, 1, 1};
    bool _resting = true;
    float _elapsed = 0.0f;
    float _kick = 0.0f;
};
