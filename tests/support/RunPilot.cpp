#include "tests/support/RunPilot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "economy/VetriskManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/gui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlBackend.h"
#include "run/GameController.h"
#include "run/GameModeLoader.h"
#include "run/drawing/BrushController.h"
#include "run/drawing/TrailRendererWith2DCollider.h"
#include "run/player/PlayerController.h"
#include "run/standins/RunInput.h"
#include "run/world/DistanceManager.h"
#include "services/game/GameManager.h"
#include "services/state/StateManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RunState.h"
#include "tests/support/UiClicks.h"

namespace Quillrun::testing {

namespace {
constexpr float LOOK_AHEAD = 46.0f; // how far ahead of the character the pilot reads the ground
constexpr float CLEARANCE = 1.2f;   // height kept over walls, steps and spikes
constexpr float MAX_SLOPE = 0.55f;  // rise over run of the ramps it draws
constexpr float HEADROOM = 5.0f;   // a hazard this high over the ground is passed under
constexpr std::uint32_t SEEN_LAYERS = (1u << 0) | (1u << 9) | (1u << 12); // ground, strokes, hazards

struct Probe {
    bool ground = false;
    bool hazard = false;
    float top = 0;
};

// What a player reads of the way at x: the top of the first solid thing from above.
// Pickups, bombs and props (triggers) are ridden through; a hazard that hangs higher
// than HEADROOM over the ground below it is passed under.
Probe ProbeAt(float x) {
    Probe p;
    const std::vector<engine::RaycastHit2D> hits = engine::Physics2D::RaycastAll({x, 60}, {0, -1}, 90, SEEN_LAYERS);
    std::vector<const engine::RaycastHit2D*> solid;
    for (const engine::RaycastHit2D& hit : hits) {
        if (hit.collider && !hit.collider->isTrigger()) solid.push_back(&hit);
    }
    for (std::size_t i = 0; i < solid.size(); ++i) {
        const engine::GameObject* go = solid[i]->collider->gameObject();
        const bool death = go && go->CompareTag("Death");
        if (death && i + 1 < solid.size() &&
            solid[i]->collider->bounds().min().y - solid[i + 1]->point.y > HEADROOM) {
            continue;
        }
        p.ground = true;
        p.top = solid[i]->point.y;
        p.hazard = death;
        return p;
    }
    return p;
}

PlayerController* Player() { return PlayerController::instance.Get(); }

float StrokeHalfWidth() {
    TrailRendererWith2DCollider* trail = TrailRendererWith2DCollider::instance.Get();
    return trail ? trail->widthStart * 0.5f : 0.5f;
}
} // namespace

RunPilot::RunPilot(PilotOptions options) : _options(options) {
    engine::Log::SetConsoleEnabled(false);
    _temp = std::make_unique<engine::testing::TempDir>();
    _dataDir = options.dataDir.empty() ? _temp->path() / "data" : options.dataDir;
    _clock = std::make_shared<engine::ManualClock>();
    engine::EngineOptions engineOptions;
    engineOptions.assetsDir = QUILLRUN_ASSETS_DIR;
    engineOptions.clock = _clock;
    engineOptions.dataDir = _dataDir;
    engine::Engine::Init(engineOptions);
    VetriskManager::isLoggedIn = false;
    ResetRunState();
    if (options.software) {
        engine::Graphics::SetBackend(engine::SdlBackend::CreateSoftware(options.width, options.height));
    } else {
        engine::Graphics::SetBackend(std::make_unique<engine::NullBackend>(options.width, options.height));
    }
    if (!options.tutorial) {
        // The mode's world, as after the first-run tutorial.
        engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_CURRENT_MODE, options.endless ? 0 : 1);
        engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TOTAL_TUTORIAL_LEVELS, options.tutorialLevelsPassed);
        engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, options.tutorialLevelsPassed);
    }
    GameController::startGameOnStart = !options.startFromMenu;
    if (options.beforeLoad) options.beforeLoad();
    engine::Random::InitState(options.seed);
    engine::Engine::LoadScene("Main");
    // Read inside the drawing, after the physics module put bodies at their drawn poses.
    _drawProbe = engine::Engine::hooks().render.Add(
        engine::RenderSlot::Cameras, -1.0e300, [this] { _drawn = playerPosition(); }, "RunPilot");
    _stepProbe = engine::Engine::hooks().physicsStep.Subscribe([this] {
        PlayerController* p = Player();
        if (!p || p->rb.isKinematic() || !runStarted()) return;
        _stepXs.push_back(p->transform()->position().x);
    });
}

