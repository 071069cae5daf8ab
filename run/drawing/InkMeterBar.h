#pragma once
// The HUD's ink meter: the ink percentage as text and on a slider; the pulse while
// a stroke is in progress, the shake while ink runs low and the slide-in as it
// appears are optional tweens.
#include "engine/core/Component.h"

namespace engine {
class Text;
class Slider;
class Behaviour;
} // namespace engine

namespace Tolvane {
class TweenOnEnable;
}

namespace Quillrun {

class InkMeterBar : public engine::Script {
public:
    static constexpr int LOW_INK_PERCENT = 15;
    // After the first tutorial level the meter slides in a little later.
    static constexpr float SLIDE_IN_DELAY_AFTER_TUTORIAL = 0.25f;

    engine::Ref<engine::Text> _percentageText;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Behaviour> _sliderShakeTween;
    engine::Ref<engine::Behaviour> _imagePulseTween;
    engine::Ref<Tolvane::TweenOnEnable> _startSlideInTween;
    int _prevValue = 0;

    void OnValueUpdated(int percent);
    void OnInputDetected(bool drawing);
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Quillrun
