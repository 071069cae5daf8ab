// The tutorial runner over a small test canvas: which tutorial the once-a-second check
// chooses, how a tutorial starts and ends (hooks, completion flag, analytics), the
// queries over the list, and the commands given without a current tutorial.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/data/TypeRegistry.h"
#include "tests/ui/tutorial/TutorialFixture.h"

// Drives the static TutorialManager through whole runs and checks what they leave behind: the
// current tutorial, the completion flag, the validator's calls, log lines and analytics events. A
// test fills settings().tutorials through Add, then waits for the initializer's timed check, calls
// CheckTutorialTriggers itself, or starts a tutorial by id. A started tutorial is current at once,
// but its first step runs a frame later, so a Step or Wait stands between starting and completing
// by hand. The manager, the game state, the settings and PlayerPrefs are shared between the cases
// of a loop: a completed id, for instance, does not start again.
ENGINE_REGISTER_TYPE(tutorialtest::ProbeValidator, "Tests.ProbeValidator", Tolvane::TutorialValidator)

namespace tutorialtest {
namespace {

// A step that waits for the manual trigger.
std::string ManualStep(int id, const char* name, int next = 0, bool active = false) {
    // The task's id is the step's id plus 2, so step 10 carries task 12 and step 20 carries task
    // 22. Ids passed in for one template must lie far enough apart that these derived ids do not
    // meet.
    return StepJson(id, name,
                                 R"({"id": )" + std::to_string(id + 2) +
                                     R"(, "type": "Tolvane.TutorialTask", "fields": {"completeTrigger": 1}})",
                                 next, active);
}

class TutorialRunnerTest : public TutorialFixture {
protected:
    // Step 10 is active and names step 20 as its successor; step 20 starts inactive and names
    // none. Finishing such a tutorial by hand therefore takes two completions, one for each step.
    GameObject* TwoSteps(const std::string& name) {
        return Template(name, ManualStep(10, "First", 20, true) + "," + ManualStep(20, "Second"));
    }
    TutorialInitializer* StartInitializer() {
        GameObject* g = GameObject::Create("TutorialInitializer");
        // Kept in a Ref, which reads as null once the object is destroyed, so a test can see the
        // initializer remove itself.
        initializer = g;
        return g->AddComponent<TutorialInitializer>();
    }
    Ref<GameObject> initializer;
};

// List order decides: tutorial 1 is manual and passed over, tutorial 2 validates and starts, and
// tutorial 3 would validate too but is never reached. Three separate probes show which of them
// were consulted.
TEST_F(TutorialRunnerTest, TheCheckTakesTheFirstValidatedTutorialInListOrderOnceASecond) {
    StateManager::Set(State::Menu);
    ProbeValidator* manual = Probe();
    ProbeValidator* first = Probe();
    ProbeValidator* second = Probe();
    Add(1, TwoSteps("Manual"), TriggerCondition::Manual).validator = manual;
    Tutorial& a = Add(2, TwoSteps("A"), TriggerCondition::Validator);
    a.checkStateMask = static_cast<int>(State::Menu);
    a.validator = first;
    Tutorial& b = Add(3, TwoSteps("B"), TriggerCondition::Validator);
    b.checkStateMask = static_cast<int>(State::Menu);
    b.validator = second;
    StartInitializer();
    Wait(0.9f);
    EXPECT_FALSE(TutorialManager::isTutorialRunning()) << "the first check comes after one second";
    // Brings the total to 1.1 seconds, just past the first check, while 0.9 was just short of it.
    // The margins of a tenth of a second keep frame rounding from deciding the result.
    Wait(0.2f);
    ASSERT_TRUE(TutorialManager::isTutorialRunning());
    EXPECT_EQ(TutorialManager::currentTutorial()->id, 2);
    EXPECT_EQ(manual->asked, 0) << "a manual tutorial is never asked";
    EXPECT_EQ(first->asked, 1);
    EXPECT_EQ(second->asked, 0) << "the walk stops at the first hit";
    EXPECT_EQ(first->started, 1);
    ASSERT_NE(GameObject::Find("A"), nullptr) << "the instance carries the template's name";
    // Long enough for about three more checks, so a check that still ran would raise the asked
    // count above 1.
    Wait(3);
    EXPECT_EQ(first->asked, 1) << "no check while a tutorial is current";
}

TEST_F(TutorialRunnerTest, TheStateGatesTheCheck) {
    struct Case {
        State state;
        int checkStateMask;
        int skipState;
        bool starts;
    };
    // The first row starts. Each other row changes one thing from it: the state, the check mask or
    // the skip mask. The last row shows that skipping wins, since a skip mask of 5 stops the very
    // start that the check mask of 5 allows.
    for (const Case c : {Case{State::Menu, 5, 0, true}, Case{State::Game, 5, 0, false}, Case{State::Menu, 32, 0, false},
                         Case{State::Menu, 5, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.state) << " " << c.checkStateMask << " " << c.skipState);
        TutorialManager::ResetForTests();
        settings().tutorials.clear();
        settings().skipCheckingStateMask = c.skipState;
        StateManager::Set(c.state);
        Tutorial& t = Add(1, TwoSteps("Gated"), TriggerCondition::Validator);
        t.checkStateMask = c.checkStateMask;
        t.validator = Probe();
        // Called directly instead of through the initializer, so the outcome does not depend on
        // the one-second timer.
        TutorialManager::CheckTutorialTriggers();
        EXPECT_EQ(TutorialManager::isTutorialRunning(), c.starts);
        // Guarded because an abort without a current tutorial logs an error, which the rows that
        // start nothing would otherwise cause.
        if (TutorialManager::isTutorialRunning()) TutorialManager::AbortCurrentTutorial();
        UiFrameFixture::Step();
    }
}

TEST_F(TutorialRunnerTest, ChecksWaitWhileTimeStandsStillAndTheInitializerGoesWhenAllAreDone) {
    Tutorial& t = Add(1, TwoSteps("Only"));
    (void)t;
    StartInitializer();
    Time::SetTimeScale(0);
    // Three seconds of real time would hold several checks, but at scale 0 no scaled time passes
    // and none comes due.
    Wait(3);
    EXPECT_FALSE(TutorialManager::isTutorialRunning()) << "the check runs in scaled time";
    Time::SetTimeScale(1);
    Wait(1.1f);
    ASSERT_TRUE(TutorialManager::isTutorialRunning());
    // Completes the first step only. The second becomes current in the next frame, so a frame is
    // needed before the same call can complete that one.
    TutorialManager::CompleteManualSteps();
    UiFrameFixture::Step();
    TutorialManager::CompleteManualSteps();
    UiFrameFixture::Step();
    EXPECT_FALSE(TutorialManager::isTutorialRunning());
    EXPECT_TRUE(Completed(1));
    ASSERT_TRUE(initializer.Get());
    // The initializer is still there right after the tutorial ends. It goes at its next one-second
    // check, which finds no tutorial left to start.
    Wait(1.1f);
    EXPECT_FALSE(initializer.Get()) << "nothing is left to trigger";
}

TEST_F(TutorialRunnerTest, ATutorialRunsItsStepsAndReportsThemInOrder) {
    ProbeValidator* v = Probe();
    Add(7, TwoSteps("Lesson")).validator = v;
    int raised = 0;
    EventToken token = TutorialManager::tutorialCompleted.Subscribe([&](Tutorial& t) {
        ++raised;
        EXPECT_EQ(t.id, 7);
    });
    // Two queries differ here: isTutorialRunning() is true as soon as a tutorial is current, while
    // IsTutorialRunning(id) also needs a started step and so stays false until the next frame.
    TutorialManager::StartTutorial(7);
    EXPECT_FALSE(TutorialManager::IsTutorialRunning(7)) << "running only once its first step has started";
    UiFrameFixture::Step();
    EXPECT_TRUE(TutorialManager::IsTutorialRunning(7));
    EXPECT_EQ(TutorialManager::currentTutorial()->currentStep->gameObject()->name, "First");
    TutorialManager::CompleteManualSteps();
    UiFrameFixture::Step();
    EXPECT_EQ(TutorialManager::currentTutorial()->currentStep->gameObject()->name, "Second");
    TutorialManager::CompleteManualSteps();
    // No frame is stepped after the last completion: the end, the validator's hook, the event and
    // the completion flag all follow within that call.
    EXPECT_FALSE(TutorialManager::isTutorialRunning());
    EXPECT_EQ(v->completedCalls, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Completed(7));
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"tutorial_start", "tutorial_step", "tutorial_step"}));
    // The completion event is sent with a delay of one second: nothing new after 0.9 seconds, the
    // fourth event by 1.1.
    Wait(0.9f);
    EXPECT_EQ(EventNames().size(), 3u) << "the completion is reported a second later";
    Wait(0.2f);
    ASSERT_EQ(EventNames().size(), 4u);
    const auto& sent = AnalyticsService::sent();
    std::vector<std::int64_t> steps;
    for (const auto& e : sent) {
        // rfind with position 0 can match only at the start of the name, so this is a prefix test.
        // Events of other kinds are skipped, as they need not carry a tutorial id.
        if (e.name.rfind("tutorial_", 0) != 0) continue;
        const AnalyticsValue* id = e.fields.Find("tutorial_id");
        ASSERT_NE(id, nullptr);
        // std::get fixes the stored type as well as the value: the id is sent as a string, the
        // step index as a 64-bit integer.
        EXPECT_EQ(std::get<std::string>(*id), "7");
        if (e.name == "tutorial_step") steps.push_back(std::get<std::int64_t>(*e.fields.Find("step_index")));
    }
    EXPECT_EQ(steps, (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(GameObject::Find("Lesson"), nullptr) << "the instance goes with the end";

    // A second tutorial numbers its steps from 1 again.
    AnalyticsService::ClearSent();
    // Tutorial 7 ended with its step count at 2. If the counter were not reset, the first step of
    // tutorial 8 would be reported as 3.
    Add(8, TwoSteps("Next"));
    TutorialManager::StartTutorial(8);
    UiFrameFixture::Step();
    TutorialManager::CompleteManualSteps();
    ASSERT_FALSE(AnalyticsService::sent().empty());
    const auto& step = AnalyticsService::sent().back();
    EXPECT_EQ(step.name, "tutorial_step");
    EXPECT_EQ(std::get<std::int64_t>(*step.fields.Find("step_index")), 1);
}

TEST_F(TutorialRunnerTest, CompletionConditionsAndDebugMode) {
    struct Case {
        SetCompleteCondition condition;
        bool debug;
        bool atStart, atEnd;
    };
    int id = 0;
    // Ending sets the flag for SetCompleteOnEnd, except in debug mode. SetCompleteOnStart sets it
    // before the first frame, and debug mode does not hold it back. DoNotSetComplete leaves it
    // unset even after the end.
    for (const Case c : {Case{SetCompleteCondition::SetCompleteOnEnd, false, false, true},
                         Case{SetCompleteCondition::SetCompleteOnEnd, true, false, false},
                         Case{SetCompleteCondition::SetCompleteOnStart, true, true, true},
                         Case{SetCompleteCondition::DoNotSetComplete, false, false, false}}) {
        // The trace also advances id: the macro's argument is evaluated once per case, giving ids
        // 1 to 4. Removing the trace without moving the increment would run each case with id 0.
        SCOPED_TRACE(++id);
        settings().debugMode = c.debug;
        // A new id and a new template name for each case keep a completion flag set by an earlier
        // case from blocking the start.
        Add(id, TwoSteps("Run" + std::to_string(id))).setCompleteCondition = c.condition;
        TutorialManager::StartTutorial(id);
        EXPECT_EQ(Completed(id), c.atStart);
        UiFrameFixture::Step();
        TutorialManager::AbortCurrentTutorial();
        EXPECT_EQ(Completed(id), c.atEnd);
        EXPECT_FALSE(TutorialManager::isTutorialRunning());
        UiFrameFixture::Step();
    }
}

// Follows one manual tutorial whose validator says no: the timed check passes over it, a start by
// id is ignored while tutorial 2 is current, then succeeds without asking the validator, and is
// refused once the tutorial has completed.
TEST_F(TutorialRunnerTest, StartingByIdSkipsValidationButNotACurrentOrCompletedTutorial) {
    ProbeValidator* v = Probe();
    v->validated = false;
    Tutorial& manual = Add(1, TwoSteps("ByHand"), TriggerCondition::Manual);
    manual.validator = v;
    Add(2, TwoSteps("Other"));
    TutorialManager::StartTutorial(99);
    EXPECT_TRUE(log().Contains(LogLevel::Info, "TutorialManager:GetTutorial - Invalid id=99"));
    EXPECT_FALSE(TutorialManager::isTutorialRunning());
    TutorialManager::CheckTutorialTriggers();
    ASSERT_TRUE(TutorialManager::isTutorialRunning());
    EXPECT_EQ(TutorialManager::currentTutorial()->id, 2) << "the check passes over the manual one";
    TutorialManager::StartTutorial(1);
    EXPECT_EQ(TutorialManager::currentTutorial()->id, 2) << "one tutorial at a time";
    // Ends tutorial 2 so that the place of the current tutorial is free; the same call to
    // StartTutorial that was ignored a moment ago now takes effect.
    TutorialManager::AbortCurrentTutorial();
    TutorialManager::StartTutorial(1);
    ASSERT_TRUE(TutorialManager::isTutorialRunning());
    EXPECT_EQ(TutorialManager::currentTutorial()->id, 1);
    EXPECT_EQ(v->asked, 0);
    TutorialManager::AbortCurrentTutorial();
    EXPECT_EQ(v->completedCalls, 1) << "an abort ends like a natural end";
    TutorialManager::StartTutorial(1);
    EXPECT_FALSE(TutorialManager::isTutorialRunning()) << "a completed tutorial does not start again";
}

TEST_F(TutorialRunnerTest, ATutorialWithoutTemplateIsPassedOverButStartsById) {
    Add(1, nullptr);
    Add(2, TwoSteps("Real"));
    TutorialManager::CheckTutorialTriggers();
    ASSERT_TRUE(TutorialManager::isTutorialRunning());
    EXPECT_EQ(TutorialManager::currentTutorial()->id, 2) << "a tutorial without template does not block the list";
    TutorialManager::AbortCurrentTutorial();
    // The abort completed tutorial 2, so these two checks find just the one without a template.
    // With the check above that makes three passes over tutorial 1, yet one log line is expected.
    TutorialManager::CheckTutorialTriggers();
    TutorialManager::CheckTutorialTriggers();
    int logged = 0;
    // Adds the comparison's result as 0 or 1, which counts the matching entries.
    for (const auto& e : log().entries()) logged += e.message.find("Tutorial 1 has no prefab") != std::string::npos;
    EXPECT_EQ(logged, 1) << "logged once";
    // Becomes current with no instance and so no step, which is why it has to be ended by an
    // abort: there is no step whose completion could end it.
    TutorialManager::StartTutorial(1);
    ASSERT_TRUE(TutorialManager::isTutorialRunning()) << "game code may still start it";
    EXPECT_FALSE(TutorialManager::IsTutorialRunning(1)) << "it never runs a step";
    TutorialManager::AbortCurrentTutorial();
    EXPECT_FALSE(TutorialManager::isTutorialRunning());
}

TEST_F(TutorialRunnerTest, ASceneChangeThatTakesTheInstanceEndsTheTutorial) {
    WriteScene("Other", R"({"objects": []})");
    Add(1, TwoSteps("Doomed"));
    TutorialManager::StartTutorial(1);
    UiFrameFixture::Step();
    ASSERT_TRUE(TutorialManager::IsTutorialRunning(1));
    // The instance lives in the scene being left and is destroyed with it. The manager notices in
    // the following frame, logs a warning and drops the tutorial without marking it complete, so
    // the player can get it again.
    LoadSceneNow("Other");
    UiFrameFixture::Step();
    EXPECT_FALSE(TutorialManager::isTutorialRunning());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "is no longer running"));
    EXPECT_FALSE(Completed(1));
}

