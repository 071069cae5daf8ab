/*
 * Checks which floors the sources hand out, where the streamer places them and how the run
 * distance is kept. The tests write the static values the managers share, such as the distance,
 * the checkpoint progress and the next spawn mark, and then ask for floors or step the engine.
 * Each floor template is named after the list it sits in, so a sequence of names tells which list
 * was used for every pick.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Resources.h"
#include "engine/math/Random.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

class WorldTest : public RunFixture {
protected:
    // Writes a resource holding a single named object and loads it back, so the file has to exist
    // before the Load. A failed load is reported with the logged errors, and null is returned.
    engine::GameObject* Template(const std::string& name) {
        WriteResource("Floors/" + name + ".json", R"({"root": {"name": ")" + name + R"("}})");
        engine::GameObject* t = engine::Resources::Load<engine::GameObject>("Floors/" + name);
        EXPECT_NE(t, nullptr) << Errors();
        return t;
    }
    // Filled while inactive, so the loader starts with its lists complete. One floor per list
    // leaves a random pick a single outcome.
    WorldLoader* MakeWorld() {
        engine::GameObject* go = engine::GameObject::Create("World");
        go->SetActive(false);
        auto* w = go->AddComponent<WorldLoader>();
        w->introFloors = {Template("I")};
        w->easyFloors = {Template("E")};
        w->mediumFloors = {Template("M")};
        w->hardFloors = {Template("H")};
        w->bufferFloor = Template("B");
        go->SetActive(true);
        return w;
    }
    // The names of the next n floors the source hands out.
    static std::vector<std::string> Next(LandLoader& source, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* f = source.GetNextFloor();
            // A null floor is a gap and shows as "-", keeping its place in the sequence.
            out.push_back(f ? f->name : "-");
        }
        return out;
    }
    using Names = std::vector<std::string>;
};

// A floor is placed once the distance passes its mark minus 150. The first mark, 150, is served at
// 1 and not at 0; the next, 1150, at 1001 and not at 1000.
TEST_F(WorldTest, FloorsGoEveryThousandUnitsOnceThePlayerIsWithinTheirLeadAndFiveAreKept) {
    MakeWorld();
    auto* streamer = Make<EndlessModeManager>("Streamer");
    std::vector<float> placed;
    DistanceManager::inGameDistance = 0;
    Step(1, 0.02);
    EXPECT_TRUE(streamer->lands.empty()) << "not before the distance passes 0";
    for (int d : {1, 999, 1000, 1001, 2001, 3001, 4001}) {
        DistanceManager::inGameDistance = d;
        Step(1, 0.02);
        // Records the newest floor after every step, so the repeated 150 in the expected list
        // means that 999 and 1000 added nothing.
        if (!streamer->lands.empty()) placed.push_back(streamer->lands.back()->transform()->position().x);
    }
    EXPECT_EQ(placed, (std::vector<float>{150, 150, 150, 1150, 2150, 3150, 4150}));
    EXPECT_EQ(streamer->lands.size(), 5u);
    // Held by Ref, because the next floor is the sixth and destroys this one.
    engine::Ref<engine::GameObject> first = streamer->lands.front();
    DistanceManager::inGameDistance = 5001;
    Step(1, 0.02);
    EXPECT_EQ(streamer->lands.size(), 5u);
    EXPECT_FALSE(first) << "the sixth floor destroys the first";
    EXPECT_FLOAT_EQ(streamer->lands.front()->transform()->position().x, 1150);
    EXPECT_FLOAT_EQ(EndlessModeManager::nextSpawnDist, 6150);
}

// The mark is static and outlives a run; the spawn point writes its own x over it as soon as it is
// made. With 9150 left in place, the first floor would wait until the distance passed 9000.
TEST_F(WorldTest, ASpawnPointSetsWhereStreamingBegins) {
    EndlessModeManager::nextSpawnDist = 9150; // left over from the last run
    Make<SpawnDistUpdater>("SpawnPoint", {150, 0, 0});
    EXPECT_FLOAT_EQ(EndlessModeManager::nextSpawnDist, 150);
}

// At distance 50 the intro floors come, at 500 the choice follows the progress. 9.9 still gives
// easy floors only; from exactly 10 medium and easy take turns, and at 60 hard takes the place of
// medium.
TEST_F(WorldTest, EndlessFloorsAlternateByCheckpointProgress) {
    WorldLoader* w = MakeWorld();
    DistanceManager::inGameDistance = 50;
    EXPECT_EQ(Next(*w, 2), (Names{"I", "I"}));
    DistanceManager::inGameDistance = 500;
    CheckpointManager::progressPerc = 9.9f;
    EXPECT_EQ(Next(*w, 3), (Names{"E", "E", "E"}));
    CheckpointManager::progressPerc = 10;
    EXPECT_EQ(Next(*w, 4), (Names{"M", "E", "M", "E"}));
    CheckpointManager::progressPerc = 60;
    EXPECT_EQ(Next(*w, 4), (Names{"H", "E", "H", "E"}));
}

// The cycle has four places, easy, medium, easy, hard. Seven picks show one full round and the
// start of the next.
TEST_F(WorldTest, AfterTheLastCheckpointTheFloorsCycle) {
    WorldLoader* w = MakeWorld();
    DistanceManager::inGameDistance = 20000;
    CheckpointManager::lastCheckpointReached = true;
    EXPECT_EQ(Next(*w, 7), (Names{"E", "M", "E", "H", "E", "M", "E"}));
}

// While testFloors has an entry, the other lists are ignored. With it and easyFloors empty, the
// easy turns give gaps and the medium turn between them still gives its floor.
TEST_F(WorldTest, TestFloorsWinAndEmptyListsGiveGapsLoggedOnce) {
    WorldLoader* w = MakeWorld();
    w->testFloors = {Template("T")};
    DistanceManager::inGameDistance = 500;
    EXPECT_EQ(Next(*w, 2), (Names{"T", "T"}));
    w->testFloors.clear();
    w->easyFloors.clear();
    CheckpointManager::progressPerc = 50;
    EXPECT_EQ(Next(*w, 3), (Names{"-", "M", "-"}));
    int warnings = 0;
    for (const auto& e : log().entries()) warnings += e.message.find("no floor in easyFloors") != std::string::npos;
    // Two easy turns came up empty, but the list is reported a single time.
    EXPECT_EQ(warnings, 1);

    auto* streamer = Make<EndlessModeManager>("Streamer");
    streamer->CreateFloor(nullptr);
    EXPECT_TRUE(streamer->lands.empty());
    EXPECT_FLOAT_EQ(EndlessModeManager::nextSpawnDist, 1150) << "a missing floor still moves the mark on";
}

// The same level must give the same floors each time it is played, and choosing them must leave
// engine::Random as it was for the other users of that generator.
TEST_F(WorldTest, LevelFloorsRepeatPerLevelWithoutTouchingTheSharedGenerator) {
    LevelManager::SetCurrentLevel(7);
    auto playLevel = [&] {
        engine::GameObject* go = engine::GameObject::Create("Level");
        go->SetActive(false);
        auto* l = go->AddComponent<LevelWorldLoader>();
        l->introFloors = {Template("I")};
        l->bufferFloor = Template("B");
        for (const char* n : {"A", "B2", "C", "D", "E"}) l->levelFloors.push_back(Template(n));
        go->SetActive(true);
        Names out;
        // The first five distances lie past the intro and before 2200, so they pick from
        // levelFloors; 2300 is beyond it and gets the buffer floor.
        for (int d : {400, 800, 1200, 1600, 2000, 2300}) {
            DistanceManager::inGameDistance = d;
            engine::GameObject* f = l->GetNextFloor();
            out.push_back(f ? f->name : "-");
        }
        // Removed at once, so the second playing does not run beside the first loader.
        engine::DestroyImmediate(go);
        return out;
    };
    engine::Random::InitState(42);
    const engine::Random::State before = engine::Random::state();
    const Names first = playLevel();
    EXPECT_EQ(engine::Random::state(), before);
    EXPECT_EQ(playLevel(), first);
    EXPECT_NE(first.front(), "I");
    EXPECT_EQ(first.back(), "B") << "past level distance - 350 (2200) comes the buffer";
    // The limit is 50 plus half the level: 7 gives 53.5 and 60 gives 80. Level 61 would give 80.5
    // and is held at 80.
    EXPECT_FLOAT_EQ(LandLoader::speedLimit, 53.5f);
    EXPECT_FLOAT_EQ(LevelWorldLoader::SpeedLimitForLevel(60), 80);
    EXPECT_FLOAT_EQ(LevelWorldLoader::SpeedLimitForLevel(61), 80);
    EXPECT_FLOAT_EQ(LevelWorldLoader::SpeedLimitForLevel(1), 50.5f);
}

// 1234.9 is cut to 1234, not rounded to 1235. A later total of 1000 is lower and leaves the best
// distance alone.
TEST_F(WorldTest, TheBestDistanceIsTheTruncatedCheckpointTotalWhenItIsBetter) {
    CheckpointManager::totalDistance = 1234.9f;
    DistanceManager::CheckMaxDistance();
    EXPECT_EQ(DistanceManager::maxDistance(), 1234);
    CheckpointManager::totalDistance = 1000;
    DistanceManager::CheckMaxDistance();
    EXPECT_EQ(DistanceManager::maxDistance(), 1234);
}

TEST_F(WorldTest, AFloorSourcePublishesItsSpeedLimitToThePlayer) {
    auto* player = Make<PlayerController>("Player");
    // The player has to be running before the source is switched on, since the limit is handed
    // over during activation; no step follows before the checks.
    Step(1);
    engine::GameObject* go = engine::GameObject::Create("World");
    go->SetActive(false);
    go->AddComponent<LandLoader>()->worldSpeedLimit = 90;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(LandLoader::speedLimit, 90);
    // The player's own speeds end 10 below the published limit: 90 gives 80.
    EXPECT_FLOAT_EQ(player->startMaxSpeed, 80);
    EXPECT_FLOAT_EQ(player->maxSpeed, 80);
}

// Reads the run distance in its own physics steps.
struct DistanceReader : engine::Script {
    // One entry per physics step, in order, so two readers can be compared step by step.
    std::vector<int> seen;
    void FixedUpdate() override { seen.push_back(DistanceManager::inGameDistance); }
};
// Moves the character on by one unit each physics step.
struct Mover : engine::Script {
    void FixedUpdate() override { transform()->SetPosition(transform()->position() + engine::Vector3(1, 0, 0)); }
};

// One reader is created before the DistanceManager and one after it. Equal lists mean the distance
// does not change between scripts within a step.
TEST_F(WorldTest, EveryScriptReadsTheSameDistanceInAStepWhateverItsStartOrder) {
    auto* before = Make<DistanceReader>("Before");
    Make<PlayerController>("Player")->gameObject()->AddComponent<Mover>();
    Make<DistanceManager>("Distance");
    auto* after = Make<DistanceReader>("After");
    Step(10, 0.02);
    ASSERT_GE(before->seen.size(), 8u);
    EXPECT_EQ(before->seen, after->seen);
    // The character moves one unit a step, and a reader sees the distance from before the current
    // move: after 10 steps the last value read is 9.
    EXPECT_EQ(before->seen.back(), static_cast<int>(before->seen.size()) - 1) << "the last step's distance";
}

} // namespace
