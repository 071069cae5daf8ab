#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gui/Canvas.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "run/GameController.h"
#include "run/checkpoints/AgeStageManager.h"
#include "run/checkpoints/CheckpointManager.h"
#include "run/indicators/OffscreenIndicators.h"
#include "run/pickups/Coin.h"
#include "run/player/PlayerAnimationController.h"
#include "run/player/PlayerController.h"
#include "run/player/PlayerLandInteraction.h"
#include "run/world/DistanceManager.h"
#include "services/save/GameSave.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;

constexpr int FRAMES_PER_MINUTE = 3600;

TEST(Pilot, BridgesTheGapsAndPassesDistance3000WithoutDying) {
    // The game's landscape size and the window's portrait one.
    for (const auto& [width, height] : {std::pair{960, 540}, std::pair{480, 800}}) {
        PilotOptions options;
        options.width = width;
        options.height = height;
        RunPilot pilot(options);
        int coinsTouched = 0;
        engine::EventToken counting = Quillrun::Coin::collected.Subscribe([&](int) { ++coinsTouched; });
        const bool passed =
            pilot.RunUntil([&] { return pilot.dead() || pilot.distance() > 3000; }, 2 * FRAMES_PER_MINUTE);
        EXPECT_TRUE(passed) << width;
        // Every coin is worth one here: the run's counter is the coins it touched.
        EXPECT_GT(coinsTouched, 0) << width;
        ASSERT_TRUE(GameController::instance());
        EXPECT_EQ(GameController::instance()->cachedCoinCount, coinsTouched) << width;
        EXPECT_FALSE(pilot.dead()) << width << ": died at " << pilot.distance();
        EXPECT_GT(pilot.distance(), 3000) << width;
        EXPECT_GE(pilot.strokesDrawn(), 3) << width;
    }
}

// The shipped character: which of its six age sets shows, -1 when none or several do.
int ShownAgeSet() {
    const Quillrun::PlayerAnimationController* a = Quillrun::PlayerAnimationController::inGameInstance.Get();
    if (!a) return -1;
    const std::vector<engine::Ref<engine::GameObject>>* sets[] = {&a->babySet,  &a->teenSet,       &a->youngAdultSet,
                                                                  &a->adultSet, &a->elderAdultSet, &a->oldmanSet};
    int shown = -1;
    for (int i = 0; i < 6; ++i) {
        for (const auto& part : *sets[i]) {
            if (!part.Get() || !part->activeInHierarchy()) continue;
            if (shown >= 0 && shown != i) return -1;
            shown = i;
        }
    }
    return shown;
}

TEST(Pilot, TheCharacterLooksOlderAtEveryCheckpoint) {
    using Quillrun::AgeStage;
    using Quillrun::AgeStageManager;
    using Quillrun::CheckpointManager;
    RunPilot pilot(PilotOptions{});
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 300));
    EXPECT_EQ(ShownAgeSet(), 0);
    EXPECT_EQ(AgeStageManager::currentAgeStage, AgeStage::Baby);
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead() || CheckpointManager::level >= level; }, 3000));
        ASSERT_FALSE(pilot.dead()) << "died at " << pilot.distance();
        EXPECT_EQ(static_cast<int>(AgeStageManager::currentAgeStage), level);
        EXPECT_EQ(ShownAgeSet(), level) << "the look of checkpoint level " << level;
    }
}

// Where the run sits on screens of both orientations: the character a little in from the
// left with the way ahead in view, and the ground line low on the screen.
TEST(Pilot, PortraitAndLandscapeFrameTheRunAlike) {
    struct Case {
        int width, height;
        float size; // the camera's orthographic size
    } cases[] = {{960, 540, 18}, {480, 800, 22.0f / 0.6f}};
    for (const Case& c : cases) {
        PilotOptions options;
        options.width = c.width;
        options.height = c.height;
        RunPilot pilot(options);
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.distance() > 200; }, 1200)) << c.width;
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-3f) << c.width;
        const engine::Vector2 p = pilot.playerPosition();
        const engine::Vector3 character = camera->WorldToViewportPoint({p.x, p.y, 0});
        EXPECT_GT(character.x, 0.1f) << c.width;
        EXPECT_LT(character.x, 0.3f) << c.width;
        const float ahead = camera->ViewportToWorldPoint({1, 0, 0}).x - p.x;
        EXPECT_GT(ahead, 35.0f) << c.width << ": room ahead to draw";
        const float groundLine = camera->WorldToViewportPoint({p.x, 0, 0}).y;
        EXPECT_GT(groundLine, 0.2f) << c.width;
        EXPECT_LT(groundLine, 0.4f) << c.width;
    }
}

