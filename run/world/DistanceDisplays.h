#pragma once
// Views of the run's distance: the distance bar against a fixed goal, the count-up of
// the whole checkpoint series' progress, and the best distance as a screen or world
// text. DifficultyManager only marks its scene object.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Slider;
class Text;
class TextRenderer;
} // namespace engine

namespace Quillrun {

// The run distance on a slider and as a percentage of maxDistance, each physics step.
class ProgressManager : public engine::Script {
public:
    static inline float maxDistance = 10000;
    engine::Ref<engine::Text> percText;
    engine::Ref<engine::Slider> slider;

    void UpdateMaxVal(int value);
    void UpdateVal(int value);
    void VisitFields(engine::FieldVisitor& v);

protected:
    void FixedUpdate() override;
};

// Progress through the series of checkpoints (seven levels make the whole), counted up
// from 0 over 1.2 s each time it comes on; hidden in level mode.
class TotalProgressBar : public engine::Script {
public:
    static constexpr int LEVELS = 7;
    static constexpr float COUNT_SECONDS = 1.2f;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> text;
    int percInt = 0;

    // The whole percentage for a level and the progress toward its next checkpoint.
    static int Percentage(int level, float progressPerc);
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;

private:
    engine::Routine CountUp();
    void Show(int value);
};

// The best distance ("123m") each time it comes on.
class HighScoreText : public engine::Script {
public:
    engine::Ref<engine::Text> text;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
};

// The best distance as a text in the world.
class HighScoreTMPro : public engine::Script {
public:
    engine::Ref<engine::TextRenderer> text;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
};

class DifficultyManager : public engine::Script {};

} // namespace Quillrun