// Tutorials and steps that name a scene of their own, from the scene "Home".
class TutorialSceneTest : public TutorialRunnerTest {
protected:
    void SetUp() override {
        TutorialRunnerTest::SetUp();
        WriteScene("Home", R"({"objects": [{"name": "HomeMarker"}]})");
        WriteScene("Lesson", R"({"objects": [{"name": "LessonMarker"}]})");
        // Both scenes must be written before the load. The marker objects tell them apart: finding
        // HomeMarker means that Home has not been replaced.
        LoadSceneNow("Home");
    }
    static std::string SceneOf(const char* object) {
        GameObject* g = GameObject::Find(object);
        // A missing object or one without a scene gives a readable placeholder, so a failed
        // comparison prints a name instead of dereferencing null.
        return g && g->scene() ? g->scene()->name : std::string("<none>");
    }
    static std::string ActiveScene() {
        Scene* s = SceneManager::GetActiveScene();
        return s ? s->name : std::string("<none>");
    }
    int Starts() const {
        int n = 0;
        for (const std::string& e : EventNames()) n += e == "tutorial_start";
        return n;
    }
};

TEST_F(TutorialSceneTest, ATutorialStartsInItsOwnSceneOnlyOnceThatSceneHasLoaded) {
    struct Case {
        const char* scene;
        bool loads;
    };
    // Naming another scene loads it first; naming the active scene, or none, starts the tutorial
    // where it is.
    for (const Case c : {Case{"Lesson", true}, Case{"Home", false}, Case{"", false}}) {
        SCOPED_TRACE(std::string("sceneName=") + c.scene);
        // The first case leaves Lesson active, so each case goes back to Home before it starts.
        LoadSceneNow("Home");
        AnalyticsService::ClearSent();
        settings().tutorials.clear();
        Add(1, TwoSteps("Lesson1")).sceneName = c.scene;
        TutorialManager::StartTutorial(1);
        ASSERT_TRUE(TutorialManager::isTutorialRunning()) << "current from the start";
        if (c.loads) {
            EXPECT_EQ(GameObject::Find("Lesson1"), nullptr) << "not made in the scene it leaves";
            EXPECT_EQ(Starts(), 0);
            EXPECT_FALSE(TutorialManager::IsTutorialRunning(1));
        }
        // Gives the load, the creation of the instance and the start of its first step time to
        // happen, in that order.
        Wait(0.2f);
        const std::string expected = c.loads ? "Lesson" : "Home";
        EXPECT_EQ(ActiveScene(), expected);
        EXPECT_EQ(SceneOf("Lesson1"), expected) << "the instance lives in the tutorial's scene";
        EXPECT_EQ(GameObject::Find("HomeMarker") != nullptr, !c.loads) << "the scene is replaced only when it differs";
        EXPECT_EQ(Starts(), 1);
        EXPECT_TRUE(TutorialManager::IsTutorialRunning(1)) << "its first step runs";
        // Completes both steps in one call, with no frame needed between them.
        TutorialManager::CompleteCurrentTutorialSteps(2);
        EXPECT_FALSE(TutorialManager::isTutorialRunning());
        EXPECT_TRUE(Completed(1));
        // The cases share id 1, and the completion flag stored under this key would keep the next
        // one from starting.
        PlayerPrefs::DeleteKey("Tutorial1");
    }
}

