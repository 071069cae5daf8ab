#pragma once
// The HUD's ink meter: the ink percentage as text and on a slider; the pulse while
// a stroke is in progress and the shake while ink runs low are optional tweens.
#include "engine/core/Component.h"

namespace engine {
class Text;
class Slider;
class Behaviour;
} // namespace engine

namespace Quillrun {

class InkMeterBar : public engine::Script {
public:
    static constexpr int LOW_INK_PERCENT = 15;

    engine::Ref<engine::Text> _percentageText;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Behaviour> _sliderShakeTween;
    engine::Ref<engine::Behaviour> _imagePulseTween;
    int _prevValue = 0;

    void OnValueUpdated(int percent);
    void OnInputDetected(bool drawing);
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override;
};

} // namespace Quillrun
