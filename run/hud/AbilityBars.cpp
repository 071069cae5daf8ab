/*
 * Shows the abilities and buffs now in force as HUD icons. Each bar installs its add and remove
 * callbacks while it is enabled; these find the icon for the given kind and show it as the last in
 * the row or hide it. A timed icon then runs by itself in Update, shrinking its fill, blinking
 * near the end and finally hiding without a call from the bar.
 */
#include "run/hud/AbilityBars.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Quillrun::BuffIcon, "BuffIcon", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::AbilityBar, "AbilityBar", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::BuffBar, "BuffBar", engine::Script)

namespace Quillrun {

namespace {
void ChildrenOff(engine::Transform* t) {
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
}
// Moving the icon to the end keeps the row in the order of the latest additions. A kind without an
// icon arrives here as null and is ignored.
void ShowLast(BuffIcon* icon, float duration) {
    if (!icon) return;
    icon->transform()->SetAsLastSibling();
    icon->Show(duration);
}
} // namespace

// --- icon ------------------------------------------------------------------------------

void BuffIcon::VisitFields(engine::FieldVisitor& v) {
    v.Field("_image", _image);
    v.Field("_tween", _tween);
    v.Field("_fillTransform", _fillTransform);
    v.Field("_blinkingStartTime", _blinkingStartTime);
    v.Field("_blinkingRate", _blinkingRate);
}

void BuffIcon::StopBlink() {
    StopRoutine(_blink);
    _isBlinking = false;
}

void BuffIcon::Show(float duration) {
    // A timed showing starts afresh, so blinking left from an earlier one is ended before the
    // image comes back on.
    if (duration > 0) {
        StopBlink();
        if (engine::GameObject* image = _image.Get()) image->SetActive(false);
    }
    gameObject()->SetActive(true);
    if (Tolvane::TweenScaleOnEnable* tween = _tween.Get()) {
        // Off and on again: the pop plays whenever it is enabled.
        tween->SetEnabled(false);
        tween->SetEnabled(true);
    }
    if (engine::GameObject* image = _image.Get()) image->SetActive(true);
    _initialDuration = _duration = duration;
}

void BuffIcon::Hide() {
    StopBlink();
    if (engine::GameObject* image = _image.Get()) image->SetActive(false);
    _duration = 0;
    gameObject()->SetActive(false);
}

void BuffIcon::Update() {
    // An icon shown with a duration of 0 or less has no countdown and stays until Hide is called.
    if (_duration <= 0) return;
    _duration -= engine::Time::deltaTime();
    if (_duration <= 0) {
        Hide();
        return;
    }
    if (!_isBlinking && _duration <= _blinkingStartTime) {
        _isBlinking = true;
        if (Tolvane::TweenScaleOnEnable* tween = _tween.Get()) tween->SetEnabled(false);
        _blink = StartRoutine(Blink());
    }
    if (engine::RectTransform* fill = _fillTransform.Get()) {
        // _initialDuration is above 0 here, as the countdown runs only after a positive duration.
        // With 6 of 8 seconds left, the fill takes 0.75 of its parent's width.
        const float share = std::clamp(_duration / _initialDuration, 0.0f, 1.0f);
        fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, fill->parentSize().x * share);
    }
}

engine::Routine BuffIcon::Blink() {
    while (_isBlinking) {
        co_await engine::WaitForSeconds(_blinkingRate);
        // The blinking may have been stopped during the wait, and toggling then could leave the
        // image in the wrong state.
        if (!_isBlinking) break;
        if (engine::GameObject* image = _image.Get()) image->SetActive(!image->activeSelf());
    }
}

// --- bars --------------------------------------------------------------------------------

void AbilityBar::OnEnable() {
    // The callback holds a reference that is checked on each call, not a bare pointer to the bar.
    OnAddAbility = [self = engine::Ref<AbilityBar>(this)](Abilities::Ability a) {
        if (AbilityBar* bar = self.Get()) ShowLast(bar->IconOf(a), BuffIcon::UNTIL_REMOVED);
    };
    OnRemoveAbility = [self = engine::Ref<AbilityBar>(this)](Abilities::Ability a) {
        if (AbilityBar* bar = self.Get())
            if (BuffIcon* icon = bar->IconOf(a)) icon->Hide();
    };
    ChildrenOff(transform());
}

void AbilityBar::OnDisable() {
    OnAddAbility = nullptr;
    OnRemoveAbility = nullptr;
}

// The first matching entry wins; the callers handle the null returned when there is none.
BuffIcon* AbilityBar::IconOf(Abilities::Ability ability) const {
    for (const AbilityData& d : _abilityDatas)
        if (d.ability == ability) return d.abilityIcon.Get();
    return nullptr;
}

void BuffBar::OnEnable() {
    OnAddBuff = [self = engine::Ref<BuffBar>(this)](PowerUP p, float seconds) {
        // Unlike an ability, a buff brings its own time, so OnRemoveBuff matters for one that ends
        // early.
        if (BuffBar* bar = self.Get()) ShowLast(bar->IconOf(p), seconds);
    };
    OnRemoveBuff = [self = engine::Ref<BuffBar>(this)](PowerUP p) {
        if (BuffBar* bar = self.Get())
            if (BuffIcon* icon = bar->IconOf(p)) icon->Hide();
    };
    ChildrenOff(transform());
}

void BuffBar::OnDisable() {
    OnAddBuff = nullptr;
    OnRemoveBuff = nullptr;
}

BuffIcon* BuffBar::IconOf(PowerUP powerUp) const {
    for (const BuffData& d : _buffDatas)
        if (d.powerUp == powerUp) return d.buffIcon.Get();
    return nullptr;
}

} // namespace Quillrun