TEST_F(TutorialSceneTest, AnAbortWhileItsSceneLoadsStartsNothingThere) {
    Add(1, TwoSteps("Lesson1")).sceneName = "Lesson";
    TutorialManager::StartTutorial(1);
    // The abort comes before any frame, while the load is pending. It does not cancel the load, so
    // the manager must find, once Lesson is there, that the tutorial is no longer wanted.
    TutorialManager::AbortCurrentTutorial();
    Wait(0.2f);
    EXPECT_EQ(ActiveScene(), "Lesson") << "the load was already under way";
    EXPECT_EQ(GameObject::Find("Lesson1"), nullptr);
    EXPECT_EQ(Starts(), 0);
    EXPECT_FALSE(TutorialManager::isTutorialRunning());
}

TEST_F(TutorialSceneTest, AStepThatNamesAnotherSceneLoadsItWhenItStarts) {
    // Written out by hand because ManualStep has no way to set _sceneName on the step component.
    // Its ids continue those of the first step, which names 20 as its successor.
    const std::string second = R"({"id": 20, "name": "Second", "layer": 5, "active": false, "components": [
        {"id": 21, "type": "Tolvane.TutorialStep", "fields": {"_sceneName": "Lesson"}},
        {"id": 22, "type": "Tolvane.TutorialTask", "fields": {"completeTrigger": 1}}]})";
    Add(1, Template("ToLesson", ManualStep(10, "First", 20, true) + "," + second));
    TutorialManager::StartTutorial(1);
    Wait(0.2f);
    EXPECT_EQ(ActiveScene(), "Home") << "the first step names no scene";
    TutorialManager::CompleteCurrentTutorialStep();
    Wait(0.2f);
    EXPECT_EQ(ActiveScene(), "Lesson");
    EXPECT_EQ(GameObject::Find("HomeMarker"), nullptr);
    // The instance was a root of "Home" and went with it: the tutorial is no longer current.
    EXPECT_FALSE(TutorialManager::isTutorialRunning());
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "is no longer running"));
    EXPECT_FALSE(Completed(1));
}

