/*
 * Forwards button presses to engine::GameServices and writes the answer of a score query back into
 * a Text. Opening a screen or reporting a score is gated by one static flag that Start sets, while
 * loading the score and unlocking the achievement go straight through. OnEnable and OnDisable
 * bracket a subscription that only logs how a login ended.
 */
#include "social/gameservices/GameServicesController.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Text.h"
#include "engine/platform/GameServices.h"

ENGINE_REGISTER_TYPE(GameServicesController, "GameServicesController", engine::Script, ENGINE_METHOD(ShowLeaderboard),
                     ENGINE_METHOD(ShowAchievements), ENGINE_METHOD(LoadLocalUserScore),
                     ENGINE_METHOD(UnlockAchievement))

void GameServicesController::VisitFields(engine::FieldVisitor& v) { v.Field("userScore", userScore); }

void GameServicesController::Awake() { instance = this; }

void GameServicesController::Start() { InitializeInterface(); }

void GameServicesController::InitializeInterface() { _interfaceInitialized = true; }

void GameServicesController::OnEnable() {
    _loginToken = engine::GameServices::loginFinished.Subscribe([](bool ok) {
        engine::Log::Info(ok ? "User logged in successfully." : "User login failed.");
    });
}

void GameServicesController::OnDisable() { _loginToken.Release(); }

void GameServicesController::ShowLeaderboard() {
    // A call that comes before Start sets the flag and opens nothing; the next call shows the
    // screen.
    if (!_interfaceInitialized) {
        InitializeInterface();
        return;
    }
    engine::GameServices::ShowScreen("leaderboards");
}

void GameServicesController::ShowAchievements() {
    if (!_interfaceInitialized) {
        InitializeInterface();
        return;
    }
    engine::GameServices::ShowScreen("achievements");
}

void GameServicesController::SubmitScoreToLeaderboard(int maxLvl) {
    if (!_interfaceInitialized) return;
    engine::GameServices::ReportScore(LEADERBOARD_HIGHEST_LEVEL, static_cast<std::int64_t>(maxLvl));
}

void GameServicesController::LoadLocalUserScore() {
    // The answer may arrive after this component is gone, so the callback holds a Ref and does
    // nothing when Get() yields null. A captured raw `this` would dangle there.
    engine::GameServices::LoadMyScore(LEADERBOARD_HIGHEST_LEVEL,
                                      [self = engine::Ref<GameServicesController>(this)](std::optional<std::int64_t> score) {
                                          if (GameServicesController* c = self.Get())
                                              c->OnLocalUserScoreLoaded(LEADERBOARD_HIGHEST_LEVEL, score);
                                      });
}

void GameServicesController::OnLocalUserScoreLoaded(std::string_view leaderboardName, std::optional<std::int64_t> score) {
    engine::Text* text = userScore.Get();
    if (!text) return;
    // The optional is tested, not its value: a reported score of 0 reads "Your score is: 0", and
    // only an absent score gives the other sentence.
    text->text = score ? "Your score is: " + std::to_string(*score)
                       : "You don't have any score reported to leaderboard " + std::string(leaderboardName);
}

void GameServicesController::UnlockAchievement() { engine::GameServices::UnlockAchievement(ACHIEVEMENT_LEVEL_10); }