TEST(Pilot, WithoutStrokesTheRunEndsAndMainComesBackWithTheBestDistance) {
    PilotOptions options;
    options.draw = false;
    RunPilot pilot(options);
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead(); }, FRAMES_PER_MINUTE));
    const int diedAt = pilot.distance();
    EXPECT_GT(diedAt, 150) << "the character reaches the first floor";
    EXPECT_LT(diedAt, 1150) << "and dies in its first gap";
    GameController* first = GameController::instance();
    ASSERT_NE(first, nullptr);
    // The offer runs out into the game-over view; its restart closes the run and "Main"
    // is loaded again, once.
    const std::string restart = "MainCanvas/ContinuePanel/GameOver/RestartButton";
    ASSERT_TRUE(pilot.RunUntil([&] { return Quillrun::testing::ScreenCentreOf(restart).has_value(); }, 6 * 60));
    ASSERT_TRUE(Quillrun::testing::ClickPath(restart, [&] { pilot.Frame(); }));
    // The coin offer comes first; collecting it closes the run.
    const std::string collect = "MainCanvas/VideoAdMultiplierPanel/Card/CollectButton";
    ASSERT_TRUE(pilot.RunUntil([&] { return Quillrun::testing::ScreenCentreOf(collect).has_value(); }, 60));
    ASSERT_TRUE(Quillrun::testing::ClickPath(collect, [&] { pilot.Frame(); }));
    ASSERT_TRUE(pilot.RunUntil([&] { return GameController::instance() && GameController::instance() != first; }, 300));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name, "Main");
    EXPECT_EQ(Quillrun::DistanceManager::inGameDistance, 0);
    EXPECT_GE(Quillrun::DistanceManager::maxDistance(), diedAt - 2);
    EXPECT_LE(Quillrun::DistanceManager::maxDistance(), diedAt + 2);
    EXPECT_EQ(GameController::gameCount, 1);
    GameController* second = GameController::instance();
    // The next run starts by itself and the scene is not loaded again meanwhile.
    EXPECT_TRUE(pilot.RunUntil([&] { return pilot.runStarted() && pilot.distance() > 20; }, 300));
    EXPECT_EQ(GameController::instance(), second);
}

// The shipped effects are off until the player switches them on; the death's plays once
// and switches itself off when its last particle dies, ready to play again.
TEST(Pilot, ADeathPlaysTheDeathEffectWhichSwitchesItselfOffAfterItsLifetime) {
    using Quillrun::PlayerController;
    PilotOptions options;
    options.draw = false;
    options.reloadAfterRun = false;
    RunPilot pilot(options);
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 300));
    PlayerController* player = PlayerController::instance.Get();
    ASSERT_NE(player, nullptr);
    for (engine::GameObject* fx :
         {player->deathParticlesGO.Get(), player->finishParticlesGO.Get(), player->clearScreenExplosionGO.Get()}) {
        ASSERT_NE(fx, nullptr);
        EXPECT_FALSE(fx->activeSelf()) << fx->name;
        EXPECT_NE(fx->GetComponent<engine::ParticleSystem>(), nullptr) << fx->name;
    }
    engine::GameObject* death = player->deathParticlesGO.Get();
    auto* burst = death->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(engine::SoundManager::currentMusicSet(), "Game");
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead(); }, FRAMES_PER_MINUTE));
    EXPECT_TRUE(death->activeSelf());
    // The undrawn run dies in the first gap: its effect plays inside the camera's view.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 fxAt = death->transform()->position();
    const engine::Vector3 seen = camera->WorldToViewportPoint(fxAt);
    EXPECT_TRUE(seen.x > 0 && seen.x < 1 && seen.y > 0 && seen.y < 1) << fxAt.x << ", " << fxAt.y;
    EXPECT_EQ(engine::SoundManager::currentMusicSet(), "Menu") << "a death switches to the menu music";
    ASSERT_TRUE(pilot.RunUntil([&] { return burst->particleCount() > 0; }, 2));
    EXPECT_EQ(burst->particleCount(), burst->burstCount);
    const double shown = engine::Time::timeAsDouble();
    ASSERT_TRUE(pilot.RunUntil([&] { return !death->activeSelf(); }, 10 * 60));
    // Game time, slowed at the death: the last particle goes within a frame of its lifetime.
    EXPECT_NEAR(engine::Time::timeAsDouble() - shown, burst->startLifetime, 1.0 / 60.0);
    death->SetActive(true);
    pilot.Frame();
    EXPECT_EQ(burst->particleCount(), burst->burstCount) << "switched on again, it plays again";
}

