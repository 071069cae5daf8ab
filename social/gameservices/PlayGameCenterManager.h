#pragma once
// PlayGameCenterManager: the game-services sign-in state the rest of the game reads
// (signed in, whether the last attempt failed, whether the one under way was asked
// for by the player). It signs in at start unless the last launch's attempt failed,
// and tells the failure of an attempt the player asked for in a dialog.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/Singleton.h"

namespace Tolvane {

class PlayGameCenterManager : public Singleton<PlayGameCenterManager> {
public:
    static constexpr std::string_view PREF_PREVIOUS_LOGINED = "PlayGameCenterPreviousLogined";
    // The forced failure's dialog: the title and the text, both terms of category Message.
    static constexpr std::string_view TERM_LOGIN_FAILED = "Login Failed";
    static constexpr std::string_view TERM_LOGIN_FAILED_CONTENT =
        "Signing in to the game services failed. Please check that they are installed and up to date, and try again.";

    static inline bool isAuthenticated = false;
    static inline bool isLastAuthenticationFailed = false;
    static inline bool _isForcingAuthentication = false;
    static inline engine::Event<> authenticationSucceededEvent;
    static inline engine::Event<const std::string&> playerNameLoadedEvent;

    bool loginOnStart = true;
    bool debugMode = false;
    void VisitFields(engine::FieldVisitor& v);

    static void TryAuthentication(bool forceMode);
    static bool IsSingedIn();
    static void ProcessAuthenticationSucceeded();
    static void OnAutheticationFailed(const std::string& error);
    static std::string GetPlayerId();
    static std::string GetPlayerName();
    static void ShowCustomNotificationBanner(std::string_view title, std::string_view message, float duration);

    // Process-start values (tests).
    static void ResetForTests();

protected:
    void Start() override;
};

} // namespace Tolvane
