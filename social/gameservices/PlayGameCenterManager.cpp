/*
 * Signs the player in to the platform's game services and records the outcome in static flags, one
 * stored preference and an event. Start decides from the preference whether to try at all,
 * TryAuthentication launches the attempt, and its callback ends in one of two handlers. Success
 * raises authenticationSucceededEvent, which LeaderboardManager subscribes to; a failure is
 * remembered both for this process and for the next launch.
 */
#include "social/gameservices/PlayGameCenterManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/PreferenceStore.h"
#include "services/localization/LocalizeUtils.h"
#include "ui/Message.h"

ENGINE_REGISTER_TYPE(Tolvane::PlayGameCenterManager, "Tolvane.PlayGameCenterManager", engine::Script)

namespace Tolvane {

void PlayGameCenterManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("loginOnStart", loginOnStart);
    v.Field("debugMode", debugMode);
}

void PlayGameCenterManager::Start() {
    if (!isInstance()) return;
    if (loginOnStart) {
        // With nothing stored, the default of 1 lets a first launch try. The other branch defaults
        // to 0, so with loginOnStart off only an earlier recorded success leads to an attempt.
        if (engine::PlayerPrefs::GetInt(PREF_PREVIOUS_LOGINED, 1) != 1) {
            engine::Log::Info("PlayGameCenterManager:Start - cannot login before, skipping login now.");
            return;
        }
    } else if (engine::PlayerPrefs::GetInt(PREF_PREVIOUS_LOGINED, 0) != 1) {
        return;
    }
    TryAuthentication(false);
}

void PlayGameCenterManager::TryAuthentication(bool forceMode) {
    if (instanceExists() && instance()->debugMode) {
        engine::Log::Info("PlayGameCenterManager:TryAuthentication({0}) - isAuthenticated={1}, "
                          "isLastAuthenticationFailed={2}",
                          forceMode, isAuthenticated, isLastAuthenticationFailed);
    }
    // After a failure, unforced calls stop here until a success or ResetForTests clears the flag;
    // a forced call, such as a leaderboard button's, still goes through.
    if (isLastAuthenticationFailed && !forceMode) return;
    // Set before Authenticate, because the failure handler reads it to choose whether to show the
    // dialog, and the callback could run before the call returns.
    _isForcingAuthentication = forceMode;
    engine::GameServices::Authenticate([](bool ok, const std::string& error) {
        if (ok) {
            isAuthenticated = true;
            ProcessAuthenticationSucceeded();
        } else {
            OnAutheticationFailed(error);
        }
    });
}

bool PlayGameCenterManager::IsSingedIn() { return engine::GameServices::IsSignedIn(); }

void PlayGameCenterManager::ProcessAuthenticationSucceeded() {
    _isForcingAuthentication = false;
    // A success clears the failure of an earlier attempt of this process.
    isLastAuthenticationFailed = false;
    engine::PlayerPrefs::SetInt(PREF_PREVIOUS_LOGINED, 1);
    // Raised last, so subscribers see the flags and the preference already updated.
    authenticationSucceededEvent.Raise();
}

void PlayGameCenterManager::OnAutheticationFailed(const std::string& error) {
    engine::PlayerPrefs::SetInt(PREF_PREVIOUS_LOGINED, 0);
    engine::Log::Info("PlayGameCenterManager:OnAutheticationFailed({0})", error);
    isLastAuthenticationFailed = true;
    if (_isForcingAuthentication) {
        auto message = std::make_shared<UI::Message>();
        message->format = UI::MessageFormat::Notice;
        message->title = LocalizeUtils::Get(TermCategory::Message, TERM_LOGIN_FAILED);
        message->content = LocalizeUtils::Get(TermCategory::Message, TERM_LOGIN_FAILED_CONTENT);
        message->Show();
    }
    // Cleared only after the dialog check above has read it.
    _isForcingAuthentication = false;
}

std::string PlayGameCenterManager::GetPlayerId() { return engine::GameServices::PlayerId(); }
std::string PlayGameCenterManager::GetPlayerName() { return engine::GameServices::PlayerName(); }

void PlayGameCenterManager::ShowCustomNotificationBanner(std::string_view title, std::string_view message,
                                                         float duration) {
    engine::GameServices::ShowBanner(title, message, duration);
}

void PlayGameCenterManager::ResetForTests() {
    isAuthenticated = false;
    isLastAuthenticationFailed = false;
    _isForcingAuthentication = false;
}

} // namespace Tolvane
