// The HUD's run displays: distance and free-revive marker polled on real time, the age
// stage on its event, all without a character or camera as well.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/gui/Text.h"
#include "run/hud/InGameRunDisplays.h"
#include "services/time/TimeScaleManager.h"
#include "tests/run/RunFixture.h"

namespace {

using Quillrun::InGameFreeReviveUI;
using Quillrun::InGameScoreUI;
using Quillrun::InGameStatPanel;

// Checks HUD components added by hand to bare objects, with their text and marker fields wired by
// the test instead of a scene. Frames are advanced with Step, and the results are read back from
// the Text and GameObject the component writes to. The polled displays are driven by changing the
// player or the static distance and waiting long enough; the stage panel is driven by raising the
// stage event, which must update the texts before Raise returns.
class RunHudTest : public RunFixture {
protected:
    engine::Text* MakeText(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); }
};

TEST_F(RunHudTest, DistanceAndReviveMarkerRefreshOnRealTimeWhileTheGameIsStopped) {
    engine::Text* distance = MakeText("Distance");
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    engine::GameObject* hud = engine::GameObject::Create("Hud");
    // The object stays inactive while the fields are set, so the first refresh, which comes with
    // SetActive(true), already finds its text and marker.
    hud->SetActive(false);
    auto* score = hud->AddComponent<InGameScoreUI>();
    score->_scoreText = distance;
    auto* revive = hud->AddComponent<InGameFreeReviveUI>();
    revive->_freeReviveGO = marker;
    Tolvane::TimeScaleManager::SetTimescale(0.0f);
    hud->SetActive(true);
    EXPECT_EQ(distance->text, "0m");
    EXPECT_FALSE(marker->activeSelf()) << "no character, no free revive";
    auto* player = Make<Quillrun::PlayerController>("Player");
    Step(3);
    player->currentFreeReviveCount = 1;
    Quillrun::DistanceManager::inGameDistance = 1234;
    Step(2); // 0.083 s since the first refresh
    EXPECT_EQ(distance->text, "0m");
    // Steps count from activation: 3 + 2 + 2 = 7 frames of 1/60 s, about 0.117 s, is the first
    // check past 0.1 s.
    Step(2);
    EXPECT_EQ(distance->text, "1234m") << "refreshed every 0.1 s of real time";
    Step(8); // 0.2 s in all
    EXPECT_TRUE(marker->activeSelf());
    player->currentFreeReviveCount = 0;
    Step(13);
    EXPECT_FALSE(marker->activeSelf()) << "used up: hidden within 0.2 s";
    engine::Destroy(player->gameObject());
    Step(13);
    EXPECT_FALSE(marker->activeSelf());
    Tolvane::TimeScaleManager::SetTimescale(1.0f);
}

TEST_F(RunHudTest, TheStageTextFollowsTheStageEvent) {
    auto* ages = Make<Quillrun::AgeStageManager>("Ages");
    ages->babyMaxAge = 1;
    ages->childMaxAge = 2;
    engine::Text* stage = MakeText("Stage");
    engine::Text* next = MakeText("Next");
    stage->text = "scene text";
    auto* panel = Make<InGameStatPanel>("Stats");
    panel->_ageStageText = stage;
    panel->_nextStageText = next;
    panel->_nextStageString = "{0} at {1}";
    Step();
    EXPECT_EQ(stage->text, "scene text") << "kept until the stage changes";
    Quillrun::AgeStageManager::OnAgeStageUp.Raise(Quillrun::AgeStage::Child);
    EXPECT_EQ(stage->text, "Child");
    // rfind with position 0 matches only at the start, so the age after "at" is left open.
    EXPECT_EQ(next->text.rfind("Teen at ", 0), 0u) << next->text;
    Quillrun::AgeStageManager::OnAgeStageUp.Raise(Quillrun::AgeStage::Elder);
    EXPECT_EQ(stage->text, "Elder");
    EXPECT_EQ(next->text.rfind("6 at ", 0), 0u) << "after the last stage its number stands";
    // The Step after Destroy lets the removal take effect before the next event.
    engine::Destroy(ages->gameObject());
    Step();
    Quillrun::AgeStageManager::OnAgeStageUp.Raise(Quillrun::AgeStage::Teen);
    EXPECT_EQ(stage->text, "Teen") << "without the manager only the stage shows";
}

} // namespace