TEST_F(TutorialRunnerTest, QueriesOverTheList) {
    EXPECT_FALSE(TutorialManager::isFirstTutorialCompleted()) << "an empty list has no first tutorial";
    EXPECT_TRUE(TutorialManager::areAllTutorialsCompleted());
    // Tutorial 4 leaves isCore as it is by default, and the total of 3 shows that the default is
    // core. The core list is therefore 1, 3, 4.
    Add(1, nullptr).isCore = true;
    Add(2, nullptr).isCore = false;
    Add(3, nullptr).isCore = true;
    Add(4, nullptr).isEnabled = false;
    EXPECT_EQ(TutorialManager::totalCoreTutorials(), 3);
    EXPECT_EQ(TutorialManager::totalCoreTutorialsCompleted(), 1) << "a disabled tutorial counts as completed";
    TutorialManager::CompleteTutorial(3);
    EXPECT_EQ(TutorialManager::totalCoreTutorialsCompleted(), 2);
    EXPECT_FALSE(TutorialManager::areCoreTutorialsCompleted());
    EXPECT_FALSE(TutorialManager::IsTutorialCompleted(42)) << "an unknown id is not completed";
    struct Case {
        int index;
        int id;
    };
    // A negative index counts from the end by adding the core count of 3: -1 becomes 2 and gives
    // id 4, -3 becomes 0 and gives id 1. -4 becomes -1, still out of range, and gives null like
    // index 3; the expected id 0 stands for null.
    for (const Case c : {Case{0, 1}, Case{1, 3}, Case{-1, 4}, Case{-3, 1}, Case{-4, 0}, Case{3, 0}}) {
        SCOPED_TRACE(c.index);
        Tutorial* t = TutorialManager::GetCoreTutorialByIndex(c.index);
        EXPECT_EQ(t ? t->id : 0, c.id);
    }
    EXPECT_TRUE(log().Contains(LogLevel::Info, "TutorialManager:GetTutorial - Invalid index=3"));
    EXPECT_TRUE(log().Contains(LogLevel::Info, "TutorialManager:GetTutorial - Invalid index=-1"))
        << "the index after the adjustment";
    ProbeValidator* returning = Probe();
    returning->knownToReturnPlayer = true;
    settings().tutorials[0].validator = returning;
    int changed = 0;
    EventToken token = TutorialManager::coreTutorialsChanged.Subscribe([&] { ++changed; });
    // A validator that knows the player from before has its tutorial completed without running it,
    // and the change is announced once.
    TutorialManager::CheckSkipTutorialsForOldPlayers();
    EXPECT_TRUE(Completed(1));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(TutorialManager::GetAllValidators(), (std::vector<TutorialValidator*>{returning}));
    EXPECT_EQ(settings().tutorials[1].name(), "") << "neither template nor validator";
}

