#pragma once
// The boot scene's component: loads "Main" beside "Loader" behind a progress
// bar, gives the publisher SDK one frame to log in, activates "Main" and
// unloads "Loader".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Widgets.h"

class Loader : public engine::Script {
public:
    engine::Ref<engine::Slider> _progressSlider;
    engine::Ref<engine::Text> _percentageText;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_progressSlider", _progressSlider);
        v.Field("_percentageText", _percentageText);
    }

    // Whether the publisher SDK has logged in. The SDK's layer sits above the
    // boot, so it registers this at start; unset reads as not logged in.
    static inline bool (*isSdkLoggedIn)() = nullptr;

    float progress() const { return progress_; }
    // The percentage text of a progress: whole percent, halves to even, then "%".
    static std::string PercentageText(float progress);

protected:
    void Start() override;

private:
    engine::Routine Boot();
    void ShowProgress();
    float progress_ = 0.0f;
};