RunPilot::~RunPilot() {
    _drawProbe.Release();
    _stepProbe.Release();
    engine::Engine::Shutdown();
    engine::Graphics::SetBackend(nullptr);
}

bool RunPilot::EndRunFromGameOver(const char* button, int maxFrames) {
    const std::string path = std::string("MainCanvas/ContinuePanel/GameOver/") + button;
    if (!RunUntil([&] { return ScreenCentreOf(path).has_value(); }, maxFrames)) return false;
    return ClickPath(path, [this] { Frame(); });
}

bool RunPilot::dead() const { return PlayerController::playerDead; }

bool RunPilot::runStarted() const {
    return Tolvane::GameManager::isGameStarted &&
           Tolvane::StateManagement::StateManager::Compare(Tolvane::StateManagement::State::Game);
}

int RunPilot::distance() const { return DistanceManager::inGameDistance; }

engine::Vector2 RunPilot::playerPosition() const {
    PlayerController* p = Player();
    return p ? engine::Vector2(p->transform()->position()) : engine::Vector2{};
}

std::optional<float> RunPilot::GroundAt(float x) {
    const Probe p = ProbeAt(x);
    if (!p.ground) return std::nullopt;
    return p.top;
}

void RunPilot::PlacePostAhead(float ahead) {
    constexpr int HAZARD_LAYER = 12;
    const engine::Vector2 p = engine::Vector2(Player()->transform()->position());
    engine::GameObject* post = engine::GameObject::Create("TestPost");
    post->SetActive(false);
    post->tag = "Death";
    post->SetLayer(HAZARD_LAYER);
    post->transform()->SetPosition({p.x + ahead, p.y, 0});
    post->AddComponent<engine::BoxCollider2D>()->SetSize({0.6f, 8});
    post->SetActive(true);
}

void RunPilot::Frame() {
    if (_options.draw && runStarted() && !dead()) {
        Look();
        Steer();
    }
    _clock->Advance(1.0 / _options.frameRate);
    engine::Engine::Step();
    ++_frame;
    const engine::Vector2 p = playerPosition();
    for (long long v : {std::llround(p.x * 1000.0), std::llround(p.y * 1000.0)}) {
        for (int i = 0; i < 8; ++i) {
            _hash ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xffu;
            _hash *= 1099511628211ull;
        }
    }
}

void RunPilot::Look() {
    const float px = playerPosition().x;
    if (px < _farthestX - 10.0f) {
        if (_down) engine::Input::InjectPointerUp(RunInput::WorldToScreen(playerPosition()));
        _down = false;
        _plan.reset();
        _clearUntil = 0;
        _farthestX = px;
    }
    _farthestX = std::max(_farthestX, px);
    if (_plan || _down) return;
    const float from = std::max(px + 3.0f, _clearUntil);
    if (from > px + LOOK_AHEAD) return;
    _plan = PlanBridge(from);
    if (!_plan) _clearUntil = std::max(_clearUntil, px + LOOK_AHEAD - 6.0f);
}

