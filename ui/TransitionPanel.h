#pragma once
// TransitionPanel: the one listener of TransitionManager. For every request it
// copies one of three overlay templates under its holder, and the copy, a
// TransitionCanvas, runs the request on its own and destroys itself at the end.
#include "engine/core/Routine.h"
#include "engine/gui/Graphic.h"
#include "services/scenes/TransitionManager.h"
#include "ui/Panel.h"
#include "ui/motion/Faders.h"

namespace Tolvane::UI {

class TransitionCanvas : public engine::Script {
public:
    void Set(const Transition* transition);
    const Transition& transitionData() const { return _transitionData; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_canvasFader", _canvasFader);
        v.Field("_mainImage", _mainImage);
    }

    engine::Ref<UIFader> _canvasFader;
    engine::Ref<engine::Image> _mainImage;

private:
    engine::Routine PlayDefaultTransitionRoutine();
    engine::Routine PlayGenericTransitionRoutine();
    engine::Routine Halfway();
    engine::Routine Wait(float seconds) const;
    void FadeTo(float alpha, float seconds);
    void Finish();

    Transition _transitionData;
};

class TransitionPanel : public SingletonPanel<TransitionPanel> {
public:
    void Awake() override { Init(); }
    void OnDestroy() override { Reset(); }
    void Init() override;
    void Reset() override;
    void ShowTransition(const Transition& transition);

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_holderObject", _holderObject);
        v.Field("_defaultTransitionObj", _defaultTransitionObj);
        v.Field("_vignetteTransitionObj", _vignetteTransitionObj);
        v.Field("_animatedTransitionObj", _animatedTransitionObj);
    }

    engine::Ref<engine::Transform> _holderObject;
    engine::Ref<TransitionCanvas> _defaultTransitionObj;
    engine::Ref<TransitionCanvas> _vignetteTransitionObj;
    engine::Ref<TransitionCanvas> _animatedTransitionObj;

private:
    engine::EventToken showToken_;
};

} // namespace Tolvane::UI
