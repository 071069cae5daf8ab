/*
 * Keeps one in-memory State that the static methods write and the record getters read back. A
 * sign-in takes the next scripted answer at the moment of the call and hands the outcome to
 * LaterFrames; score lookups take the same route. Both carry the generation they were queued
 * under, and Reset moves that number on so stale answers fall silent.
 */
#include "engine/platform/GameServices.h"

#include <deque>
#include <map>

#include "engine/core/Engine.h"
#include "engine/platform/LaterFrames.h"

namespace engine {

namespace {

struct State {
    std::deque<SignInAnswer> signIns;
    std::map<std::string, std::int64_t, std::less<>> myScores;
    bool signedIn = false;
    std::string playerId;
    std::string playerName;
    int attempts = 0;
    std::vector<ScoreReport> reports;
    std::vector<std::string> unlocked;
    std::vector<std::string> screens;
    std::vector<std::string> banners;
    // Answers queued before a reset are dropped when they come due.
    int generation = 0;
};

State& S() {
    static State s;
    return s;
}

[[maybe_unused]] const bool hooked = [] {
    Engine::initialized().Subscribe([] { GameServices::Reset(); }).Detach();
    return true;
}();

} // namespace

void GameServices::Authenticate(std::function<void(bool ok, const std::string& error)> done) {
    State& s = S();
    ++s.attempts;
    SignInAnswer answer;
    if (!s.signIns.empty()) {
        answer = std::move(s.signIns.front());
        s.signIns.pop_front();
    }
    // The scripted answer is used up and the attempt counted by now; with no answer, done is
    // dropped unheard and no event is raised.
    if (answer.kind == SignInAnswer::Kind::None) return;
    const int generation = s.generation;
    LaterFrames::Queue(
        [answer = std::move(answer), done = std::move(done), generation] {
            State& st = S();
            if (st.generation != generation) return;
            const bool ok = answer.kind == SignInAnswer::Kind::Success;
            // A failure changes nothing in the state: a player who signed in earlier stays signed
            // in until Reset.
            if (ok) {
                // Set before done and loginFinished run, so both already see the new player.
                st.signedIn = true;
                st.playerId = answer.playerId;
                st.playerName = answer.playerName;
            }
            if (done) done(ok, ok ? std::string() : answer.error);
            loginFinished.Raise(ok);
        },
        answer.delayFrames);
}

bool GameServices::IsSignedIn() { return S().signedIn; }
std::string GameServices::PlayerId() { return S().signedIn ? S().playerId : std::string(); }
std::string GameServices::PlayerName() { return S().signedIn ? S().playerName : std::string(); }

void GameServices::ReportScore(std::string_view board, std::int64_t score) {
    S().reports.push_back({std::string(board), score});
}

void GameServices::LoadMyScore(std::string_view board, std::function<void(std::optional<std::int64_t>)> done) {
    std::optional<std::int64_t> score;
    // The score is read now, so a ScriptMyScore between this call and the answer does not change
    // it; a board without a score answers nullopt.
    if (auto it = S().myScores.find(board); it != S().myScores.end()) score = it->second;
    const int generation = S().generation;
    LaterFrames::Queue([score, done = std::move(done), generation] {
        if (S().generation == generation && done) done(score);
    });
}

void GameServices::UnlockAchievement(std::string_view name) { S().unlocked.emplace_back(name); }
void GameServices::ShowScreen(std::string_view screen) { S().screens.emplace_back(screen); }

void GameServices::ShowBanner(std::string_view title, std::string_view message, float) {
    S().banners.push_back(std::string(title) + "|" + std::string(message));
}

void GameServices::ScriptNextSignIn(SignInAnswer answer) { S().signIns.push_back(std::move(answer)); }
void GameServices::ScriptMyScore(std::string_view board, std::int64_t score) { S().myScores[std::string(board)] = score; }
int GameServices::signInAttempts() { return S().attempts; }
const std::vector<ScoreReport>& GameServices::reports() { return S().reports; }
const std::vector<std::string>& GameServices::unlocked() { return S().unlocked; }
const std::vector<std::string>& GameServices::screens() { return S().screens; }
const std::vector<std::string>& GameServices::banners() { return S().banners; }

// The counter outlives the wipe. If an answer is queued under generation 0 and a Reset follows,
// the answer compares 0 with 1 and is dropped; a plain State{} would put the counter back to 0 and
// let it through.
void GameServices::Reset() {
    const int generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

} // namespace engine
