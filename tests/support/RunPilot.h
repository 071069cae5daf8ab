#pragma once
// A scripted player for whole runs, headless: boots "Main" in the endless world on
// a manual clock with a fixed frame time and seed, and draws strokes only through
// injected pointer input. It reads what a player sees: the ground's outline ahead of
// the character, found with the game's own ray queries, and the screen positions of
// world points through the main camera. It never moves the character.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"

namespace engine::testing {
class TempDir;
}

namespace Quillrun::testing {

struct PilotOptions {
    int seed = 7;
    bool draw = true; // false: a run without strokes
    int width = 960;  // the game's size in pixels
    int height = 540;
    bool software = false;      // draw through the software backend (golden images)
    bool reloadAfterRun = true; // let the run's end reload "Main"
    double frameRate = 60;      // frames per second of the manual clock
    // false: the first run starts by itself 1.5 s after "Main" comes up, as after a
    // restart; true: "Main" shows its menu and waits for play.
    bool startFromMenu = false;
    // The endless world (as after the first-run tutorial); false: level mode.
    bool endless = true;
    // A fresh install: the first-run tutorial's levels come first (the mode and tutorial
    // progress are left as the data folder has them).
    bool tutorial = false;
    // Otherwise the first-run tutorial levels passed and their count ("TutorialPassed" and
    // "TutorialStepsLength"): one of one by default; three of three as a player has them.
    int tutorialLevelsPassed = 1;
    // The data folder; empty: a fresh one of the pilot's own. Two pilots given one folder
    // play two launches of the game on it.
    std::filesystem::path dataDir;
    // Runs once the engine is up and before "Main" loads: what the player chose and owns
    // (a loadout of equipment) is set here.
    std::function<void()> beforeLoad;
};

class RunPilot {
public:
    explicit RunPilot(PilotOptions options);
    ~RunPilot();
    RunPilot(const RunPilot&) = delete;
    RunPilot& operator=(const RunPilot&) = delete;

    // One frame of 1 / frameRate s: look, move the pointer, step the engine.
    void Frame();
    // Frames until the predicate holds or the limit passes; true when it held.
    template <class P> bool RunUntil(P done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // After a death: waits for the continue offer to run out into the game-over view and
    // clicks its button ("MenuButton" or "RestartButton"); false when it never showed.
    bool EndRunFromGameOver(const char* button = "MenuButton", int maxFrames = 60 * 60);

    // Whether the pilot draws from now on (a player who leaves a level undrawn).
    void SetDrawing(bool draw) { _options.draw = draw; }

    int frame() const { return _frame; }
    bool dead() const;
    bool runStarted() const;
    int distance() const;
    engine::Vector2 playerPosition() const;
    // Where the character was drawn in the last frame (read while the frame drew).
    engine::Vector2 drawnPosition() const { return _drawn; }
    // The character's x after each physics step of the run so far (from its first
    // step with the body moving freely), so runs at different frame rates compare.
    const std::vector<float>& stepXs() const { return _stepXs; }
    // FNV-1a over the character's positions of every frame so far, rounded to 1/1000.
    std::uint64_t positionHash() const { return _hash; }
    int strokesDrawn() const { return _strokes; }
    const std::filesystem::path& dataDir() const { return _dataDir; }

    // The ground's top at x, looked up with the game's ray query; none over a gap.
    static std::optional<float> GroundAt(float x);
    // A solid "Death" post on the hazards' layer `ahead` units in front of the character,
    // too close to draw over: it ends a run unless the equipment saves it.
    static void PlacePostAhead(float ahead);

private:
    struct Plan {
        std::vector<engine::Vector2> points; // world points the tip is led through
        std::size_t next = 0;
        int holdFrames = 0;
        int pointFrames = 0;
    };
    void Look();
    void Steer();
    // Whether an interface graphic lies under the screen point, as the event system sees it.
    static bool OverInterface(engine::Vector2 screen);
    std::optional<Plan> PlanBridge(float fromX);

    PilotOptions _options;
    std::unique_ptr<engine::testing::TempDir> _temp;
    std::filesystem::path _dataDir;
    std::shared_ptr<engine::ManualClock> _clock;
    std::optional<Plan> _plan;
    bool _down = false;
    float _clearUntil = 0; // world x up to which the way ahead is known to be safe
    float _farthestX = 0;  // the character's farthest x: going well back (a new scene, a revive
                           // spot) forgets what was planned
    int _frame = 0;
    int _strokes = 0;
    engine::Vector2 _drawn;
    std::vector<float> _stepXs;
    engine::EventToken _drawProbe, _stepProbe;
    std::uint64_t _hash = 1469598103934665603ull;
};

} // namespace Quillrun::testing
