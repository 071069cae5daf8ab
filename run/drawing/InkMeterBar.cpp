/*
 * Shows the brush's ink level and reacts to drawing. Awake starts the slide-in, and Start
 * subscribes to the brush's static events, so the meter needs no reference to a controller. Each
 * widget and tween is checked before use, so any of them may be left unassigned.
 */
#include "run/drawing/InkMeterBar.h"

#include <string>

#include "engine/data/TypeRegistry.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "run/GameModeLoader.h"
#include "run/drawing/BrushController.h"
#include "ui/motion/TweenOnEnable.h"

ENGINE_REGISTER_TYPE(Quillrun::InkMeterBar, "Quillrun.InkMeterBar", engine::Script)

namespace Quillrun {

void InkMeterBar::Awake() {
    Tolvane::TweenOnEnable* slideIn = _startSlideInTween.Get();
    if (!slideIn) return;
    if (GameModeLoader::tutorialPassed() == 1) {
        // Switched off first, so the new delay is in place when the tween is enabled again.
        slideIn->SetEnabled(false);
        slideIn->_delay = SLIDE_IN_DELAY_AFTER_TUTORIAL;
        slideIn->SetEnabled(true);
    }
    slideIn->SetEnabled(true); // plays as the meter appears
}

void InkMeterBar::Start() {
    Track(BrushController::valueUpdated.Subscribe([this](int p) { OnValueUpdated(p); }));
    Track(BrushController::inputDetected.Subscribe([this](bool b) { OnInputDetected(b); }));
}

void InkMeterBar::OnValueUpdated(int percent) {
    if (engine::Text* text = _percentageText.Get()) text->text = std::to_string(percent) + "%";
    // The slider receives the percentage itself, 0 to 100, not a fraction.
    if (engine::Slider* slider = _slider.Get()) slider->SetValue(static_cast<float>(percent));
    // The comparison is strict: 14 shakes and 15 does not.
    if (engine::Behaviour* shake = _sliderShakeTween.Get()) shake->SetEnabled(percent < LOW_INK_PERCENT);
    _prevValue = percent;
}

void InkMeterBar::OnInputDetected(bool drawing) {
    // Runs on press with true and on release with false, so the pulse lasts as long as the
    // stroke's pointer is down.
    if (engine::Behaviour* pulse = _imagePulseTween.Get()) pulse->SetEnabled(drawing);
}

void InkMeterBar::VisitFields(engine::FieldVisitor& v) {
    v.Field("_percentageText", _percentageText);
    v.Field("_slider", _slider);
    v.Field("_sliderShakeTween", _sliderShakeTween);
    v.Field("_imagePulseTween", _imagePulseTween);
    v.Field("_startSlideInTween", _startSlideInTween);
}

} // namespace Quillrun
