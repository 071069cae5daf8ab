// Whole runs on "Main" with a chosen loadout of equipment: what the chosen character, pet
// and ink pet put into the run when it starts, how they look in it, and what their
// abilities change in play.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "progression/equippables/EquippableManager.h"
#include "run/abilities/ActiveAbilities.h"
#include "run/collection/DataAppliers.h"
#include "run/drawing/BrushController.h"
#include "run/drawing/InkReplacer.h"
#include "run/drawing/TrailRendererWith2DCollider.h"
#include "run/player/PlayerAnimationController.h"
#include "run/player/PlayerController.h"
#include "run/player/PlayerLandInteraction.h"
#include "run/powerups/PowerUpObjects.h"
#include "tests/support/RunPilot.h"
#include "tests/support/UiClicks.h"

namespace {

using Quillrun::PlayerController;
using Quillrun::PlayerLandInteraction;
using Quillrun::testing::PilotOptions;
using Quillrun::testing::RunPilot;

constexpr int FRAMES_PER_SECOND = 60;

BaseEquippableData* Record(EquippableType type, int id) {
    return EquippableManager::QueryDatabase(type, [id](const BaseEquippableData& d) { return d.id == id; });
}

// Owns, levels and selects one record, as the collection screen leaves them.
void Choose(EquippableType type, int id, int level) {
    BaseEquippableData* record = Record(type, id);
    ASSERT_NE(record, nullptr) << "record " << id;
    if (!record->isOwned()) record->Unlock();
    record->currentLevel(level);
    record->UpdateAbilityLevels();
    record->SetSelected();
}

struct Loadout {
    int character = 0, characterLevel = 0;
    int pet = 0, petLevel = 0;
    int ink = 0, inkLevel = 0;
};

void Choose(const Loadout& l) {
    Choose(EquippableType::Character, l.character, l.characterLevel);
    Choose(EquippableType::Pet, l.pet, l.petLevel);
    Choose(EquippableType::Ink, l.ink, l.inkLevel);
}

PilotOptions WithLoadout(const Loadout& loadout, bool draw = true) {
    PilotOptions options;
    options.draw = draw;
    options.beforeLoad = [loadout] { Choose(loadout); };
    return options;
}

// Until the run has started and its start-up effects (the ink pet's stroke 0.2 s later) are in.
bool StartRun(RunPilot& pilot) {
    if (!pilot.RunUntil([&] { return pilot.runStarted(); }, 10 * FRAMES_PER_SECOND)) return false;
    for (int i = 0; i < FRAMES_PER_SECOND / 2; ++i) pilot.Frame();
    return true;
}

template <class T> T* UnderRoot(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
}


// What the run holds at its start of each value an ability may set.
struct StartValues {
    float climb;
    float fatMode;
    float magnet;
    bool boostedMagnet;
    float dash;
    int deathBoosts;
    float deathBoostForce;
    float vehicleBonus;
    int freeRevives;
    float maxInk;
    float inkRegen;
};

StartValues ReadStartValues() {
    const PlayerController& p = *PlayerController::instance.Get();
    return {PlayerLandInteraction::bonusClimbSpeed, p.fatModeDuration, Quillrun::Magnet::duration,
            Quillrun::Magnet::boostedMagnet, p.tinyDashDistance, p.currentDeathBoostCount,
            p.currentDeathBoostForce, p.bonusVehicleDuration, p.currentFreeReviveCount,
            Quillrun::BrushController::maxInkMultiplier, Quillrun::BrushController::inkRegenMultiplier};
}

void ExpectStartValues(const StartValues& want, const std::string& label) {
    const StartValues got = ReadStartValues();
    EXPECT_NEAR(got.climb, want.climb, 1e-4) << label << ": climb factor";
    EXPECT_NEAR(got.fatMode, want.fatMode, 1e-4) << label << ": fat mode seconds";
    EXPECT_NEAR(got.magnet, want.magnet, 1e-4) << label << ": magnet seconds";
    EXPECT_EQ(got.boostedMagnet, want.boostedMagnet) << label << ": magnet boosted";
    EXPECT_NEAR(got.dash, want.dash, 1e-4) << label << ": dash distance";
    EXPECT_EQ(got.deathBoosts, want.deathBoosts) << label << ": death boosts";
    EXPECT_NEAR(got.deathBoostForce, want.deathBoostForce, 1e-4) << label << ": death boost force";
    EXPECT_NEAR(got.vehicleBonus, want.vehicleBonus, 1e-4) << label << ": vehicle bonus seconds";
    EXPECT_EQ(got.freeRevives, want.freeRevives) << label << ": free revives";
    EXPECT_NEAR(got.maxInk, want.maxInk, 1e-4) << label << ": max ink factor";
    EXPECT_NEAR(got.inkRegen, want.inkRegen, 1e-4) << label << ": ink regeneration factor";
}

// The climb factor of a climbing ability whose weight bonus is w: 1 + 0.3 (1 / w - 1).
float Climb(float weight) { return 1.0f + 0.3f * (1.0f / weight - 1.0f); }

struct LoadoutCase {
    const char* name;
    Loadout loadout;
    StartValues want;
    // The pet's run-time components: -1 where the pet grants none.
    float coinDoubleSeconds, coinMultiplier, shieldRecharge, propChance;
    bool fatBoost; // the character's fat-mode component
};

// Record levels turn into ability levels along the record's upgrade order (one level to
// each ability in turn); each value is the ability's bonus at its level.
const LoadoutCase LOADOUTS[] = {
    {"the new install's Inky, Buddy and Drop",
     {0, 0, 0, 0, 0, 0},
     {Climb(0.9f), 5, 15, false, 150, 0, 200, 0, 0, 1, 1},
     -1, -1, -1, 0.1f, false},
    {"Legend at 8 (every ability at 2), Guardian at 5, Sea at 4",
     {6, 8, 5, 5, 4, 4},
     {Climb(0.74f), 7.6f, 7.6f, true, 280, 0, 200, 0, 1, 1.52f, 1.44f},
     7.6f, 2.5f, 84, -1, true},
    {"Marvel at its top, Phoenix at 3, Fountain at 0",
     {4, 20, 3, 3, 3, 0},
     {Climb(0.5f), 10, 10, true, 400, 1, 500, 0, 1, 1.5f, 1.2f},
     -1, -1, -1, -1, true},
    {"Scout at 1, Racer at 5, Well at 5",
     {1, 1, 4, 5, 1, 5},
     {1, 5, 6.8f, true, 200, 0, 200, 10, 0, 1.5f, 1},
     -1, -1, -1, -1, false},
};

} // namespace

