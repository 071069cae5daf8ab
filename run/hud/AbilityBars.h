#pragma once
// The HUD's two rows of icons: the ability bar (one icon per ability at work: a shield
// waiting for a hit, a coin doubling, a shot at a prop, ...) and the buff bar (one icon
// per timed power-up, its fill shrinking, blinking in its last seconds). The run raises
// and lowers icons through the static entry points; with no bar enabled nothing shows.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/RectTransform.h"
#include "progression/abilities/Ability.h"
#include "run/powerups/PowerUp.h"
#include "ui/motion/TweenOnEnable.h"

namespace Quillrun {

class BuffIcon : public engine::Script {
public:
    // An ability's icon stays until it is removed.
    static constexpr float UNTIL_REMOVED = 99999.0f;

    engine::Ref<engine::GameObject> _image;
    engine::Ref<Tolvane::TweenScaleOnEnable> _tween;
    engine::Ref<engine::RectTransform> _fillTransform;
    float _blinkingStartTime = 3.0f;
    float _blinkingRate = 0.1f;

    void Show(float duration);
    void Hide();
    float duration() const { return _duration; }
    float initialDuration() const { return _initialDuration; }
    bool isBlinking() const { return _isBlinking; }

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Update() override;

private:
    engine::Routine Blink();
    void StopBlink();

    float _initialDuration = 0;
    float _duration = 0;
    bool _isBlinking = false;
    engine::RoutineHandle _blink;
};

struct AbilityData {
    Abilities::Ability ability = Abilities::Ability::SlopeClimbingBonus;
    engine::Ref<BuffIcon> abilityIcon;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("ability", ability);
        v.Field("abilityIcon", abilityIcon);
    }
};

struct BuffData {
    PowerUP powerUp = PowerUP::Magnet;
    engine::Ref<BuffIcon> buffIcon;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("powerUp", powerUp);
        v.Field("buffIcon", buffIcon);
    }
};

class AbilityBar : public engine::Script {
public:
    static inline std::function<void(Abilities::Ability)> OnAddAbility;
    static inline std::function<void(Abilities::Ability)> OnRemoveAbility;

    std::vector<AbilityData> _abilityDatas;

    static void AddAbility(Abilities::Ability ability) {
        if (OnAddAbility) OnAddAbility(ability);
    }
    static void RemoveAbility(Abilities::Ability ability) {
        if (OnRemoveAbility) OnRemoveAbility(ability);
    }

    void VisitFields(engine::FieldVisitor& v) { v.Field("_abilityDatas", _abilityDatas); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BuffIcon* IconOf(Abilities::Ability ability) const;
};

class BuffBar : public engine::Script {
public:
    static inline std::function<void(PowerUP, float)> OnAddBuff;
    static inline std::function<void(PowerUP)> OnRemoveBuff;

    std::vector<BuffData> _buffDatas;

    // What the run calls: shows the power-up's icon counting down from `seconds`.
    static void Show(PowerUP kind, float seconds) {
        if (OnAddBuff) OnAddBuff(kind, seconds);
    }
    static void Hide(PowerUP kind) {
        if (OnRemoveBuff) OnRemoveBuff(kind);
    }

    void VisitFields(engine::FieldVisitor& v) { v.Field("_buffDatas", _buffDatas); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    BuffIcon* IconOf(PowerUP powerUp) const;
};

} // namespace Quillrun
