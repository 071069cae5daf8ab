#pragma once
// Drives the publisher SDK through the app's life: makes the bridge, logs the
// player in once the SDK reports its start-up, registers the game's ad units,
// reports the player's role after the login, hands pay replies to the
// real-money wrapper, and tells the SDK when the player quits. Replies that
// report a failure set no flag and are logged; a login reply's body (the
// account's session) is never logged.
#include <string>

#include "engine/core/Event.h"
#include "foundation/singletons/Singleton.h"

class VetriskLoader : public Tolvane::PersistentSingleton<VetriskLoader> {
public:
    static constexpr std::string_view PREFS_ACCOUNT_CREATED_DATE_TIME = "AccountCreatedDateTime";

    // The ads description: the banner, the interstitial and every rewarded unit.
    static std::string AdsDescription();
    // Whether an SDK reply reports a failure ("result" is "fail").
    static bool ReportsFailure(const std::string& msg);
    // The account's creation time in whole seconds since 1970 (UTC).
    static int AccountCreatedSeconds();

    void OnInitResult(const std::string& msg);
    void OnLoginResult(const std::string& msg);
    void OnPayResult(const std::string& msg);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::EventTokenList _tokens;
};