TEST(PilotLoadout, AtGameStartEveryValueIsTheAbilitysBonusAtItsLevelAndTheRunWearsTheChoice) {
    for (const LoadoutCase& c : LOADOUTS) {
        SCOPED_TRACE(c.name);
        RunPilot pilot(WithLoadout(c.loadout, false));
        ASSERT_TRUE(StartRun(pilot));
        ExpectStartValues(c.want, c.name);

        auto* doubler = UnderRoot<Quillrun::DoubleCoinActiveAbility>("PetHolder");
        const bool doubling = doubler && doubler->isActiveAndEnabled();
        EXPECT_EQ(doubling, c.coinDoubleSeconds >= 0) << "coin doubler";
        if (doubling && c.coinDoubleSeconds >= 0) {
            EXPECT_FLOAT_EQ(doubler->duration(), c.coinDoubleSeconds);
            EXPECT_FLOAT_EQ(doubler->cooldown(), 40);
            EXPECT_FLOAT_EQ(doubler->multiplier(), c.coinMultiplier);
        }
        auto* shield = UnderRoot<Quillrun::PetShieldActiveAbility>("PetHolder");
        const bool shielding = shield && shield->isActiveAndEnabled();
        EXPECT_EQ(shielding, c.shieldRecharge >= 0) << "shield";
        if (shielding && c.shieldRecharge >= 0) {
            EXPECT_FLOAT_EQ(shield->cooldown(), c.shieldRecharge);
        }
        auto* destroyer = UnderRoot<Quillrun::DestroyPropsActiveAbility>("PetHolder");
        const bool destroying = destroyer && destroyer->isActiveAndEnabled();
        EXPECT_EQ(destroying, c.propChance >= 0) << "prop destroyer";
        if (destroying && c.propChance >= 0) {
            EXPECT_NEAR(destroyer->_destroyChance, c.propChance, 1e-5);
        }
        auto* fat = UnderRoot<Quillrun::FatBoostActiveAbility>("Player");
        EXPECT_EQ(fat && fat->isActiveAndEnabled(), c.fatBoost) << "fat boost";

        // The runner is the chosen character, in the character's place on the player.
        const Quillrun::PlayerAnimationController* look = Quillrun::PlayerAnimationController::inGameInstance.Get();
        ASSERT_NE(look, nullptr);
        ASSERT_NE(look->data(), nullptr);
        EXPECT_EQ(look->data()->id, c.loadout.character);
        const engine::Transform* placed = look->transform()->parent();
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->parent(), engine::GameObject::Find("Player/Model")->transform()) << "the placed copy";
        EXPECT_TRUE(look->gameObject()->activeInHierarchy());
        // The stroke draws in the chosen ink pet's ink.
        const BaseEquippableData* ink = Record(EquippableType::Ink, c.loadout.ink);
        const auto* replacer = ink->prefab->GetComponentInChildren<Quillrun::InkReplacer>(true);
        ASSERT_NE(replacer, nullptr);
        const auto* trail = Quillrun::TrailRendererWith2DCollider::instance.Get();
        ASSERT_NE(trail, nullptr);
        EXPECT_EQ(trail->trailMaterial.Get(), replacer->inkMaterial.Get());
        EXPECT_NE(trail->trailMaterial.Get(), nullptr);
    }
}

