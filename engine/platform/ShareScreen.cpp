/*
 * Keeps recorded share and rating requests in one shared state and ends each share through a
 * callback queued in LaterFrames. Each share uses up the oldest scripted outcome; with none queued
 * it completes with a delay of 1. When the engine's initialized event fires, both recorders are
 * emptied.
 */
#include "engine/platform/ShareScreen.h"

#include <deque>

#include "engine/core/Engine.h"
#include "engine/platform/LaterFrames.h"

namespace engine {

namespace {

struct State {
    std::deque<std::pair<ShareScreen::Outcome, int>> scripts;
    std::vector<ShareScreenRequest> requests;
    std::vector<std::vector<std::string>> ratings;
    // Rises by one at each reset. A callback queued earlier holds the old number and so stays
    // silent.
    int generation = 0;
};

State& S() {
    static State s;
    return s;
}

[[maybe_unused]] const bool hooked = [] {
    Engine::initialized().Subscribe([] {
        ShareScreen::Reset();
        StoreRating::Reset();
    }).Detach();
    return true;
}();

} // namespace

void ShareScreen::Show(ShareScreenRequest request, std::function<void(bool completed)> done) {
    State& s = S();
    s.requests.push_back(std::move(request));
    std::pair<Outcome, int> script{Outcome::Completed, 1};
    if (!s.scripts.empty()) {
        script = s.scripts.front();
        s.scripts.pop_front();
    }
    // By now the request is recorded and the script used up, even if there is nobody to tell.
    if (script.first == Outcome::None || !done) return;
    const int generation = s.generation;
    LaterFrames::Queue(
        [completed = script.first == Outcome::Completed, done = std::move(done), generation] {
            if (S().generation == generation) done(completed);
        },
        script.second);
}

void ShareScreen::ScriptNextOutcome(Outcome outcome, int delayFrames) { S().scripts.emplace_back(outcome, delayFrames); }
const std::vector<ShareScreenRequest>& ShareScreen::requests() { return S().requests; }

void ShareScreen::Reset() {
    const int generation = S().generation + 1;
    // Ratings are carried over the wipe because only StoreRating::Reset clears them.
    auto ratings = std::move(S().ratings);
    S() = State{};
    S().ratings = std::move(ratings);
    S().generation = generation;
}

void StoreRating::Show(std::vector<std::string> texts) { S().ratings.push_back(std::move(texts)); }
const std::vector<std::vector<std::string>>& StoreRating::requests() { return S().ratings; }
void StoreRating::Reset() { S().ratings.clear(); }

} // namespace engine
