#pragma once
// The run's checkpoints: distance marks whose gaps grow along the run. Each one
// reached raises the checkpoint level (which ages the character, speeds up the
// player and the chaser and clears the screen); a finite list of gaps ends the
// series. Progress is stored per character.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
class Slider;
} // namespace engine

namespace Quillrun {

class CheckpointManager : public engine::Script {
public:
    static constexpr const char* PREFS_CHECKPOINT_SCORE = "checkpoint_score_{0}";
    static constexpr const char* PREFS_CHECKPOINT_LEVEL = "checkpoint_level_{0}";

    static inline float nextCheckpoint = 0;
    static inline int level = 0;
    static inline float totalDistance = 0;
    static inline float progressPerc = 0;
    static inline bool lastCheckpointReached = false;
    static inline engine::Event<float> newCheckpointCreated;
    static inline engine::Event<> checkpointInitialized;

    float _baseCheckpoint = 1000;
    float _checkpointIncreaseValue = 500;
    std::vector<float> _checkPoints;

    float lastCheckpoint = 0;
    float _prevGrowthPoint = 0;
    int _checkPointsIndex = 0;
    // The progress label (the percentage with "%", or "∞" after the series) and bar.
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Slider> progressBar;

    static std::string GetPrefsScoreKey();
    static std::string GetPrefsLevelKey();

    // The rising rule: value(i) = B + D*i*(i+1)/2 and its inverse. A zero step
    // falls back to evenly spaced checkpoints B apart, so the two still invert.
    static float GetLinearRisingValue(float index, float diff, float offset);
    static float GetLinearRisingIndex(float value, float diff, float offset);
    float GetCheckpointDistanceAtDistance(float atDistance, float indexOffset) const;
    // Every character starts outside a run in the first age set.
    static int GetCharacterLevel([[maybe_unused]] int charId) { return 0; }

    void InitCheckpoint();
    void ForceLoadPrefsCheckpoint();
    void CheckForCheckPoint();
    void SetupNextCheckpoint();

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void LoadPrefsCheckpoint();
    void RefreshProgress();
    bool _warnedNoGaps = false;
    bool _warnedZeroStep = false;
};

} // namespace Quillrun