// Finds the first trouble (a gap, a hazard, or ground rising more than a step) from
// `fromX` and plans a stroke from safe ground before it to safe ground after it.
std::optional<RunPilot::Plan> RunPilot::PlanBridge(float fromX) {
    const float px = playerPosition().x;
    const float end = px + LOOK_AHEAD;
    Probe last = ProbeAt(fromX - 1.0f);
    float lastTop = last.ground && !last.hazard ? last.top : playerPosition().y - 0.8f;
    float troubleX = -1;
    for (float x = fromX; x <= end; x += 0.5f) {
        const Probe p = ProbeAt(x);
        const bool trouble = !p.ground || p.hazard || p.top > lastTop + 0.6f || p.top < -14.0f;
        if (trouble) {
            troubleX = x;
            break;
        }
        lastTop = p.top;
    }
    if (troubleX < 0) return std::nullopt;
    // The far side: the first place after the trouble with 5 units of plain ground.
    float highest = lastTop;
    float safeX = -1, safeTop = 0, run = 0, lastObstacleX = troubleX;
    for (float x = troubleX; x <= troubleX + 70.0f; x += 0.5f) {
        const Probe p = ProbeAt(x);
        const bool plain = p.ground && !p.hazard && p.top > -14.0f;
        if (p.ground && p.top > -14.0f) highest = std::max(highest, p.top);
        if (!plain || (run > 0 && std::fabs(p.top - safeTop) > 0.6f)) {
            run = 0;
            lastObstacleX = x;
            continue;
        }
        if (run == 0) safeTop = p.top;
        run += 0.5f;
        if (run >= 5.0f && safeX < 0) {
            safeX = x;
            break;
        }
    }
    if (safeX < 0) return std::nullopt; // not in sight yet: look again next frame
    const float bridgeY = std::max({highest + (highest > std::max(lastTop, safeTop) + 0.3f ? CLEARANCE : 0.15f),
                                    lastTop + 0.15f, safeTop + 0.15f});
    // The tip lays the ribbon's middle: aim half a width low so its top edge is the road.
    const float sink = StrokeHalfWidth() - 0.1f;
    Plan plan;
    const float rise = bridgeY - (lastTop + 0.15f);
    const float rampStart = std::max(px + 2.5f, troubleX - 1.5f - rise / MAX_SLOPE);
    // A ramp starts where a player starts it: its line on the ground, the ink's edge standing
    // above it (the character steps onto it).
    plan.points.push_back({rampStart, rise > 0.5f ? lastTop : lastTop + 0.15f - sink});
    plan.points.push_back({troubleX - 1.0f, bridgeY - sink});
    plan.points.push_back({lastObstacleX + 1.0f, bridgeY - sink});
    plan.points.push_back({safeX - 1.0f, safeTop + 0.15f - sink});
    _clearUntil = safeX;
    return plan;
}

bool RunPilot::OverInterface(engine::Vector2 screen) {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsScreenPointOverGameObject(screen);
}

void RunPilot::Steer() {
    if (!_plan) return;
    BrushController* brush = BrushController::instance.Get();
    engine::Transform* tip = brush ? brush->trailTF.Get() : nullptr;
    if (!tip) return;
    Plan& plan = *_plan;
    if (!_down) {
        // A player does not start a stroke on a button: wait until the start has
        // scrolled out from under the interface.
        const engine::Vector2 start = RunInput::WorldToScreen(plan.points[0]);
        if (OverInterface(start)) return;
        engine::Input::InjectPointerDown(start);
        _down = true;
        plan.next = 1;
        ++_strokes;
        return;
    }
    if (plan.next < plan.points.size()) {
        const engine::Vector2 target = plan.points[plan.next];
        engine::Input::InjectPointerMove(RunInput::WorldToScreen(target));
        // The camera moves on within the frame, so the tip settles a little off the
        // point; close enough, or long enough, moves on to the next one.
        if (engine::Vector2::Distance(tip->position(), target) < 1.2f || ++plan.pointFrames > 30) {
            ++plan.next;
            plan.pointFrames = 0;
        }
        return;
    }
    if (++plan.holdFrames > 2) {
        engine::Input::InjectPointerUp(RunInput::WorldToScreen(plan.points.back()));
        _down = false;
        _plan.reset();
    }
}

} // namespace Quillrun::testing