TEST_F(TutorialRunnerTest, CommandsWithoutACurrentTutorialLogAndChangeNothing) {
    struct Case {
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*command)();
        const char* error;
    };
    for (const Case c : {
             Case{[] { TutorialManager::StartCurrentTutorialTask(2); },
                  "TutorialManager:StartCurrentTutorialStep - Could not start task 2, currentTutorial=null"},
             Case{[] { TutorialManager::CompleteCurrentTutorialTask(1); },
                  "TutorialManager::CompleteCurrentTutorialTask - Could not complete task 1, currentTutorial=null"},
             Case{[] { TutorialManager::CompleteCurrentTutorialSteps(1); },
                  "TutorialManager::CompleteCurrentTutorialSteps - Failed, currentTutorial=null"},
             Case{[] { TutorialManager::AbortCurrentTutorial(); },
                  "TutorialManager:EndCurrentTutorial - currentTutorial=null, ignore this if debuuging in Editor mode"},
             Case{[] { TutorialManager::CompleteCurrentTutorial(true); },
                  "TutorialManager:CompleteCurrentTutorial - currentTutorial=null, ignore this if debuging in "
                  "Editor."},
             Case{[] { TutorialManager::SetCurrentTutorialStep(nullptr); },
                  "TutorialManager:SetCurrentTutorialStep - currentTutorial=null"},
         }) {
        SCOPED_TRACE(c.error);
        // The error is announced to the fixture before the command causes it. Clearing the log
        // next means that the search can match only what this command wrote.
        ExpectErrorLog(c.error);
        log().Clear();
        c.command();
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.error));
    }
}

TEST_F(TutorialRunnerTest, CompletingSeveralStepsWalksTheChain) {
    ExpectErrorLog("Tutorial:CompleteSteps - No tutorial step for index=2");
    Add(1, TwoSteps("Chain"));
    TutorialManager::StartTutorial(1);
    UiFrameFixture::Step();
    // Asks for one step more than the chain has. Indexes 0 and 1 complete, index 2 finds no step
    // and logs the single expected error, and the tutorial has still ended normally.
    TutorialManager::CompleteCurrentTutorialSteps(3);
    EXPECT_FALSE(TutorialManager::isTutorialRunning()) << "both steps completed";
    int errors = 0;
    for (const auto& e : log().entries()) errors += e.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"tutorial_start", "tutorial_step", "tutorial_step"}));
    // Taken after the end: the settings entry stays in the list, but its instance, current step
    // and running state are cleared again. Without a validator the tutorial reads as not
    // validated.
    EXPECT_EQ(settings().tutorials[0].ToString(),
              "[Tutorial: id=1, prefab=Chain, tutorialGO=null, currentStep=null, validator=null, isRunning=False, "
              "isCompleted=True, isValidated=False]");
}

} // namespace
} // namespace tutorialtest
