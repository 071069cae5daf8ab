/*
 * Covers the checkpoint series of a run and what hangs on it: progress label and bar, progress
 * stored per character, age stages, scenery, banner, distance marker and the list of abilities. A
 * test builds a manager from a list of gaps, sets the run distance by hand and steps the engine;
 * the manager then updates its static level, total and next checkpoint and raises
 * newCheckpointCreated. The displays are tested by raising that event directly or by running to a
 * checkpoint. As that state is static, a test must set the level or distance it depends on before
 * it raises the event.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/gui/Graphic.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "run/checkpoints/CheckpointDisplays.h"
#include "run/checkpoints/CheckpointMarker.h"
#include "progression/collection/AbilitySlots.h"
#include "progression/equippables/EquippableManager.h"
#include "services/save/GameSave.h"
#include "tests/run/RunFixture.h"

using namespace Quillrun;

namespace {

class CheckpointTest : public RunFixture {
protected:
    // A manager with the given gaps; its creation step runs inside.
    CheckpointManager* MakeManager(std::vector<float> gaps, float base = 1000, float step = 500) {
        engine::GameObject* go = engine::GameObject::Create("Checkpoints");
        // The object stays off while its fields are filled in. Switching it on at the end runs the
        // manager's creation step, which then finds the label, the bar and the gaps in place.
        go->SetActive(false);
        auto* m = go->AddComponent<CheckpointManager>();
        label = engine::GameObject::Create("Progress")->AddComponent<engine::Text>();
        bar = engine::GameObject::Create("Bar")->AddComponent<engine::Slider>();
        // Progress is shown as a percentage, so the bar needs a range up to 100.
        bar->maxValue = 100;
        m->distanceText = label;
        m->progressBar = bar;
        m->_baseCheckpoint = base;
        m->_checkpointIncreaseValue = step;
        m->_checkPoints = std::move(gaps);
        go->SetActive(true);
        return m;
    }
    engine::Text* label = nullptr;
    engine::Slider* bar = nullptr;
    // Steps physics with the run distance set, as the distance counter would.
    void RunTo(int distance) {
        DistanceManager::inGameDistance = distance;
        // Two steps are needed: the first brings the total up to the distance, the second notices
        // that a checkpoint has been reached.
        Step(2, 0.02);
    }
};

// The gap grows by one step each time: value(i) = 1000 + 500 * i * (i + 1) / 2. For i = 3 that is
// 1000 + 500 * 6 = 4000, and the inverse takes 4000 back to 3.
TEST(CheckpointRule, RisingValuesAndTheirInverse) {
    const float expected[] = {1000, 1500, 2500, 4000, 6000, 8500, 11500, 15000};
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(CheckpointManager::GetLinearRisingValue(static_cast<float>(i), 500, 1000), expected[i]) << i;
        EXPECT_NEAR(CheckpointManager::GetLinearRisingIndex(expected[i], 500, 1000), static_cast<float>(i), 1e-3f) << i;
    }
}

TEST_F(CheckpointTest, TheCheckpointAfterADistance) {
    CheckpointManager* m = MakeManager({0, 500});
    struct Case {
        // A distance exactly on a checkpoint counts as past it: 1000 gives 1500, and 2500 gives
        // 4000. A distance below the base is treated like the base, so 0 gives 1500 and not 1000.
        float at, next;
    } cases[] = {{1000, 1500}, {1499, 1500}, {2500, 4000}, {3999, 4000}, {11500, 15000}, {0, 1500}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(m->GetCheckpointDistanceAtDistance(c.at, 1), c.next) << c.at;
}

TEST_F(CheckpointTest, AZeroStepStillGivesTheFollowingCheckpoint) {
    // With a step of 0 the rising rule gives 1000 for every index, so a distance can't be turned
    // back into an index. The checkpoints then lie one base value apart, at 2000 and 3000, and a
    // warning is logged.
    CheckpointManager* m = MakeManager({0, 500}, 1000, 0);
    EXPECT_FLOAT_EQ(m->GetCheckpointDistanceAtDistance(1000, 1), 2000);
    EXPECT_FLOAT_EQ(m->GetCheckpointDistanceAtDistance(2000, 1), 3000);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "checkpoint step is 0"));
}

TEST_F(CheckpointTest, ASeriesOfGapsIsReachedInOrderAndEnds) {
    std::vector<float> announced;
    auto token = CheckpointManager::newCheckpointCreated.Subscribe([&](float next) { announced.push_back(next); });
    // The first checkpoint is the base, 1000, and the gap of 111 at index 0 plays no part. After
    // that the gap at the current level is added: 1000 + 300 = 1300, 1300 + 400 = 1700, 1700 + 700
    // = 2400.
    MakeManager({111, 300, 400, 700});
    Step(1);
    EXPECT_EQ(CheckpointManager::level, 0);
    EXPECT_FLOAT_EQ(CheckpointManager::nextCheckpoint, 1000);

    RunTo(999);
    EXPECT_EQ(CheckpointManager::level, 0);
    RunTo(1000); // reached in the step after the total first reads 1000
    EXPECT_EQ(CheckpointManager::level, 1);
    RunTo(1300);
    RunTo(1700);
    EXPECT_EQ(CheckpointManager::level, 3);
    EXPECT_TRUE(CheckpointManager::lastCheckpointReached);
    // Each value is the checkpoint that comes next, not the one just reached, so 1000 is missing
    // and 2400 is there although the run never gets credit for it.
    EXPECT_EQ(announced, (std::vector<float>{1300, 1700, 2400}));
    EXPECT_EQ(label->text, "\u221E");
    EXPECT_FLOAT_EQ(bar->value(), 0);
    RunTo(5000);
    EXPECT_EQ(CheckpointManager::level, 3) << "the announced last checkpoint is never reached";
}

TEST_F(CheckpointTest, ProgressIsTheRunDistanceBetweenTheTwoCheckpoints) {
    MakeManager({0, 500, 1000});
    // 250 of the first 1000 is 25%. Later, 1250 lies halfway between 1000 and 1500, which gives
    // 50%; measured from the start of the run it would be about 83%.
    RunTo(250);
    EXPECT_FLOAT_EQ(CheckpointManager::progressPerc, 25);
    EXPECT_EQ(label->text, "25%");
    EXPECT_FLOAT_EQ(bar->value(), 25);
    RunTo(1000);
    RunTo(1250);
    EXPECT_FLOAT_EQ(CheckpointManager::progressPerc, 50);
}

TEST_F(CheckpointTest, NoGapsEndTheSeriesAtTheFirstCheckpointLoggedOnce) {
    // The first checkpoint comes from the base value, so it exists without any gaps. Running on to
    // 3000 gives the manager more steps in which a repeated level-up or a second warning would
    // show.
    MakeManager({});
    RunTo(1000);
    RunTo(3000);
    EXPECT_EQ(CheckpointManager::level, 1);
    EXPECT_TRUE(CheckpointManager::lastCheckpointReached);
    int warnings = 0;
    // The comparison adds 1 for each matching log entry and 0 for the others.
    for (const auto& e : log().entries()) warnings += e.message.find("no checkpoint gaps") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(CheckpointTest, ProgressIsStoredPerCharacterAndEveryRunStartsAtZero) {
    EquippableRecord("CharacterData", 3);
    EquippableRecord("CharacterData", 5);
    // Chosen before the manager is made, so the progress is stored under keys ending in 3. The
    // check for a "checkpoint_score_0" key makes sure nothing was written under id 0.
    CharacterManager::instance()->SetSelected(3, false);
    CheckpointManager* m = MakeManager({0, 500, 1000, 1500});
    RunTo(1000);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("checkpoint_score_3"), 1000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("checkpoint_level_3"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("checkpoint_score_0"));

    // A character with stored progress chosen in the menu starts from it.
    engine::PlayerPrefs::SetFloat("checkpoint_score_5", 2500);
    // Score and level must both be stored before the character is selected, because the live
    // manager reads them on that change. The next checkpoint is the stored score plus the gap at
    // the stored level: 2500 + 1500 = 4000.
    engine::PlayerPrefs::SetInt("checkpoint_level_5", 3);
    CharacterManager::instance()->SetSelected(5, false);
    EXPECT_FLOAT_EQ(m->lastCheckpoint, 2500);
    EXPECT_EQ(CheckpointManager::level, 3);
    EXPECT_FLOAT_EQ(CheckpointManager::nextCheckpoint, 4000);

    // A new scene's manager wipes the selected character's progress: the run starts at 0.
    engine::Destroy(m->gameObject());
    // Lets the destruction finish, so that the old manager is gone before a new one is created.
    Step(1);
    // The distance still stands at 1000 from the run above; left there, the new manager's total
    // would not read 0 after its first step.
    DistanceManager::inGameDistance = 0;
    MakeManager({0, 500});
    EXPECT_EQ(CheckpointManager::level, 0);
    EXPECT_FLOAT_EQ(CheckpointManager::nextCheckpoint, 1000);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("checkpoint_score_5"), 0);
    Step(1, 0.02);
    EXPECT_FLOAT_EQ(CheckpointManager::totalDistance, 0);
}

TEST_F(CheckpointTest, AgeStagesFollowTheLevelAndRaiseOnlyOnChange) {
    // No checkpoint manager exists here: levels are passed straight to CheckAge, which keeps the
    // stage rule apart from the distance rule.
    auto* ages = Make<AgeStageManager>("Ages");
    std::vector<AgeStage> raised;
    auto token = AgeStageManager::OnAgeStageUp.Subscribe([&](AgeStage s) { raised.push_back(s); });
    struct Case {
        int level;
        AgeStage stage;
    } cases[] = {{0, AgeStage::Baby},  {1, AgeStage::Baby}, {2, AgeStage::Child}, {3, AgeStage::Teen},
                 {4, AgeStage::Adult}, {5, AgeStage::Old},  {6, AgeStage::Elder}, {40, AgeStage::Elder}};
    // Levels 0 and 1 share the first stage, and levels beyond 6 stay at the last one.
    // StageForLevel is a plain lookup: these eight calls raise no event, as the list of raised
    // stages below shows.
    for (const Case& c : cases) EXPECT_EQ(ages->StageForLevel(c.level), c.stage) << c.level;

    // Four calls raise three events. The repeated 2 changes nothing, the jump from 2 to 6 raises
    // Elder alone without the stages between, and 0 goes back to Baby.
    ages->CheckAge(2);
    ages->CheckAge(2);
    ages->CheckAge(6);
    // The result is a level, not a length: from Baby it is 2, where Child begins. At the last
    // stage nothing follows, and the answer stays at 6.
    EXPECT_EQ(ages->GetNextAgeStageDistance(), 6);
    ages->CheckAge(0);
    EXPECT_EQ(raised, (std::vector<AgeStage>{AgeStage::Child, AgeStage::Elder, AgeStage::Baby}));
    EXPECT_EQ(ages->GetNextAgeStageDistance(), 2);
}

TEST_F(CheckpointTest, ReachingACheckpointAgesTheCharacter) {
    // The checkpoints lie at 1000 and 1500, so the two runs below reach level 2, the first level
    // of the Child stage.
    MakeManager({0, 500, 500, 500});
    Make<AgeStageManager>("Ages");
    Step(1);
    RunTo(1000);
    RunTo(1500);
    EXPECT_EQ(CheckpointManager::level, 2);
    EXPECT_EQ(AgeStageManager::currentAgeStage, AgeStage::Child);
}

} // namespace

namespace {

TEST_F(CheckpointTest, SceneryFollowsTheLevelAndTheBannerShowsOnlyPastDistance500) {
    auto* toggle = Make<StageToggleOnCheckpoint>("Scenery");
    engine::GameObject* sets[3];
    for (auto*& s : sets) {
        s = engine::GameObject::Create("Set");
        toggle->gameObjects.push_back(s);
    }
    // The level is the index of the set to show. Level 5 is beyond the three sets, so the last one
    // is used; level 1 then shows the second set and hides the last again.
    CheckpointManager::level = 5;
    CheckpointManager::checkpointInitialized.Raise();
    EXPECT_FALSE(sets[0]->activeSelf());
    EXPECT_FALSE(sets[1]->activeSelf());
    EXPECT_TRUE(sets[2]->activeSelf()) << "past the end the last set stays on";
    CheckpointManager::level = 1;
    CheckpointManager::newCheckpointCreated.Raise(1500);
    EXPECT_TRUE(sets[1]->activeSelf());
    EXPECT_FALSE(sets[2]->activeSelf());

    engine::GameObject* banner = engine::GameObject::Create("Banner");
    auto* panel = Make<NewCheckpointPanel>("Panel");
    panel->_checkpointText = banner;
    // The banner's object is on when it is created; the panel hides it during this step.
    Step(1);
    EXPECT_FALSE(banner->activeSelf());
    DistanceManager::inGameDistance = 400; // a checkpoint reached early, from stored progress
    CheckpointManager::newCheckpointCreated.Raise(2500);
    EXPECT_FALSE(banner->activeSelf());
    DistanceManager::inGameDistance = 1000;
    CheckpointManager::newCheckpointCreated.Raise(2500);
    EXPECT_TRUE(banner->activeSelf());
    Step(150, 1.0 / 60); // 2.5 s
    EXPECT_TRUE(banner->activeSelf());
    // 150 + 40 frames make about 3.17 s, so the banner must go off somewhere between 2.5 s and
    // that time.
    Step(40, 1.0 / 60);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(CheckpointTest, TheBestDistanceLabelShowsTheStoredBestEachTimeItComesOn) {
    auto* label = engine::GameObject::Create("Best")->AddComponent<engine::Text>();
    engine::GameObject* holder = engine::GameObject::Create("BestPanel");
    // Being off, the holder can be switched on once per case, and each time the label has to read
    // the stored value afresh.
    holder->SetActive(false);
    holder->AddComponent<InGameCheckpointPanel>()->_highScoreText = label;
    for (auto [best, shown] : {std::pair{0, "0m"}, {1234, "1234m"}, {98765, "98765m"}}) {
        DistanceManager::SetMaxDistance(best);
        EXPECT_NE(label->text, shown) << "read when it comes on, not before";
        holder->SetActive(true);
        EXPECT_EQ(label->text, shown);
        holder->SetActive(false);
    }
}

TEST_F(CheckpointTest, TheMarkerLeapsToTheNextCheckpointOnceTheCharacterIsSixtyPast) {
    MakeManager({0, 500, 1000});
    engine::GameObject* runner = engine::GameObject::Create("Runner");
    PlayerController::tf = runner->transform();
    engine::GameObject* visuals = engine::GameObject::Create("Post");
    visuals->SetActive(false);
    // The marker stands 2 above the runner's line, and the gap is a straight-line distance: at x =
    // 59 it is the root of 59² + 2², about 59.03.
    auto* marker = Make<CheckpointMarker>("Marker", {0, 2, 0});
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::TextRenderer>();
    marker->_textCheckpointDist = label;
    marker->_visuals = visuals;
    std::vector<engine::Vector3> moves;
    auto token = CheckpointMarker::OnCheckpointMarkerMoved.Subscribe([&](engine::Vector3 p) { moves.push_back(p); });
    // Moves the runner and sets both distance counters to the same place before the step, so that
    // the marker and the manager never see values that disagree.
    auto at = [&](float x) {
        runner->transform()->SetPosition({x, 0, 0});
        CheckpointManager::totalDistance = x;
        DistanceManager::inGameDistance = static_cast<int>(x);
        Step(1);
    };
    at(0);
    EXPECT_EQ(label->text, "0");
    at(59); // 59.03 from the marker: still within 60
    EXPECT_TRUE(moves.empty());
    at(61);
    ASSERT_EQ(moves.size(), 1u);
    // Only x changes when the marker leaps; it keeps its height of 2.
    EXPECT_EQ(moves[0], engine::Vector3(1000, 2, 0));
    EXPECT_TRUE(visuals->activeSelf());
    EXPECT_EQ(label->text, "1000");
    // The runner is now 800 short of the post, far more than 60, yet the marker stays because the
    // next checkpoint is still the one it stands at.
    at(200);
    EXPECT_EQ(moves.size(), 1u) << "once per checkpoint";

    // Stands in for reaching the checkpoint at 1000. The score is stored before the event is
    // raised, and the next target becomes 1000 + 500 = 1500. At 1050 the runner is only 50 past
    // the post, at 1070 it is 70 past.
    engine::PlayerPrefs::SetFloat(CheckpointManager::GetPrefsScoreKey(), 1000);
    CheckpointManager::newCheckpointCreated.Raise(1500);
    at(1050);
    EXPECT_EQ(moves.size(), 1u) << "the character is still near the post";
    Tolvane::GameManager::PauseGame(true);
    at(1070);
    EXPECT_EQ(moves.size(), 1u) << "paused";
    Tolvane::GameManager::PauseGame(false);
    // Same place as in the paused step, so the pause alone had held the marker back.
    at(1070);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_FLOAT_EQ(moves[1].x, 1500);
}

} // namespace

namespace {

class InventoryListTest : public RunFixture {
protected:
    // The row texts under the list, skipping rows already on their way out.
    std::vector<std::string> Rows() const {
        std::vector<std::string> out;
        for (int i = 0; i < rows->childCount(); ++i) {
            engine::GameObject* g = rows->GetChild(i)->gameObject();
            // Destroyed rows stay children of the list until the next step. The "Stale" child has
            // no stat slot either, so reading a text from it would go through a null pointer.
            if (g->isBeingDestroyed()) continue;
            out.push_back(g->GetComponent<BaseStatSlot>()->_statText->text);
        }
        return out;
    }
    engine::Transform* rows = nullptr;
};

TEST_F(InventoryListTest, OneRowPerAbilityOfCharacterPetAndInkPetRebuiltOnEachChange) {
    // Character 0 at level 3 (fat boost 2, dash 1), pet 0 with three of its three lives.
    EquippableRecord("CharacterData", 0, R"("fatBoost": true, "dashBoost": true)");
    EquippableRecord("PetData", 0, R"("freeRevive": true)");
    EquippableRecord("PetData", 1);
    // This ink pet is neither owned nor on trial at first, so it adds no row until SetTrial is
    // called on it further down.
    EquippableRecord("InkPetData", 1, R"("baseMaxInkMultiplier": 1.5, "maxLvlInkMultiplier": 1.5)");
    Tolvane::GameSave::SetIntDictionary("character_levels", 0, 3);
    Tolvane::GameSave::SetIntDictionary("pet_levels", 0, 3);
    // The row template: a text and level bars, kept outside the list.
    engine::GameObject* row = engine::GameObject::Create("Row");
    row->SetActive(false);
    auto* slot = row->AddComponent<BaseStatSlot>();
    slot->_statText = row->AddComponent<engine::Text>();
    engine::GameObject* bars = engine::GameObject::Create("Bars");
    bars->transform()->SetParent(row->transform(), false);
    slot->_statProgressParent = bars;
    slot->_maxStatProgress = engine::GameObject::Create("Max")->AddComponent<engine::Image>();
    slot->_statProgress = engine::GameObject::Create("Now")->AddComponent<engine::Image>();
    slot->_maxStatProgress->gameObject()->transform()->SetParent(bars->transform(), false);
    slot->_statProgress->gameObject()->transform()->SetParent(bars->transform(), false);

    engine::GameObject* panel = engine::GameObject::Create("Abilities");
    // Off until the parent and the template are set, since the list is built when the panel comes
    // on.
    panel->SetActive(false);
    auto* list = panel->AddComponent<CheckpointInventoryPanel>();
    rows = engine::GameObject::Create("Rows")->transform();
    rows->SetParent(panel->transform(), false);
    list->_statSlotParent = rows;
    list->_statSlotPrefab = slot;
    engine::GameObject::Create("Stale")->transform()->SetParent(rows, false);
    panel->SetActive(true);

    EXPECT_EQ(Rows(), (std::vector<std::string>{"7.6s", "240m", "3 lives"})) << "character first, then pet";
    // Child 0 is the "Stale" object, still waiting to be destroyed, so the new rows begin at index
    // 1 and the lives row is at index 3.
    const BaseStatSlot* first = rows->GetChild(1)->gameObject()->GetComponent<BaseStatSlot>();
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(first->_maxStatProgress->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(first->_statProgress->fillAmount, 0.4f) << "level 2 of 5";
    const BaseStatSlot* lives = rows->GetChild(3)->gameObject()->GetComponent<BaseStatSlot>();
    EXPECT_FLOAT_EQ(lives->_maxStatProgress->fillAmount, 0.6f) << "three levels of the five-level room";
    EXPECT_FLOAT_EQ(lives->_statProgress->fillAmount, 0.6f);
    Step(1);

    // The change rebuilds the list at once, without a step. Old and new rows sit side by side
    // until the step below removes the old ones, after which the indices start at 0 again.
    BaseEquippableDatabase<InkPetData>::GetData(1)->SetTrial();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"7.6s", "240m", "3 lives", "150%"}));
    Step(1);
    EXPECT_EQ(rows->childCount(), 4) << "the old rows are gone";
    const BaseStatSlot* ink = rows->GetChild(3)->gameObject()->GetComponent<BaseStatSlot>();
    EXPECT_FALSE(ink->_statProgressParent->activeSelf()) << "no levels, no bars";

    panel->SetActive(false);
    BaseEquippableDatabase<PetData>::GetData(1)->SetTrial();
    EXPECT_EQ(Rows().size(), 4u) << "switched off, it no longer listens";
    // Coming on again rebuilds the list from the current state: pet 1 on trial has taken the place
    // of pet 0, so the "3 lives" row is gone and the ink row stays.
    panel->SetActive(true);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"7.6s", "240m", "150%"}));
}

} // namespace
