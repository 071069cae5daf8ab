/*
 * Runs the tutorial's levels, the threats and finish objects placed in them and the menu lesson
 * validators around one fixture player. The stored preferences are the state they share: a test
 * writes the passed count, creates or activates a component, steps the engine and reads back the
 * count and the objects. Tutorials are built inactive and switched on last, because activation is
 * the moment the level is chosen. Components that remove themselves are watched through
 * engine::Ref, which turns null when its object is gone.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/PreferenceStore.h"
#include "run/GameModeLoader.h"
#include "run/tutorial/TutorialLevels.h"
#include "run/tutorial/TutorialValidators.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

class TutorialLevelsTest : public RunFixture {
protected:
    // The player exists, carries its tag and has lived through one step before a test builds a
    // tutorial, so a tutorial can find it while it is being activated.
    void SetUp() override {
        RunFixture::SetUp();
        player = Make<PlayerController>("Player", {0, 1, 0});
        player->gameObject()->tag = "Player";
        Step();
    }

    // The scene owns the object; callers keep just its transform. The default height of 1 is the
    // height the player starts at.
    engine::Transform* Point(const std::string& name, float x, float y = 1) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({x, y, 0});
        return go->transform();
    }

    // Three levels (revive spots at 10, 50 and 90, the end at 120 plus 100 per level), each
    // hiding an item of its own; the tutorial itself is created last, as the scene opens.
    QR_GamePlayTutorial* Tutorial(int levels = 3) {
        engine::GameObject* go = engine::GameObject::Create("Tutorial");
        // Kept inactive until _tutorials is filled; otherwise the component would start with an
        // empty list, which counts as a finished tutorial.
        go->SetActive(false);
        auto* t = go->AddComponent<QR_GamePlayTutorial>();
        for (int i = 0; i < levels; ++i) {
            engine::GameObject* level = engine::GameObject::Create("Level" + std::to_string(i));
            // Levels start switched off, so an active one afterwards can only have been switched
            // on by the tutorial.
            level->SetActive(false);
            auto* loader = level->AddComponent<TutorialWorldLoader>();
            loader->tutorialEndPosition = Point("End", 120.0f + 100.0f * static_cast<float>(i));
            for (float x : {10.0f, 50.0f, 90.0f}) loader->reviveSpots.push_back(Point("Spot", x));
            engine::GameObject* item = engine::GameObject::Create("Item" + std::to_string(i));
            loader->preTutorialHideItems.push_back(item);
            hidden.push_back(item);
            t->_tutorials.push_back(loader);
        }
        // The first test reads the chosen level right after this call without a step, so the
        // choice has to happen during activation.
        go->SetActive(true);
        return t;
    }

    // Places the player directly instead of letting it run. One call is one physics step, so the
    // tutorial gets a single look at each position.
    void MoveTo(float x, float y = 1) {
        player->transform()->SetPosition({x, y, 0});
        Step(1, 0.02); // one physics step
    }

    // An absent key reads as 0, the same as no level passed.
    static int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }

    PlayerController* player = nullptr;
    std::vector<engine::Ref<engine::GameObject>> hidden;
};

// The passed count is the index of the level to open: 1 opens the second level, and 3 or more
// opens none of the three. The stored total becomes 3 when absent, or when it is 2 while 3 are
// already passed; with 2 stored and 1 passed it stays 2, and a larger 5 stays too.
TEST_F(TutorialLevelsTest, TheStoredProgressChoosesTheLevelAndAnOldCountIsAdopted) {
    struct Case {
        int steps, passed; // stored before the scene opens (-1: absent)
        int opened;        // the level switched on, -1 none
        int stepsAfter;
    };
    for (const Case& c : {Case{-1, -1, 0, 3}, Case{3, 1, 1, 3}, Case{3, 2, 2, 3}, Case{2, 3, -1, 3}, Case{2, 1, 1, 2},
                          Case{5, 4, -1, 5}}) {
        // Each case starts from empty preferences, so a -1, which is skipped below, really leaves
        // its key absent.
        engine::PlayerPrefs::DeleteAll();
        hidden.clear();
        if (c.steps >= 0) engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TOTAL_TUTORIAL_LEVELS, c.steps);
        if (c.passed >= 0) engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, c.passed);
        QR_GamePlayTutorial* t = Tutorial();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t->_tutorials[i]->gameObject()->activeSelf(), i == c.opened) << c.steps << "/" << c.passed;
            // Only the opened level hides its item. With opened at -1 no index matches, and all
            // three items must stay visible.
            EXPECT_EQ(hidden[i]->activeSelf(), i != c.opened);
        }
        EXPECT_EQ(Stored(GameModeLoader::PREFS_TOTAL_TUTORIAL_LEVELS), c.stepsAfter) << c.steps << "/" << c.passed;
        engine::Destroy(t->gameObject());
        // The level list is read through the tutorial, so this loop has to run before the Step
        // that follows.
        for (auto& level : t->_tutorials) engine::Destroy(level->gameObject());
        Step();
    }
}

// The index starts at 0, the spot at 10. Standing exactly on 50 does not pass that spot; 95 lies
// beyond both 50 and 90 but moves the index by one per step, to 1 and then 2. Going back to 60
// leaves it at 2.
TEST_F(TutorialLevelsTest, ReviveSpotsAdvanceOneAStepAndTheEndStoresProgress) {
    QR_GamePlayTutorial* t = Tutorial();
    // Taken while the tutorial is alive: it removes itself at the end, after which t may no longer
    // be used.
    engine::Ref<QR_GamePlayTutorial> ref(t);
    struct Frame {
        float x;
        int index;
    };
    for (const Frame& f : {Frame{0, 0}, Frame{50, 0}, Frame{95, 1}, Frame{95, 2}, Frame{60, 2}}) {
        MoveTo(f.x);
        EXPECT_EQ(t->_currentReviveIndex, f.index) << "at " << f.x;
    }
    EXPECT_FLOAT_EQ(t->_currentReviveSpot->position().x, 90);
    // Just past the first level's end at 120.
    MoveTo(121);
    EXPECT_EQ(Stored(GameModeLoader::PREFS_TUTORIAL_PASSED), 1);
    EXPECT_TRUE(ref.IsNull()) << "the tutorial removes itself at the end";
}

// Runs twice: with spots the character returns to the last one passed, and without spots to the
// position of the tutorial object itself.
TEST_F(TutorialLevelsTest, AFallBringsTheCharacterToTheLastSpotPassedOverASecond) {
    for (bool spots : {true, false}) {
        QR_GamePlayTutorial* t = Tutorial();
        if (!spots) {
            // A level without spots: the tutorial's own place.
            const std::vector<engine::Ref<TutorialWorldLoader>> levels = t->_tutorials;
            // The levels outlive this tutorial; the copy made above keeps them reachable for its
            // replacement.
            engine::Destroy(t->gameObject());
            Step();
            for (const auto& level : levels) level->reviveSpots.clear();
            // Makes the replacement open the first level again.
            engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, 0);
            engine::GameObject* go = engine::GameObject::Create("Tutorial");
            go->SetActive(false);
            go->transform()->SetPosition({-5, 2, 0});
            auto* own = go->AddComponent<QR_GamePlayTutorial>();
            own->_tutorials = levels;
            go->SetActive(true);
            t = own;
        }
        // Starting with a free body gives the last check its meaning: the body must be
        // non-kinematic again once the trip is over.
        player->rb.SetKinematic(false);
        // Passing 50 moves the index from 0 to 1, so the return goes to 50 and not to 10.
        MoveTo(60);
        MoveTo(62, -21);
        EXPECT_TRUE(t->isMovingToReviveSpot());
        // 25 steps of 0.02 make 0.5 seconds, when the character must still be on its way. The 30
        // steps after that bring the total to 1.1 seconds, past the full second the trip takes.
        Step(25, 0.02);
        EXPECT_GT(player->transform()->position().x, spots ? 51.0f : -4.0f) << "still on the way after half a second";
        Step(30, 0.02);
        const engine::Vector3 at = player->transform()->position();
        EXPECT_NEAR(at.x, spots ? 50 : -5, 1e-3);
        EXPECT_NEAR(at.y, spots ? 1 : 2, 1e-3);
        EXPECT_FALSE(t->isMovingToReviveSpot());
        EXPECT_FALSE(player->rb.isKinematic()) << "free again";
        engine::Destroy(t->gameObject());
        Step();
    }
}

// Skipping writes 2 whatever was stored, even over a 3. These tutorials have no levels either, so
// the value left after the call must be 2 regardless of what their creation stored.
TEST_F(TutorialLevelsTest, SkipStoresTwoAndNoLevelsFinishesTheTutorial) {
    for (int before : {0, 1, 2, 3}) {
        engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, before);
        Make<QR_GamePlayTutorial>("Skipper")->SkipTutorial();
        EXPECT_EQ(Stored(GameModeLoader::PREFS_TUTORIAL_PASSED), 2) << before;
    }
    // Put back to 1, so that the 2 checked below comes from finishing: 1 + 1.
    engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, 1);
    Make<QR_GamePlayTutorial>("Empty");
    EXPECT_EQ(Stored(GameModeLoader::PREFS_TUTORIAL_PASSED), 2) << "finished: the stored value plus one";
}

TEST_F(TutorialLevelsTest, AThreatReachedIsShotByThePetOrBreaksByItself) {
    struct Case {
        bool hook;
        TutorialThreat::PetShot shot;
        const char* error; // null: none
        bool explodes;
    };
    // In the first row no hook is installed, so its shot value is never returned; a missing hook
    // must end like NoApplier. Only Launched leaves the threat standing without an error.
    const Case cases[] = {
        {false, TutorialThreat::PetShot::NoApplier, "could not find a pet data applier in the scene?", true},
        {true, TutorialThreat::PetShot::NoApplier, "could not find a pet data applier in the scene?", true},
        {true, TutorialThreat::PetShot::NoAbility, "does not have the destroy props ability", true},
        {true, TutorialThreat::PetShot::Launched, nullptr, false},
    };
    // A stand-alone body tagged as the player touches the threat. It has no gravity and waits at y
    // -40, 80 units from the threat at y 40, so contact happens only when the test moves it.
    engine::GameObject* reach = engine::GameObject::Create("Reach");
    reach->tag = "Player";
    reach->transform()->SetPosition({0, -40, 0});
    auto* reachBody = reach->AddComponent<engine::Rigidbody2D>();
    reachBody->SetBodyType(engine::RigidbodyType2D::Dynamic);
    reachBody->SetGravityScale(0);
    reach->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    for (const Case& c : cases) {
        int asked = 0;
        TutorialThreat::launchPetShot = nullptr;
        if (c.hook) {
            // The hook is static but refers to this round's locals, so it is cleared at the start
            // of each round and once more after the loop.
            TutorialThreat::launchPetShot = [&](TutorialThreat&) {
                ++asked;
                return c.shot;
            };
        }
        engine::GameObject* go = engine::GameObject::Create("Threat");
        go->SetActive(false);
        go->transform()->SetPosition({0, 40, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        engine::Ref<TutorialThreat> threat(go->AddComponent<TutorialThreat>());
        go->SetActive(true);
        // One step with the body still far away, so the threat is in place before the contact.
        Step();
        if (c.error) ExpectErrorLog(c.error);
        reach->transform()->SetPosition({0, 40, 0});
        Step(2);
        EXPECT_EQ(threat.IsNull(), c.explodes) << static_cast<int>(c.shot);
        EXPECT_EQ(asked, c.hook ? 1 : 0);
        // Out of the way before the next threat appears at the same place. A launched shot leaves
        // its threat alive, and that one is destroyed by hand.
        reach->transform()->SetPosition({0, -40, 0});
        if (threat) engine::Destroy(threat->gameObject());
        Step();
    }
    TutorialThreat::launchPetShot = nullptr;
}

// The value stored is tutorialSetValue as it stands, 3 from a stored 0, not one more than before.
TEST_F(TutorialLevelsTest, ACompletionObjectStoresItsValueAndTheRunGoesOn) {
    engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, 0);
    engine::GameObject* go = engine::GameObject::Create("Finish");
    go->transform()->SetPosition({30, 1, 0});
    // The box spans x 29 to 31. A circle of radius 0.6 starting at 0 touches it after 28.4 units,
    // about 0.7 seconds at 40 units a second.
    go->AddComponent<engine::BoxCollider2D>()->SetSize({2, 4});
    go->AddComponent<CompleteTutorialOnCollision>()->tutorialSetValue = 3;
    auto* body = player->gameObject()->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0);
    player->gameObject()->AddComponent<engine::CircleCollider2D>()->SetRadius(0.6f);
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetVelocity({40, 0});
    Step(60);
    EXPECT_EQ(Stored(GameModeLoader::PREFS_TUTORIAL_PASSED), 3);
}

// The lesson after the levels needs a passed count of exactly 3: both 2 and 4 refuse it. The
// endless lesson ignores that count and needs a highest level of 20 or more. Both need the menu,
// as the last row shows with values that would satisfy them there.
TEST_F(TutorialLevelsTest, TheMenuLessonsWaitForTheLevelsAndForEndlessModeInTheMenu) {
    using Tolvane::StateManagement::State;
    using Tolvane::StateManagement::StateManager;
    struct Case {
        State state;
        int passed, highest;
        bool afterLevels, endless;
    };
    const Case cases[] = {
        {State::Menu, 3, 1, true, false}, {State::Menu, 2, 1, false, false}, {State::Menu, 4, 1, false, false},
        {State::Menu, 3, 19, true, false}, {State::Menu, 3, 20, true, true}, {State::Menu, 0, 25, false, true},
        {State::Game, 3, 20, false, false},
    };
    // One pair of validators serves all rows, so IsValidated has to read the current state on each
    // call rather than remember it.
    auto* levels = Make<TutorialLevelValidator>("Levels");
    auto* endless = Make<EndlessModeTutorialValidator>("Endless");
    for (const Case& c : cases) {
        StateManager::Set(c.state);
        engine::PlayerPrefs::SetInt(GameModeLoader::PREFS_TUTORIAL_PASSED, c.passed);
        LevelManager::SetHighestLevel(c.highest);
        EXPECT_EQ(levels->IsValidated(), c.afterLevels) << c.passed << " " << c.highest;
        EXPECT_EQ(endless->IsValidated(), c.endless) << c.passed << " " << c.highest;
    }
}

} // namespace