// The character is pushed and dragged in the physics steps: a run's start goes the same
// way at any frame rate, and is drawn moving forward in every frame.
TEST(Pilot, TheRunsStartIsTheSameAtEveryFrameRateAndDrawnMovingEveryFrame) {
    std::vector<float> at60;
    for (const double hz : {60.0, 30.0, 120.0, 144.0}) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        PilotOptions options;
        options.draw = false;
        options.frameRate = hz;
        RunPilot pilot(options);
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, static_cast<int>(5 * hz)));
        // Flat ground from the start: every frame draws the character further on.
        const int frames = static_cast<int>(std::lround(4.2 * hz));
        int stillFrames = 0;
        float lastDrawn = pilot.drawnPosition().x;
        for (int i = 0; i < frames; ++i) {
            pilot.Frame();
            const float drawn = pilot.drawnPosition().x;
            if (pilot.stepXs().size() > 5 && !(drawn > lastDrawn)) ++stillFrames;
            lastDrawn = drawn;
        }
        if (hz == 60.0 || hz == 144.0) {
            EXPECT_EQ(stillFrames, 0) << "frames in which the drawn character stood still";
        }
        const std::vector<float>& xs = pilot.stepXs();
        ASSERT_GE(xs.size(), 200u);
        if (hz == 60.0) {
            at60 = xs;
            continue;
        }
        for (const int second : {1, 2, 3, 4}) {
            const std::size_t step = static_cast<std::size_t>(second * 50 - 1);
            EXPECT_NEAR(xs[step], at60[step], 1.0f) << "after " << second << " s of the run";
        }
    }
}

// Screens opened over a run (the settings on the main canvas) draw above the HUD's
// banners, the start's "Go!" among them, which draw above the HUD.
TEST(Pilot, ScreensDrawAboveTheRunsBannersWhichDrawAboveTheHud) {
    RunPilot pilot(PilotOptions{});
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted(); }, 300));
    auto order = [](const char* name) {
        engine::GameObject* g = engine::GameObject::Find(name);
        engine::Canvas* c = g ? g->GetComponent<engine::Canvas>() : nullptr;
        return c ? c->sortingOrder : -1000;
    };
    EXPECT_LT(order("HUD"), order("StartAnim"));
    EXPECT_LT(order("StartAnim"), order("MainCanvas"));
}

// Where floors meet the starting ground and each other, the ground goes on: rays find its top
// across the seam, and the character rides over it without falling or hopping.
TEST(Pilot, FloorsAndTheStartingGroundJoinWithoutACrackOrAStep) {
    const engine::LayerMask GROUND(1u << 0);
    RunPilot pilot(PilotOptions{});
    const float seams[] = {150, 1150};
    auto nearSeam = [&](float x) {
        for (const float s : seams)
            if (std::fabs(x - s) < 6) return true;
        return false;
    };
    int falls = 0;
    float highest = -100;
    auto fallen = Quillrun::PlayerLandInteraction::playerFalling.Subscribe([&] {
        if (nearSeam(pilot.playerPosition().x)) ++falls;
    });
    auto stepped = engine::Engine::hooks().physicsStep.Subscribe([&] {
        const engine::Vector2 p = pilot.playerPosition();
        if (pilot.runStarted() && nearSeam(p.x)) highest = std::max(highest, p.y);
    });
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead() || pilot.playerPosition().x > 1160; }, FRAMES_PER_MINUTE));
    ASSERT_FALSE(pilot.dead()) << "died at " << pilot.distance();
    for (const float s : seams) {
        for (float x = s - 1; x <= s + 1; x += 0.02f) {
            const engine::RaycastHit2D hit = engine::Physics2D::Raycast({x, 5}, {0, -1}, 10, GROUND);
            ASSERT_TRUE(hit) << "no ground at " << x;
            EXPECT_NEAR(hit.point.y, 0, 1e-3f) << "at " << x;
        }
    }
    EXPECT_EQ(falls, 0) << "steps in which the ground ray found nothing at a seam";
    EXPECT_LT(highest, 0.7f) << "no hop: the character rides about 0.6 over the ground";
}

