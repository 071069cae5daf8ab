/*
 * Plays a burst of currency icons that pop out and fly into a counter, which shakes as they land.
 * Enabling a CurrencyBurst starts it; Update emits icons at the set rate, and each icon's last
 * tween destroys it and kicks the EffectShakeHandler. The burst switches its own object off once
 * its time is up and no icon is left. Both run on unscaled time, so they keep moving while the
 * game's time scale is zero.
 */
#include "economy/CoinFx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Graphic.h"
#include "engine/math/Mathf.h"
#include "engine/motion/Tweens.h"

ENGINE_REGISTER_TYPE(CurrencyBurst, "CurrencyBurst", engine::Script)
ENGINE_REGISTER_TYPE(EffectShakeHandler, "EffectShakeHandler", engine::Script)

int CurrencyBurst::flyingCount() const {
    // Icons already marked for destruction are skipped, since they can still be reachable through
    // their reference.
    return static_cast<int>(std::count_if(_icons.begin(), _icons.end(), [](const auto& icon) {
        const engine::GameObject* go = icon.Get();
        return go && !go->isBeingDestroyed();
    }));
}

void CurrencyBurst::OnEnable() {
    _elapsed = 0.0;
    _emitted = 0;
    _landed = 0;
}

void CurrencyBurst::OnDisable() {
    // Switched off mid-flight (or restarted): the icons in the air go with it.
    for (auto& icon : _icons) {
        if (engine::GameObject* go = icon.Get()) engine::Destroy(go);
    }
    _icons.clear();
}

// A slow frame catches up: at 5 a second, a first frame of 0.5 s emits 2 icons at once. The small
// 1e-6 absorbs float rounding, as 10 a second for 0.7 s comes to 6.9999999 and would otherwise
// lose its seventh icon.
void CurrencyBurst::Update() {
    _elapsed += engine::Time::unscaledDeltaTime();
    // A rate or duration that is no number (a gain shown over 0 s) emits nothing and ends.
    const double length = std::isfinite(duration) && duration > 0.0f ? duration : 0.0;
    const double rate = std::isfinite(emissionRate) && emissionRate > 0.0f ? emissionRate : 0.0;
    // Counted from the start rather than summed per frame, so 5 a second for 1 s is 5 icons.
    const double due = std::floor(rate * std::min(_elapsed, length) + 1e-6);
    while (_emitted < due) Emit();
    // Deactivating runs OnDisable, so waiting for the last icon keeps it from being cut off in
    // flight.
    if (_elapsed >= length && flyingCount() == 0) gameObject()->SetActive(false);
}

void CurrencyBurst::Emit() {
    engine::GameObject* icon = engine::GameObject::Create("Icon");
    icon->SetLayer(gameObject()->layer());
    icon->transform()->SetParent(transform(), false);
    auto* rect = icon->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({iconSize, iconSize});
    auto* image = icon->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;

    // Out from the burst's point in a random direction, then into the counter,
    // faster as it gets there.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float angle = unit(_random) * 2.0f * engine::Mathf::PI;
    // Between 45% and 100% of spread, so no icon stays on the starting point: a spread of 100
    // gives 45 to 100.
    const float reach = spread * (0.45f + 0.55f * unit(_random));
    const engine::Vector3 from = transform()->position();
    icon->transform()->SetPosition(from);
    icon->transform()->SetLocalScale({0.6f, 0.6f, 1.0f});
    const engine::Vector3 out = from + engine::Vector3(std::cos(angle) * reach, std::sin(angle) * reach, 0.0f);
    // Read once at emission, so an icon does not follow a target that moves later. Without a
    // target it returns to where it began.
    const engine::Vector3 into = _target ? _target->position() : from;
    engine::Tweens::Move(icon, out, POP_SECONDS).SetEase(engine::Ease::EaseOutQuad).SetIgnoreTimeScale();
    engine::Tweens::Scale(icon, {1.0f, 1.0f, 1.0f}, POP_SECONDS)
        .SetEase(engine::Ease::EaseOutBack)
        .SetIgnoreTimeScale();
    engine::Tweens::Scale(icon, {0.7f, 0.7f, 1.0f}, FLIGHT_SECONDS).SetDelay(POP_SECONDS).SetIgnoreTimeScale();
    // The tween may finish after the burst or icon is gone, so the callback holds references it
    // can test rather than raw pointers.
    engine::Ref<CurrencyBurst> self(this);
    engine::Ref<engine::GameObject> flying(icon);
    engine::Tweens::Move(icon, into, FLIGHT_SECONDS)
        .SetDelay(POP_SECONDS)
        .SetEase(engine::Ease::EaseInQuad)
        .SetIgnoreTimeScale()
        .OnComplete([self, flying] {
            if (engine::GameObject* go = flying.Get()) engine::Destroy(go);
            CurrencyBurst* burst = self.Get();
            if (!burst) return;
            ++burst->_landed;
            if (EffectShakeHandler* shake = burst->_shakeHandler.Get()) shake->Kick();
        });
    _icons.push_back(flying);
    // Keep the list to the icons still in the air.
    std::erase_if(_icons, [](const auto& i) { return !i.Get() || i.Get()->isBeingDestroyed(); });
    ++_emitted;
}

void EffectShakeHandler::OnEnable() {
    _elapsed = 0.0f;
    _kick = 0.0f;
    if (engine::Transform* t = _target.Get()) {
        // Captured on each enable, so the target must be in its normal pose by then; every wobble
        // is measured from it.
        _restPosition = t->localPosition();
        _restScale = t->localScale();
        _resting = false;
    }
}

void EffectShakeHandler::OnDisable() { Restore(); }

void EffectShakeHandler::Kick() {
    // Sets the kick rather than adding to it, so several icons landing together shake no harder
    // than one.
    if (isActiveAndEnabled() && isShaking()) _kick = kick;
}

void EffectShakeHandler::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    _elapsed += dt;
    engine::Transform* t = _target.Get();
    if (!t || !isShaking()) {
        Restore();
        return;
    }
    // Each landing kicks the counter, which settles again in about a fifth of a second.
    _kick = std::max(0.0f, _kick - dt * kick * 5.0f);
    // Runs from 1 at a landing down to 0, and the check avoids dividing by a zero kick. With kick
    // at 0.2 the target jumps to 1.2 times its size. Position and scale are built from the rest
    // pose each frame, so errors do not add up.
    const float level = kick > 0.0f ? _kick / kick : 0.0f;
    const engine::Vector3 wobble(std::sin(_elapsed * 61.0f), std::cos(_elapsed * 47.0f), 0.0f);
    t->SetLocalPosition(_restPosition + wobble * (strength * level));
    t->SetLocalScale(_restScale * (1.0f + _kick));
}

void EffectShakeHandler::Restore() {
    // Update calls this every frame once shaking ends; the flag makes only the first call write,
    // leaving the target free to be moved by others.
    if (_resting) return;
    _resting = true;
    if (engine::Transform* t = _target.Get()) {
        t->SetLocalPosition(_restPosition);
        t->SetLocalScale(_restScale);
    }
}
