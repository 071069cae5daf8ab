/*
 * Feeds the run's distance figures to sliders and texts. ProgressManager polls
 * DistanceManager::inGameDistance each physics step, while the other views read their value once
 * on being enabled and do not follow later changes. TotalProgressBar fixes its target first and
 * then lets a routine step the display up to it. Every slider or text reference is checked before
 * use, so a view with one left unset still drives the other.
 */
#include "run/world/DistanceDisplays.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/render/Renderer.h"
#include "run/GameModeLoader.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/world/DistanceManager.h"
#include "services/game/GameManager.h"

ENGINE_REGISTER_TYPE(Quillrun::ProgressManager, "Quillrun.ProgressManager", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::TotalProgressBar, "Quillrun.TotalProgressBar", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::HighScoreText, "Quillrun.HighScoreText", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::HighScoreTMPro, "Quillrun.HighScoreTMPro", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::DifficultyManager, "Quillrun.DifficultyManager", engine::Script)

namespace Quillrun {

namespace {
std::string BestDistanceText() { return std::to_string(DistanceManager::maxDistance()) + "m"; }
} // namespace

void ProgressManager::FixedUpdate() {
    // While paused, the bar and the text keep their last values.
    if (Tolvane::GameManager::isGamePaused) return;
    const int distance = DistanceManager::inGameDistance;
    UpdateVal(distance);
    if (engine::Text* t = percText.Get()) {
        // A goal of 0 shows 0 % rather than a division by zero.
        const float perc = maxDistance > 0 ? static_cast<float>(distance) / maxDistance * 100.0f : 0.0f;
        // The cast drops the fraction, so 9999 of 10000 still reads "99%". Nothing caps the
        // figure: 12000 of 10000 reads "120%".
        t->text = std::to_string(static_cast<int>(perc)) + "%";
    }
}

void ProgressManager::UpdateMaxVal(int value) {
    if (engine::Slider* s = slider.Get()) s->maxValue = static_cast<float>(value);
}

void ProgressManager::UpdateVal(int value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(static_cast<float>(value));
}

void ProgressManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("percText", percText);
    v.Field("slider", slider);
}

int TotalProgressBar::Percentage(int level, float progressPerc) {
    // Level 3 with progress 50 gives (0.4286 + 0.05) * 100 = 47.86, returned as 48.
    const float whole = (static_cast<float>(level) / LEVELS + progressPerc * 0.001f) * 100.0f;
    return static_cast<int>(std::nearbyint(whole)); // halves to even
}

void TotalProgressBar::OnEnable() {
    if (!GameModeLoader::isEndless()) {
        gameObject()->SetActive(false);
        return;
    }
    percInt = Percentage(CheckpointManager::level, CheckpointManager::progressPerc);
    StartRoutine(CountUp());
}

engine::Routine TotalProgressBar::CountUp() {
    // Also keeps the division below from meeting a zero.
    if (percInt <= 0) {
        Show(0);
        co_return;
    }
    // The wait shrinks as the target grows, so the count aims at the same total time: a target of
    // 48 waits 0.025 s per value.
    const float step = COUNT_SECONDS / static_cast<float>(percInt);
    for (int value = 0; value < percInt; ++value) {
        Show(value);
        co_await engine::WaitForSeconds(step);
    }
    // The loop ends one short of the target, so the final value is shown here, after the last
    // wait.
    Show(percInt);
}

void TotalProgressBar::Show(int value) {
    if (engine::Slider* s = slider.Get()) s->SetValue(static_cast<float>(value));
    if (engine::Text* t = text.Get()) t->text = std::to_string(value) + "%";
}

void TotalProgressBar::VisitFields(engine::FieldVisitor& v) {
    v.Field("slider", slider);
    v.Field("text", text);
}

void HighScoreText::OnEnable() {
    if (engine::Text* t = text.Get()) t->text = BestDistanceText();
}

void HighScoreText::VisitFields(engine::FieldVisitor& v) { v.Field("text", text); }

void HighScoreTMPro::OnEnable() {
    if (engine::TextRenderer* t = text.Get()) t->text = BestDistanceText();
}

void HighScoreTMPro::VisitFields(engine::FieldVisitor& v) { v.Field("text", text); }

} // namespace Quillrun