// The same post ends a run without the shield; with it the hit is absorbed and the run goes on.
TEST(PilotLoadout, APetsBubbleShieldAbsorbsAHazardThatEndsTheRunWithoutIt) {
    struct Case {
        const char* name;
        int pet;
        bool survives;
    };
    for (const Case& c : {Case{"Bubbles, the shield", 2, true}, Case{"Coin Cat, no shield", 1, false}}) {
        SCOPED_TRACE(c.name);
        RunPilot pilot(WithLoadout({0, 0, c.pet, 0, 0, 0}));
        ASSERT_TRUE(StartRun(pilot));
        // The first shield comes 20 s into the run; both pilots play that long.
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead() || engine::Time::timeSinceLevelLoad() > 24; },
                                   40 * FRAMES_PER_SECOND));
        ASSERT_FALSE(pilot.dead()) << "died at " << pilot.distance();
        EXPECT_EQ(PlayerController::_petShieldActive, c.survives);
        pilot.SetDrawing(false);
        RunPilot::PlacePostAhead(2.5f);
        bool shieldUsed = false;
        engine::EventToken used = PlayerController::petShieldUsed.Subscribe([&] { shieldUsed = true; });
        pilot.RunUntil([&] { return pilot.dead(); }, FRAMES_PER_SECOND);
        EXPECT_EQ(pilot.dead(), !c.survives);
        EXPECT_EQ(shieldUsed, c.survives);
        if (c.survives) {
            EXPECT_FALSE(PlayerController::_petShieldActive) << "a used shield is gone until its recharge";
            const int at = pilot.distance();
            pilot.SetDrawing(true);
            pilot.RunUntil([&] { return pilot.dead(); }, FRAMES_PER_SECOND);
            EXPECT_FALSE(pilot.dead());
            EXPECT_GT(pilot.distance(), at) << "the run goes on";
        }
        used.Release();
    }
}

// Up the same ramp from the same start, a climber of level 5 reaches its top sooner than one
// of level 0, which reaches it no later than a character without the ability.
TEST(PilotLoadout, AClimberAtLevel5TopsATestSlopeSoonerThanAtLevel0) {
    struct Case {
        const char* name;
        int character, level;
    };
    const Case cases[] = {{"Scout, no climbing", 1, 0}, {"Inky at 0", 0, 0}, {"Inky at 5", 0, 5}};
    std::vector<int> frames;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunPilot pilot(WithLoadout({c.character, c.level, 0, 0, 0, 0}, false));
        ASSERT_TRUE(StartRun(pilot));
        const engine::Vector3 p = PlayerController::instance->transform()->position();
        const std::optional<float> ground = RunPilot::GroundAt(p.x + 6);
        ASSERT_TRUE(ground.has_value());
        // A 27 degree ramp 7 high, from 6 ahead, with a flat top.
        const float x0 = p.x + 6, run = 14, rise = 7, g = *ground;
        engine::GameObject* ramp = engine::GameObject::Create("TestRamp");
        ramp->SetActive(false);
        ramp->AddComponent<engine::PolygonCollider2D>()->SetPoints(
            {{x0, g - 1}, {x0, g}, {x0 + run, g + rise}, {x0 + run + 30, g + rise}, {x0 + run + 30, g - 1}});
        ramp->SetActive(true);
        int n = 0;
        const bool topped = pilot.RunUntil(
            [&] {
                ++n;
                const engine::Vector3 q = PlayerController::instance->transform()->position();
                return pilot.dead() || (q.x > x0 + run + 1 && q.y > g + rise);
            },
            20 * FRAMES_PER_SECOND);
        ASSERT_TRUE(topped && !pilot.dead()) << "the ramp is climbed";
        frames.push_back(n);
    }
    EXPECT_LE(frames[1], frames[0]) << "Inky at 0 against Scout";
    EXPECT_LT(frames[2], frames[1]) << "Inky at 5 against Inky at 0";
}

