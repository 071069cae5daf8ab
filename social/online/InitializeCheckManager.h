#pragma once
// Once per process, when it first starts, asks the maker's server for the newest
// version of the game and, when the installed app is older, prompts the player to
// update through the store page.
#include <string_view>

#include "foundation/data/Value.h"
#include "foundation/singletons/Singleton.h"

namespace Tolvane {

class InitializeCheckManager : public PersistentSingleton<InitializeCheckManager> {
public:
    static constexpr std::string_view TERM_UPDATE_TITLE = "Update is available!";
    static constexpr std::string_view TERM_UPDATE_CONTENT = "Good news! A new version of the game is avilable.";
    static constexpr float PROMPT_AGAIN_SECONDS = 0.5f;

    static void StartVersionCheck();
    static void OnVersionReply(const ValueTable* reply);
    static void ShowUpdateWarning();
    static void ConfirmUpdate();
    // The installed version as a number: the version text's digits (1.4.2 gives 142).
    static int installedVersion();

    static bool checked() { return _checked; }
    static void ResetForTests();

protected:
    void Start() override;

private:
    static inline bool _checked = false;
    static inline bool _promptedAgain = false;
};

} // namespace Tolvane