// In portrait the chaser is seen only when close: 60 units behind, its arrow stands on
// screen at the left edge; once it is in view the arrow goes.
TEST(Pilot, TheChasersIndicatorShowsWhileItIsOutOfViewBehind) {
    PilotOptions options;
    options.width = 480;
    options.height = 800;
    RunPilot pilot(options);
    ASSERT_TRUE(pilot.RunUntil([&] { return pilot.runStarted() && pilot.distance() > 30; }, 600));
    engine::GameObject* point = engine::GameObject::Find("Chaser/ChaserBody/IndicatorPoint");
    engine::GameObject* chaser = engine::GameObject::Find("Chaser");
    auto* panel = engine::FindObjectOfType<Quillrun::OffscreenIndicatorPanel>();
    ASSERT_TRUE(point && chaser && panel);
    auto indicator = [&]() -> Quillrun::OffscreenIndicator* {
        auto it = panel->activeIndicators().find(point->transform()->GetInstanceID());
        return it == panel->activeIndicators().end() ? nullptr : it->second.second.Get();
    };
    auto place = [&](float behind) {
        const float front = point->transform()->position().x - chaser->transform()->position().x;
        const engine::Vector3 c = chaser->transform()->position();
        chaser->transform()->SetPosition({pilot.playerPosition().x - behind - front, c.y, c.z});
        pilot.Frame();
    };
    place(60);
    ASSERT_NE(indicator(), nullptr);
    EXPECT_TRUE(indicator()->_isShowing);
    EXPECT_TRUE(indicator()->visGO->activeInHierarchy());
    // A screen canvas's units are the screen's pixels.
    const engine::Vector3 at = indicator()->transform()->position();
    EXPECT_TRUE(at.x >= 0 && at.x < 120 && at.y > 0 && at.y < 800) << at.x << ", " << at.y;
    place(3);
    const engine::Vector3 seen = engine::Camera::main()->WorldToViewportPoint(point->transform()->position());
    EXPECT_GT(seen.x, 0) << "the chaser's front is in view";
    EXPECT_FALSE(indicator()->_isShowing);
}

// Ten worlds of the endless run, each ridden past 5,000 on the pilot's strokes, drawn as a
// player draws them: ramps start with their line on the ground, none buried.
TEST(Pilot, TenSeedsOfTheEndlessRunEachPass5000) {
    for (int seed = 1; seed <= 10; ++seed) {
        PilotOptions options;
        options.seed = seed;
        RunPilot pilot(options);
        pilot.RunUntil([&] { return pilot.dead() || pilot.distance() > 5000; }, 4 * FRAMES_PER_MINUTE);
        EXPECT_GT(pilot.distance(), 5000) << "seed " << seed << (pilot.dead() ? ": died" : ": too slow");
    }
}

TEST(Pilot, TheSameSeedPlaysTheSameRun) {
    auto play = [] {
        RunPilot pilot(PilotOptions{});
        pilot.RunUntil([&] { return pilot.dead(); }, FRAMES_PER_MINUTE);
        const int coins = GameController::instance() ? GameController::instance()->cachedCoinCount : -1;
        return std::make_tuple(pilot.distance(), pilot.positionHash(), coins);
    };
    const auto first = play();
    const auto second = play();
    EXPECT_GT(std::get<0>(first), 1000);
    EXPECT_GT(std::get<2>(first), 0);
    EXPECT_EQ(first, second);
    // Pinned for seed 7, so a change of the physics, the compiler or its optimisation that moves
    // the run shows (the build keeps floating-point contraction off). A deliberate change of the
    // world or its rules moves them too: re-pin them with the values this test prints then.
    constexpr int PINNED_DISTANCE = 2767;
    constexpr std::uint64_t PINNED_HASH = 8669758599926817974ull;
    EXPECT_EQ(std::get<0>(first), PINNED_DISTANCE);
    EXPECT_EQ(std::get<1>(first), PINNED_HASH) << "distance " << std::get<0>(first);
}

} // namespace
