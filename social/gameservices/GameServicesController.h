#pragma once
// GameServicesController: the settings screen's buttons into the platform's game
// services: the leaderboard and achievement screens, the highest level's report,
// the player's own score shown in `userScore`, and one achievement's unlock.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/FieldVisitor.h"

namespace engine {
class Text;
}

class GameServicesController : public engine::Script {
public:
    static constexpr std::string_view LEADERBOARD_HIGHEST_LEVEL = "Highest Level";
    static constexpr std::string_view ACHIEVEMENT_LEVEL_10 = "Level 10";

    static inline engine::Ref<GameServicesController> instance;
    engine::Ref<engine::Text> userScore;
    void VisitFields(engine::FieldVisitor& v);

    void ShowLeaderboard();
    void ShowAchievements();
    void SubmitScoreToLeaderboard(int maxLvl);
    void LoadLocalUserScore();
    void OnLocalUserScoreLoaded(std::string_view leaderboardName, std::optional<std::int64_t> score);
    void UnlockAchievement();

    static bool isInterfaceInitialized() { return _interfaceInitialized; }
    static void ResetForTests() { _interfaceInitialized = false; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static void InitializeInterface();
    static inline bool _interfaceInitialized = false;
    engine::EventToken _loginToken;
};
