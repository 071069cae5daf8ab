#pragma once
// STAND-IN: the phone's game services (sign-in, score boards, achievements), which
// this build does not have. A sign-in is recorded and answered on a later frame as
// a test scripts it: success with a player id and name, failure with an error text,
// or no answer at all, which is the default (the player stays signed out). Score
// reports, unlocks, screens asked for and banners are recorded, never sent.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// How the stand-in answers the next sign-in.
struct SignInAnswer {
    enum class Kind { Success, Failure, None };
    Kind kind = Kind::None;
    std::string playerId;
    std::string playerName;
    std::string error;
    int delayFrames = 1;

    static SignInAnswer Succeed(std::string id, std::string name, int frames = 1) {
        return {Kind::Success, std::move(id), std::move(name), {}, frames};
    }
    static SignInAnswer Fail(std::string error, int frames = 1) { return {Kind::Failure, {}, {}, std::move(error), frames}; }
    static SignInAnswer NoAnswer() { return {}; }
};

struct ScoreReport {
    std::string board;
    std::int64_t score = 0;
    bool operator==(const ScoreReport&) const = default;
};

class GameServices {
public:
    // Starts a sign-in; `done` hears (true, "") or (false, error) on a later frame, or
    // never when the answer is none.
    static void Authenticate(std::function<void(bool ok, const std::string& error)> done);
    // Every answered sign-in: true on success.
    static inline Event<bool> loginFinished;
    static bool IsSignedIn();
    static std::string PlayerId();
    static std::string PlayerName();

    static void ReportScore(std::string_view board, std::int64_t score);
    // The player's own score on a board, answered on a later frame (none: no score).
    static void LoadMyScore(std::string_view board, std::function<void(std::optional<std::int64_t>)> done);
    static void UnlockAchievement(std::string_view name);
    // The platform's screens: "leaderboards", "leaderboard:<board>", "achievements".
    static void ShowScreen(std::string_view screen);
    static void ShowBanner(std::string_view title, std::string_view message, float duration);

    // --- scripting and records (tests) -----------------------------------------
    static void ScriptNextSignIn(SignInAnswer answer);
    // The player's own score the next LoadMyScore answers with.
    static void ScriptMyScore(std::string_view board, std::int64_t score);
    static int signInAttempts();
    static const std::vector<ScoreReport>& reports();
    static const std::vector<std::string>& unlocked();
    static const std::vector<std::string>& screens();
    static const std::vector<std::string>& banners();
    // Forgets everything (also on every engine start).
    static void Reset();
};

} // namespace engine