// Over a whole run the pet and the ink pet trail the character, each never farther from its
// place than its limit (give or take the character's own motion in the step).
TEST(PilotLoadout, ThePetAndTheInkPetNeverLagMoreThanTheirLimit) {
    RunPilot pilot(WithLoadout({0, 0, 0, 0, 2, 0}));
    ASSERT_TRUE(StartRun(pilot));
    struct Follower {
        const char* name;
        Quillrun::PetSmoothFollow* follow;
        float maxLagX = 0, maxLagY = 0;
        int overX = 0, overY = 0;
    };
    std::vector<Follower> followers;
    for (const char* name : {"PetHolder", "InkPetHolder/InkPet"}) {
        engine::GameObject* go = engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        EXPECT_TRUE(go->activeInHierarchy()) << name << " rides along";
        auto* follow = go->GetComponent<Quillrun::PetSmoothFollow>();
        ASSERT_NE(follow, nullptr) << name;
        ASSERT_GT(follow->maxXDistance, 0) << name;
        ASSERT_GT(follow->maxYDistance, 0) << name;
        followers.push_back({name, follow});
    }
    std::vector<engine::Vector3> targets;
    engine::EventToken probe = engine::Engine::hooks().physicsStep.Subscribe([&] {
        const engine::Vector3 t = PlayerController::instance->transform()->position();
        targets.push_back(t);
        if (targets.size() < 3) return;
        // The character's motion over the last two steps: what the follower saw of it may be that old.
        const engine::Vector3 seen = targets[targets.size() - 3];
        const float slackX = std::abs(t.x - seen.x) + 1e-3f, slackY = std::abs(t.y - seen.y) + 1e-3f;
        for (Follower& f : followers) {
            const engine::Vector3 at = f.follow->transform()->position();
            const engine::Vector2 place = f.follow->targetPositon();
            const float lagX = std::abs(at.x - place.x), lagY = std::abs(at.y - place.y);
            f.maxLagX = std::max(f.maxLagX, lagX);
            f.maxLagY = std::max(f.maxLagY, lagY);
            f.overX += lagX > f.follow->maxXDistance + slackX ? 1 : 0;
            f.overY += lagY > f.follow->maxYDistance + slackY ? 1 : 0;
        }
    });
    pilot.RunUntil([&] { return pilot.dead() || pilot.distance() > 1500; }, 90 * FRAMES_PER_SECOND);
    probe.Release();
    EXPECT_GT(pilot.distance(), 1000);
    for (const Follower& f : followers) {
        EXPECT_EQ(f.overX, 0) << f.name << " lagged past its x limit; most " << f.maxLagX;
        EXPECT_EQ(f.overY, 0) << f.name << " lagged past its y limit; most " << f.maxLagY;
        EXPECT_GT(f.maxLagX, f.follow->maxXDistance * 0.5f) << f.name << " trails, smoothed, rather than sticking";
    }
}

// Three runs of one process, the choice changed after each death: what a run's character
// set lasts that run only.
TEST(PilotLoadout, TheNextRunWithoutAnAbilityHasTheBaseValueAgain) {
    struct Case {
        const char* name;
        int character, level;
        float climb, magnet;
        bool boosted;
    };
    const Case runs[] = {{"Legend at its top", 6, 20, Climb(0.5f), 10, true},
                         {"Ghost at 0, no climbing", 5, 0, 1, 6, true},
                         {"Tumble at 0, no magnet", 2, 0, Climb(0.9f), 15, false}};
    PilotOptions options = WithLoadout({runs[0].character, runs[0].level, 0, 0, 0, 0}, false);
    RunPilot pilot(options);
    for (std::size_t i = 0; i < std::size(runs); ++i) {
        const Case& c = runs[i];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(StartRun(pilot));
        EXPECT_NEAR(PlayerLandInteraction::bonusClimbSpeed, c.climb, 1e-4);
        EXPECT_FLOAT_EQ(Quillrun::Magnet::duration, c.magnet);
        EXPECT_EQ(Quillrun::Magnet::boostedMagnet, c.boosted);
        if (i + 1 == std::size(runs)) break;
        RunPilot::PlacePostAhead(2.5f);
        ASSERT_TRUE(pilot.RunUntil([&] { return pilot.dead(); }, 2 * FRAMES_PER_SECOND));
        Choose(EquippableType::Character, runs[i + 1].character, runs[i + 1].level);
        ASSERT_TRUE(pilot.EndRunFromGameOver("RestartButton"));
        const std::string collect = "MainCanvas/VideoAdMultiplierPanel/Card/CollectButton";
        ASSERT_TRUE(pilot.RunUntil([&] { return Quillrun::testing::ScreenCentreOf(collect).has_value(); }, 60));
        ASSERT_TRUE(Quillrun::testing::ClickPath(collect, [&] { pilot.Frame(); }));
        ASSERT_TRUE(pilot.RunUntil([&] { return !pilot.runStarted(); }, 5 * FRAMES_PER_SECOND));
    }
}
