#pragma once
// A level's frame: places the goal at the level's distance, loads the level's world
// from the level design, follows the progress bar and percentage, and completes the
// level when the character passes the goal (win sound and effect, then the level-end
// screen). Also relays the billboard's reward browsing before the run starts.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "foundation/singletons/Singleton.h"

namespace Quillrun {

class LevelLandController : public Tolvane::Singleton<LevelLandController> {
public:
    static inline engine::Event<> levelCompleted;
    static inline engine::Event<> prevRewardClicked;
    static inline engine::Event<> nextRewardClicked;
    static inline bool isLevelPassed = false;

    engine::Ref<engine::AudioClip> winSound;
    engine::Ref<engine::Transform> endGoalTF;
    engine::Ref<engine::GameObject> winVFX;
    engine::Ref<engine::Text> percText;
    engine::Ref<engine::Slider> slider;
    int worldIndex = -1;
    // Seconds of game time between passing the goal and the level-end screen.
    float endingDelay = 1.0f;

    void OnPrevRewardClick();
    void OnNextRewardClick();
    // Loads the level's world; the chosen row's level (0 without rows).
    int LoadWorldLoader();
    void ShowEnding();

    // The percentage text of a distance into a level.
    static std::string ProgressText(int distance, float levelDistance);

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void CompleteLevel();
    engine::Routine EndingRoutine();
};

} // namespace Quillrun
