// The task kinds on a small test canvas, driven by injected touches on the manual
// clock: each kind's completion rule and Init failures, the highlight's lifting and
// putting back, and the base's timing rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/TypeRegistry.h"
#include "tests/ui/tutorial/TutorialFixture.h"

namespace tutorialtest {
namespace {

// A component with a named parameterless event and an object field, for the event task.
class Beacon : public engine::Script {
public:
    // The event task finds this by the name "rang", under which it is registered at the end of the
    // file.
    engine::Event<> rang;
    engine::Ref<Beacon> relay;
    // Exposes the reference under the name that the event task's fieldName uses to reach the other
    // beacon.
    void VisitFields(engine::FieldVisitor& v) { v.Field("relay", relay); }
};

// Puts three buttons in a column at x 240 under Canvas/Menu: Play at y 300, Mode at 200, Other at
// 100. The tests tap these coordinates, so moving a button means changing the taps as well. Run
// starts a tutorial built from JSON fragments, and clicks counts what Play's own listener hears,
// which tells the button's action from the tutorial's.
class TutorialTasksTest : public TutorialFixture {
protected:
    void SetUp() override {
        TutorialFixture::SetUp();
        menu = Layer("Menu", root);
        play = MakeButton("Play", menu, {240, 300});
        MakeButton("Mode", menu, {240, 200});
        mode = GameObject::Find("Canvas/Menu/Mode")->GetComponent<Button>();
        other = MakeButton("Other", menu, {240, 100});
        // A raw pointer cannot tell whether the button still exists. The Ref reads as null after
        // destruction, so a test can ask before it uses play.
        playRef = play;
        clicks = 0;
        playClicks = play->onClick.Subscribe([this] { ++clicks; });
        UiFrameFixture::Step(); // the canvas takes the screen's size
    }

    // Starts a one-step tutorial whose step carries the given task components.
    void Run(const std::string& tasks, const std::string& more = "", int next = 0) {
        // A template of its own each time: loaded resources are kept by path.
        GameObject* t = Template("Lesson" + std::to_string(++runs), StepJson(10, "Only", tasks, next, true) + more);
        // The id is 1 on each run. A test that calls Run again first clears the list and deletes
        // the key Tutorial1, or the completed tutorial would not start a second time.
        Add(1, t);
        TutorialManager::StartTutorial(1);
        // The step, and with it the tasks' Init, starts in this frame. Tasks that fail or complete
        // at their start have done so when Run returns.
        UiFrameFixture::Step();
    }
    static std::string Task(const std::string& type, const std::string& fields, int id = 100) {
        // The fields are pasted between the braces as they are, so callers pass bare "name": value
        // pairs, and an empty string gives an empty object. Components in one template need ids of
        // their own, hence 101 or 200 for a second task.
        return R"({"id": )" + std::to_string(id) + R"(, "type": "Tolvane.)" + type + R"(", "fields": {)" + fields +
               "}}";
    }
    bool Running() { return TutorialManager::isTutorialRunning(); }
    // The overlay, shown or hidden.
    static UI::TutorialPanel* Panel() {
        // The search includes inactive objects, so a hidden overlay is still found. One already
        // marked for destruction counts as gone.
        UI::TutorialPanel* p = FindObjectOfType<UI::TutorialPanel>(true);
        return p && !p->isBeingDestroyed() ? p : nullptr;
    }
    bool MaskShown() {
        UI::TutorialPanel* p = Panel();
        // An overlay can exist while hidden, or be shown with its mask off, so all three
        // conditions are needed.
        return p && p->isShown() && p->_backgroundMaskGO->activeInHierarchy();
    }

    GameObject* menu = nullptr;
    Button* play = nullptr;
    Button* mode = nullptr;
    Button* other = nullptr;
    Ref<Button> playRef;
    int clicks = 0;
    // Counts the runs of one test and gives each template its own name.
    int runs = 0;
    EventToken playClicks;
};

// A fragment of task fields, reused with more fields appended. With clickToComplete off, a tap on
// the mask does not end the step, which leaves the button's click to do it.
constexpr const char* HIGHLIGHT_PLAY =
    R"("targetPath": "Canvas/Menu/Play", "clickToComplete": false, "text": "Tap Play",
       "disableButtonPaths": ["Canvas/Menu/Mode", "Canvas/Menu/Other"], "handLocalPosition": [30, -20, 0])";

// Follows one highlight from start to finish: Play moves under the overlay, a copy takes its place
// in the menu, the listed buttons are switched off, and all of it is undone after the click.
TEST_F(TutorialTasksTest, TheHighlightLiftsTheButtonAndOnlyItEndsTheStep) {
    Run(Task("TutorialClickButtonTask", HIGHLIGHT_PLAY));
    UI::TutorialPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(MaskShown());
    EXPECT_EQ(play->transform()->parent(), panel->transform()) << "lifted above the mask";
    EXPECT_EQ(play->transform()->GetSiblingIndex(), 1);
    // The copy takes Play's old index 0. The menu still has three children, so Mode and Other keep
    // their places in the layout.
    Transform* copy = menu->transform()->GetChild(0);
    EXPECT_NE(copy->gameObject(), play->gameObject());
    EXPECT_EQ(menu->transform()->childCount(), 3) << "a copy keeps the layout behind the mask";
    EXPECT_FALSE(mode->interactable);
    EXPECT_FALSE(other->interactable);
    // The hand sits at the button's centre plus handLocalPosition: 240 + 30 = 270 and 300 - 20 =
    // 280.
    const Vector3 hand = panel->_handHolderRF->position();
    EXPECT_NEAR(hand.x, 270, 0.5f);
    EXPECT_NEAR(hand.y, 280, 0.5f);
    EXPECT_EQ(panel->_contentText->text, "Tap Play");
    EXPECT_TRUE(panel->_handAnimation->IsPlaying("HandClick"));

    Tap({60, 700});
    EXPECT_TRUE(Running()) << "a tap beside the button does nothing";
    Tap({240, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(Running()) << "the switched-off button under the mask is not reached";
    Tap({240, 300});
    EXPECT_EQ(clicks, 1) << "the button's own action runs";
    EXPECT_FALSE(Running());
    // The overlay is removed in the frame after the step ends, so the checks on its absence come
    // after this step.
    UiFrameFixture::Step();
    EXPECT_EQ(Panel(), nullptr) << "the overlay goes with the last step";
    EXPECT_EQ(play->transform()->parent(), menu->transform());
    EXPECT_EQ(play->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(menu->transform()->childCount(), 3) << "no copy left";
    EXPECT_TRUE(mode->interactable);
    EXPECT_TRUE(other->interactable);
    EXPECT_TRUE(Completed(1));
}

// Destroying a parent destroys its children, and Play is a child of the overlay while it is
// lifted. Each way of ending must therefore move it back under the menu before the overlay is
// destroyed. A click is covered elsewhere; here the step is aborted or runs out of time.
TEST_F(TutorialTasksTest, EveryEndingPutsTheSceneBackBeforeTheOverlayGoes) {
    struct Case {
        const char* how;
        std::string fields;
    };
    for (const Case& c : {Case{"abort", HIGHLIGHT_PLAY},
                          Case{"time-out", std::string(HIGHLIGHT_PLAY) +
                                               R"(, "timeoutSeconds": 2, "completeTutorialIfTimeout": true)"}}) {
        SCOPED_TRACE(c.how);
        TutorialManager::ResetForTests();
        settings().tutorials.clear();
        // The time-out's step waits for a second task, so only the time-out ending ends it.
        Run(Task("TutorialClickButtonTask", c.fields) + "," +
            Task("TutorialTask", R"("completeTrigger": 1)", 101));
        // Confirms that the button really was lifted; otherwise the checks after the ending would
        // pass without anything having been put back.
        ASSERT_EQ(play->transform()->parent(), Panel()->transform());
        if (std::string(c.how) == "abort")
            TutorialManager::AbortCurrentTutorial();
        else
            Wait(2.1f);
        EXPECT_FALSE(Running());
        UiFrameFixture::Step();
        EXPECT_EQ(Panel(), nullptr) << "no mask is left";
        ASSERT_TRUE(playRef.Get()) << "the lifted button is not destroyed with the overlay";
        EXPECT_EQ(play->transform()->parent(), menu->transform());
        EXPECT_EQ(play->transform()->GetSiblingIndex(), 0);
        EXPECT_TRUE(mode->interactable);
        EXPECT_TRUE(other->interactable);
        // The count runs on through both cases, so the check compares with the value just before
        // the tap.
        const int before = clicks;
        Tap({240, 300});
        EXPECT_EQ(clicks, before + 1) << "the button works again";
        PlayerPrefs::DeleteKey("Tutorial1");
    }
}

TEST_F(TutorialTasksTest, LiftingTheCopyInsteadNeedsACopy) {
    ExpectErrorLog("Only:TutorialClickButtonTask:Init - No clone to lift");
    // The task is told to lift the copy but also to make none, so Init has nothing to lift and
    // fails, leaving the real button where it was.
    Run(Task("TutorialClickButtonTask",
             R"("targetPath": "Canvas/Menu/Play", "putCloneToTutorialPanelInstead": true, "cloneTarget": false)"));
    EXPECT_FALSE(Running()) << "the failed task completed its step at once, and so the tutorial";
    EXPECT_EQ(play->transform()->parent(), menu->transform());

    settings().tutorials.clear();
    PlayerPrefs::DeleteKey("Tutorial1");
    // Here cloneTarget keeps its default, and a copy is made. As clickToComplete is off, a click
    // on the copy is the one thing that can complete the task.
    Run(Task("TutorialClickButtonTask", R"("targetPath": "Canvas/Menu/Play", "putCloneToTutorialPanelInstead": true,
                                          "clickToComplete": false)"));
    ASSERT_TRUE(Running());
    EXPECT_EQ(play->transform()->parent(), menu->transform()) << "the real button stays where it is";
    ASSERT_NE(Panel(), nullptr);
    // The lifted object sits at child index 1 of the overlay, the same place the real button takes
    // when it is the one lifted.
    Transform* lifted = Panel()->transform()->GetChild(1);
    EXPECT_NE(lifted->gameObject()->GetComponent<Button>(), nullptr);
    // Play is still at this position in the menu, but the copy lies above the mask at the same
    // spot and takes the tap.
    Tap({240, 300});
    EXPECT_FALSE(Running()) << "the lifted copy's click completes the task";
    UiFrameFixture::Step();
    EXPECT_EQ(menu->transform()->childCount(), 3);
}

// A task that cannot set itself up must not leave the player behind a step that never ends. Each
// row breaks one precondition, expects its exact message, and expects the step to complete at
// once.
TEST_F(TutorialTasksTest, InitFailuresAreLoggedAndSkipTheStep) {
    struct Case {
        std::string task;
        const char* error;
    };
    // The distance rows fail on the unit: 0.5 is too small as a number of pixels, and 100 is too
    // large as a share of the screen's width. The last four rows follow the event task's checks in
    // order: path, component name, registered type, then the component on the object. The bare
    // name Beacon is not registered, while Tests.Beacon is but is not found on the canvas.
    const std::vector<Case> cases = {
        {Task("TutorialHighlightTask", R"("targetPath": "")"),
         "Only:TutorialHighlightTask:Init - Target object not set, targetPath="},
        {Task("TutorialHighlightTask", R"("targetPath": "Canvas/Menu/Nothing")"),
         "Only:TutorialHighlightTask:Init - Target transform not found, targetPath=Canvas/Menu/Nothing"},
        {Task("TutorialClickButtonTask", R"("targetPath": "Canvas/Menu")"),
         "Only:TutorialClickButtonTask:Init - Target Button not found, targetPath=Canvas/Menu"},
        {Task("TutorialAnimateTask", R"("targetPath": "Validators")"),
         "Only:TutorialAnimateTask:Init - Target object is not an UI, targetPath=Validators"},
        {Task("TutorialActivateTask", R"("targetPath": "")"),
         "Only:TutorialActivateTask:Init - Target object not set, targetPath="},
        {Task("TutorialWaitForActiveTask", R"("targetPath": "Nowhere")"),
         "Only:TutorialWaitForActiveTask:Init - Target transform not found, targetPath=Nowhere"},
        {Task("TutorialDragTask", R"("dragDistance": 0.5)"),
         "Only:TutorialDragTask:Init - Drag distance is not yet probably, it should be larger than 1 when not "
         "scaling with screen width."},
        {Task("TutorialDragTask", R"("dragDistance": 100, "scaleDistanceWithScreenWidth": true)"),
         "Only:TutorialDragTask:Init - Drag distance is not yet probably, it should be less than 1 when scaling "
         "with screen width."},
        {Task("TutorialPinchTask", R"("pinchDistance": 0.5)"),
         "Only:TutorialPinchTask:Init - Pinch distance is not yet probably, it should be larger than 1 when not "
         "scaling with screen width."},
        {Task("TutorialInstantiateTask", ""), "Only:TutorialInstantiateTask:Init - Prefab not set"},
        {Task("TutorialShowTargetPanelTask", R"("targetPath": "Canvas/Menu")"),
         "Only:TutorialShowTargetPanelTask:Init - Target doesn't contain an Panel component, targetPath=Canvas/Menu"},
        {Task("TutorialShowTargetPanelTask", R"("targetPath": "Canvas/None")"),
         "Only:TutorialShowTargetPanelTask:Init - Can't find target Panel with targetPath=Canvas/None"},
        {Task("TutorialEventCompleteTask", ""), "Only:TutorialEventCompleteTask:Init - Target path not set"},
        {Task("TutorialEventCompleteTask", R"("targetPath": "Canvas")"),
         "Only:TutorialEventCompleteTask:Init - Target component not set"},
        {Task("TutorialEventCompleteTask", R"("targetPath": "Canvas", "targetComponentName": "Beacon")"),
         "Only:TutorialEventCompleteTask:Init - Target component type not found, targetComponentName=Beacon"},
        {Task("TutorialEventCompleteTask", R"("targetPath": "Canvas", "targetComponentName": "Tests.Beacon")"),
         "Only:TutorialEventCompleteTask:Init - Target component not found, targetComponentType=Tests.Beacon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ExpectErrorLog(c.error);
        TutorialManager::ResetForTests();
        settings().tutorials.clear();
        PlayerPrefs::DeleteKey("Tutorial1");
        // The messages and events of the row before are dropped, so both checks below see this row
        // alone.
        log().Clear();
        AnalyticsService::ClearSent();
        Run(c.task);
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.error));
        EXPECT_FALSE(Running()) << "the broken task completed its step at once";
        // A skipped step is reported like any other completed one.
        EXPECT_EQ(EventNames(), (std::vector<std::string>{"tutorial_start", "tutorial_step"}));
        UiFrameFixture::Step();
    }
}

TEST_F(TutorialTasksTest, TheEventTaskFindsEventsAndFieldsByName) {
    GameObject* g = Child("Bell", root);
    auto* bell = g->AddComponent<Beacon>();
    auto* far = Child("Far", root)->AddComponent<Beacon>();
    // Bell's field points at Far, so a task aimed at Bell can reach Far's event by naming the
    // field.
    bell->relay = far;
    struct Case {
        std::string fields;
        const char* warning; // null: subscribes
        Beacon* raised;
    };
    // Without a fieldName the event is looked up on the component itself; with one, on the object
    // the field refers to. The expected texts stop where the varying details begin, because
    // Contains matches a part of the message.
    const std::vector<Case> cases = {
        {R"("eventName": "rang")", nullptr, bell},
        {R"("fieldName": "relay", "eventName": "rang")", nullptr, far},
        {R"("eventName": "rung")", "Only:TutorialEventCompleteTask:Init - Action not found, targetC=", nullptr},
        {R"("fieldName": "nope", "eventName": "rang")",
         "Only:TutorialEventCompleteTask:Init - Target field not found", nullptr},
        {R"("fieldName": "relay", "eventName": "rung")",
         "Only:TutorialEventCompleteTask:Init - Event not found, targetC=", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TutorialManager::ResetForTests();
        settings().tutorials.clear();
        PlayerPrefs::DeleteKey("Tutorial1");
        log().Clear();
        Run(Task("TutorialEventCompleteTask",
                 R"("targetPath": "Canvas/Bell", "targetComponentName": "Tests.Beacon", )" + c.fields));
        // A name that cannot be resolved is logged as a warning, unlike the errors for a bad path
        // or type, so no expected error is announced. The step is skipped here as well.
        if (c.warning) {
            EXPECT_TRUE(log().Contains(LogLevel::Warning, c.warning));
            EXPECT_FALSE(Running());
            continue;
        }
        ASSERT_TRUE(Running());
        bell->rang.Raise();
        far->rang.Raise();
        EXPECT_FALSE(Running());
        bell->rang.Raise(); // a task destroyed with its step is no longer called
        UiFrameFixture::Step();
    }
}

TEST_F(TutorialTasksTest, ActivateAndWaitForActive) {
    // Starts switched off, so finding it on later shows that the activate task did it.
    GameObject* door = Child("Door", root, false);
    // Switches the door on and completes at its start; the next step waits until it is off.
    Run(Task("TutorialActivateTask", R"("targetPath": "Canvas/Door", "setPrevActivationOnComplete": true)"),
        "," + StepJson(20, "Wait", Task("TutorialWaitForActiveTask", R"("targetPath": "Canvas/Door", "isActive": false)",
                                    200)),
        20);
    EXPECT_TRUE(door->activeSelf()) << "the activate task ends with the door as it set it";
    UiFrameFixture::Step();
    ASSERT_TRUE(Running());
    // Covers at least two of the 0.2-second checks. The door is on and the task waits for it to be
    // off, so nothing may complete yet.
    Wait(0.5f);
    EXPECT_TRUE(Running());
    door->SetActive(false);
    // Just over one check interval, so a check falls within it whatever the phase of the timer.
    Wait(0.25f);
    EXPECT_FALSE(Running()) << "seen at the next 0.2 s check";
}

// Two ways of moving on are covered. With taps, each text must have stood for half a second before
// a tap counts; with a time-out, the texts share the time evenly. An empty list has nothing to
// show and must not hold up the tutorial.
TEST_F(TutorialTasksTest, TheDialogueAdvancesOnTapsAndByTime) {
    std::vector<std::string> shown;
    // Records each text as it is shown, so the order and any repeated line can be checked at the
    // end.
    EventToken token = TutorialDialogueTask::dialogueShown.Subscribe([&](const std::string& t) { shown.push_back(t); });
    Run(Task("TutorialDialogueTask", R"("minEnabledSeconds": 0.5, "_dialogueList": [
        {"text": "One", "animNameToPlay": "CharacterTalk"}, {"text": "Two", "animNameToPlay": "Missing"},
        {"text": "Three", "animNameToPlay": "CharacterTalk"}])"));
    UI::TutorialPanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(panel->_characterGO->activeSelf());
    EXPECT_EQ(panel->_characterText->text, "One");
    EXPECT_TRUE(panel->_characterAnim->IsPlaying("CharacterTalk"));
    Tap({240, 600});
    EXPECT_EQ(panel->_characterText->text, "One") << "a tap within half a second of the start waits";
    // The first tap was too early and was dropped, not saved for later: the text changes at the
    // next tap, not when the half second is over.
    Wait(0.5f);
    Tap({240, 600});
    EXPECT_EQ(panel->_characterText->text, "Two");
    EXPECT_TRUE(panel->_characterAnim->IsPlaying("CharacterIdle")) << "an unknown clip plays the default one";
    Tap({240, 600});
    EXPECT_EQ(panel->_characterText->text, "Two") << "taps less than half a second apart advance once";
    Wait(0.5f);
    Tap({240, 600});
    EXPECT_EQ(panel->_characterText->text, "Three");
    Wait(0.5f);
    Tap({240, 600});
    EXPECT_FALSE(Running());
    EXPECT_EQ(shown, (std::vector<std::string>{"One", "Two", "Three"}));

    // Paced by time: three texts in nine seconds.
    settings().tutorials.clear();
    PlayerPrefs::DeleteKey("Tutorial1");
    shown.clear();
    Run(Task("TutorialDialogueTask", R"("timeoutSeconds": 9, "_dialogueList": [
        {"text": "A"}, {"text": "B"}, {"text": "C"}])"));
    // Nine seconds over three texts give three seconds each. At 2.9 seconds the first is still up,
    // at 3.1 the second has come, at 6.1 the third, and after 9.1 the task has timed out and
    // completed.
    Wait(2.9f);
    EXPECT_EQ(shown.size(), 1u);
    Wait(0.2f);
    EXPECT_EQ(shown.size(), 2u);
    Wait(3);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(Running());
    Wait(3);
    EXPECT_FALSE(Running());

    settings().tutorials.clear();
    PlayerPrefs::DeleteKey("Tutorial1");
    Run(Task("TutorialDialogueTask", ""));
    EXPECT_FALSE(Running()) << "an empty dialogue completes at its start";
}

TEST_F(TutorialTasksTest, DragsMeasureAlongTheirDirection) {
    struct Case {
        const char* fields;
        std::vector<Vector2> path; // press at the first point, move through, release at the last
        bool completes;
    };
    // By default the drag counts toward the upper left: moving 80 left and 80 up gives about 113
    // pixels, over the 100 needed, and the opposite way gives none. Exactly 100 sideways is enough
    // once the direction is free. The row that goes out about 198 pixels and comes back ends at
    // its start, and without accumulating the far point does not count. Scaled to the width the
    // limit is 120, so 118 fails and 121 passes.
    const std::vector<Case> cases = {
        {R"("dragDistance": 100)", {{300, 300}, {260, 340}, {220, 380}}, true},    // up and to the left
        {R"("dragDistance": 100)", {{300, 300}, {340, 260}, {380, 220}}, false},   // the other way
        {R"("dragDistance": 100, "inverseDirection": true)", {{300, 300}, {380, 220}}, true},
        {R"("dragDistance": 100, "constraintDirection": false)", {{300, 300}, {400, 300}}, true},
        {R"("dragDistance": 100, "accumulateDistance": false)", {{300, 300}, {160, 440}, {300, 300}}, false},
        {R"("dragDistance": 0.25, "scaleDistanceWithScreenWidth": true, "constraintDirection": false)",
         {{100, 300}, {218, 300}}, false}, // 0.25 of 480 pixels is 120
        {R"("dragDistance": 0.25, "scaleDistanceWithScreenWidth": true, "constraintDirection": false)",
         {{100, 300}, {221, 300}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        TutorialManager::ResetForTests();
        settings().tutorials.clear();
        PlayerPrefs::DeleteKey("Tutorial1");
        // With clickToComplete off, the release at the end of a drag cannot complete the task as a
        // click on the mask, so the result comes from the distance alone.
        Run(Task("TutorialDragTask", std::string(c.fields) + R"(, "clickToComplete": false)"));
        ASSERT_TRUE(Running());
        EXPECT_TRUE(Panel()->_handAnimation->IsPlaying("HandDrag"));
        Press(c.path.front());
        // One move per frame, starting after the pressed point, so the task sees each position in
        // turn. Injecting all of them before one frame would hide the way out and back.
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            Input::InjectPointerMove(c.path[i]);
            UiFrameFixture::Step();
        }
        Release(c.path.back());
        EXPECT_EQ(!Running(), c.completes);
        // A drag that fell short leaves the tutorial current, and it has to end before the next
        // row starts its own.
        if (Running()) TutorialManager::AbortCurrentTutorial();
        UiFrameFixture::Step();
    }
}

// The pointer is down before the task exists, so the task never sees a press. Its starting point
// has to be the first position it reads, 400, 400; measured from the corner 0, 0, the first move
// to 420, 400 would already count as 580 pixels.
TEST_F(TutorialTasksTest, ADragWhosePointerWasAlreadyDownMeasuresFromWhereItIsSeen) {
    Press({400, 400}); // held before the tutorial starts
    Run(Task("TutorialDragTask", R"("dragDistance": 100, "constraintDirection": false, "clickToComplete": false)"));
    Input::InjectPointerMove({420, 400});
    UiFrameFixture::Step();
    EXPECT_TRUE(Running()) << "20 pixels from where the task first saw the pointer, not from the corner";
    // Now 120 pixels from where the pointer was first seen, past the 100 required.
    Input::InjectPointerMove({520, 400});
    UiFrameFixture::Step();
    EXPECT_FALSE(Running());
    Release({520, 400});
}

TEST_F(TutorialTasksTest, PinchesCountTheFingersChange) {
    struct Case {
        const char* fields;
        float from, to; // the fingers' distance at the second touch and after the move
        bool completes;
    };
    // The distance must change by 100. With action 2, closing from 200 to 90 is 110 and passes,
    // while closing to 110 is 90 and fails. Action 1 completes on closing; action 0 ignores the
    // same closing and completes on spreading.
    const std::vector<Case> cases = {
        {R"("checkPinchAction": 2, "accumulateDistance": false)", 200, 90, true},
        {R"("checkPinchAction": 2, "accumulateDistance": false)", 200, 110, false},
        {R"("checkPinchAction": 1, "accumulateDistance": false)", 200, 80, true},  // closed by 120
        {R"("checkPinchAction": 0, "accumulateDistance": false)", 200, 80, false},
        {R"("checkPinchAction": 0, "accumulateDistance": false)", 200, 320, true}, // spread by 120
    };
    // Places both fingers at equal distances from x 240, so 200 puts them at 140 and 340 and their
    // midpoint never moves. It steps no frame itself: both touches must be injected before the one
    // in which the task reads them.
    auto fingers = [](float distance, TouchPhase phase0, TouchPhase phase1) {
        Input::InjectTouch(0, phase0, {240 - distance / 2, 400});
        Input::InjectTouch(1, phase1, {240 + distance / 2, 400});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fields << " " << c.to);
        TutorialManager::ResetForTests();
        settings().tutorials.clear();
        PlayerPrefs::DeleteKey("Tutorial1");
        Run(Task("TutorialPinchTask", std::string(c.fields) + R"(, "pinchDistance": 100, "clickToComplete": false)"));
        fingers(c.from, TouchPhase::Began, TouchPhase::Began);
        UiFrameFixture::Step();
        fingers(c.to, TouchPhase::Moved, TouchPhase::Moved);
        UiFrameFixture::Step();
        EXPECT_EQ(!Running(), c.completes);
        // Lifts the fingers whatever the result, so the next row begins with two new touches.
        fingers(c.to, TouchPhase::Ended, TouchPhase::Ended);
        UiFrameFixture::Step();
        if (Running()) TutorialManager::AbortCurrentTutorial();
        UiFrameFixture::Step();
    }

    // Accumulating: fingers held still add nothing, however long.
    settings().tutorials.clear();
    PlayerPrefs::DeleteKey("Tutorial1");
    Run(Task("TutorialPinchTask", R"("checkPinchAction": 1, "pinchDistance": 100, "clickToComplete": false)"));
    fingers(200, TouchPhase::Began, TouchPhase::Began);
    UiFrameFixture::Step();
    fingers(160, TouchPhase::Moved, TouchPhase::Moved);
    UiFrameFixture::Step();
    // Adding the 40 pixels again in each frame would pass 100 by the second of these frames. Sixty
    // of them show that only a change of the distance counts.
    for (int i = 0; i < 60; ++i) {
        fingers(160, TouchPhase::Stationary, TouchPhase::Stationary);
        UiFrameFixture::Step();
    }
    EXPECT_TRUE(Running()) << "40 pixels closer, held";
    fingers(90, TouchPhase::Moved, TouchPhase::Moved);
    UiFrameFixture::Step();
    EXPECT_FALSE(Running()) << "110 pixels closer in all";
    fingers(90, TouchPhase::Ended, TouchPhase::Ended);
    UiFrameFixture::Step();
}

// What counts is the point between the fingers: it starts at x 150, moves to 200, which is 50
// pixels, and then to 260, which is 110 in all and over the 100 required. The fingers stay 100
// apart throughout, so there is no pinch in it.
TEST_F(TutorialTasksTest, ATwoFingerDragMovesTheMidpoint) {
    Run(Task("TutorialDragDoubleTask", R"("dragDistance": 100, "constraintDirection": false, "clickToComplete": false)"));
    EXPECT_TRUE(Panel()->_handAnimation->IsPlaying("HandDragDouble"));
    Input::InjectTouch(0, TouchPhase::Began, {100, 300});
    Input::InjectTouch(1, TouchPhase::Began, {200, 300});
    UiFrameFixture::Step();
    Input::InjectTouch(0, TouchPhase::Moved, {150, 300});
    Input::InjectTouch(1, TouchPhase::Moved, {250, 300});
    UiFrameFixture::Step();
    EXPECT_TRUE(Running());
    Input::InjectTouch(0, TouchPhase::Moved, {210, 300});
    Input::InjectTouch(1, TouchPhase::Moved, {310, 300});
    UiFrameFixture::Step();
    EXPECT_FALSE(Running()) << "the midpoint moved 110 pixels";
    Input::InjectTouch(0, TouchPhase::Ended, {210, 300});
    Input::InjectTouch(1, TouchPhase::Ended, {310, 300});
    UiFrameFixture::Step();
}

// Goes through the timing fields that the task kinds share, one run after another: the least time
// a task stays, the delay before clicks count, the state that skips it and its time-out.
TEST_F(TutorialTasksTest, TimingRulesOfTheBase) {
    // minEnabledSeconds: a click on the mask at 0.5 s hides the panel at once and completes at 2 s.
    Run(Task("TutorialShowPanelTask", R"("minEnabledSeconds": 2)"));
    Wait(0.5f);
    Tap({240, 600});
    EXPECT_FALSE(Panel()->isShown()) << "hidden at once";
    EXPECT_TRUE(Running());
    // A second click during the wait must not complete the task early or a second time.
    Tap({240, 600});
    // About 1.8 seconds after the start, still short of the minimum; the next wait crosses two
    // seconds.
    Wait(1.3f);
    EXPECT_TRUE(Running());
    Wait(0.2f);
    EXPECT_FALSE(Running()) << "completed once, two seconds after its start";
    UiFrameFixture::Step();

    // timeBeforeClickable at time scale 0: the mask takes clicks after 1.5 s of real time.
    settings().tutorials.clear();
    PlayerPrefs::DeleteKey("Tutorial1");
    // With scaled time standing still, only a delay counted in real time can run out. The taps at
    // the start and after 1.0 second are ignored, and the one after 1.6 seconds is accepted.
    Time::SetTimeScale(0);
    Run(Task("TutorialShowPanelTask", R"("timeBeforeClickable": 1.5)"));
    Tap({240, 600});
    Wait(1.0f);
    Tap({240, 600});
    EXPECT_TRUE(Running()) << "not yet clickable";
    Wait(0.6f);
    Tap({240, 600});
    EXPECT_FALSE(Running());
    // Put back before the later parts, which would otherwise run with scaled time stopped.
    Time::SetTimeScale(1);
    UiFrameFixture::Step();

    // skipState: completes right after its start in that state.
    settings().tutorials.clear();
    PlayerPrefs::DeleteKey("Tutorial1");
    StateManager::Set(State::Menu);
    // The task waits for a manual trigger that never comes, so the skip state is what completes
    // it.
    Run(Task("TutorialTask", R"("completeTrigger": 1, "skipState": 5)"));
    EXPECT_FALSE(Running());
    UiFrameFixture::Step();

    // A time-out completes the task (not the tutorial, without completeTutorialIfTimeout).
    settings().tutorials.clear();
    PlayerPrefs::DeleteKey("Tutorial1");
    Run(Task("TutorialTask", R"("completeTrigger": 1, "timeoutSeconds": 1)") + "," +
        Task("TutorialTask", R"("completeTrigger": 1)", 101));
    Wait(1.1f);
    ASSERT_TRUE(Running());
    // Read while the step is still current. The call below ends the tutorial, and the step belongs
    // to its instance.
    auto& tasks = TutorialManager::currentTutorial()->currentStep->tasks;
    EXPECT_TRUE(tasks[0]->isCompleted);
    EXPECT_FALSE(tasks[1]->isCompleted) << "the step waits for its other task";
    TutorialManager::CompleteManualSteps();
    EXPECT_FALSE(Running());
    UiFrameFixture::Step();
}

// If the second task also heard the release that ended the first step, one tap would run through
// both. The tutorial must still be on the second step after the first tap, and end with the next.
TEST_F(TutorialTasksTest, AnOnClickTaskHearsOnlyReleasesAfterItsStepTookOver) {
    // The first step ends on a release; the second's OnClick task must not take that same release.
    Run(Task("TutorialTask", R"("completeTrigger": 3)"),
        "," + StepJson(20, "Second", Task("TutorialTask", R"("completeTrigger": 3)", 200)), 20);
    Tap({10, 10});
    UiFrameFixture::Step();
    ASSERT_TRUE(Running());
    ASSERT_TRUE(TutorialManager::currentTutorial()->currentStep.Get());
    EXPECT_EQ(TutorialManager::currentTutorial()->currentStep->gameObject()->name, "Second");
    Tap({470, 790});
    EXPECT_FALSE(Running()) << "a release anywhere, in a later frame";
}

// Completing one of two tasks leaves the step open, and Complete then closes it over the
// unfinished one. The second Complete and the late task must both do nothing, or the step would be
// reported more than once.
TEST_F(TutorialTasksTest, AStepCompletesOnce) {
    Run(Task("TutorialTask", R"("completeTrigger": 1)") + "," + Task("TutorialTask", R"("completeTrigger": 1)", 101));
    TutorialStep* step = TutorialManager::currentTutorial()->currentStep.Get();
    // Held in a Ref of its own, so the late call does not have to go through the step's list after
    // the step has completed.
    Ref<TutorialTask> second = step->tasks[1];
    step->tasks[0]->DoComplete();
    step->Complete();
    step->Complete();
    second->DoComplete(); // late: its step already completed
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"tutorial_start", "tutorial_step"}));
}

// The button's listeners are taken off for the length of the step. The first tap completes the
// task without being counted, and the second, after the step has gone, reaches Play's own listener
// again.
TEST_F(TutorialTasksTest, OverridingTheClickRunsTheTutorialsActionInstead) {
    Run(Task("TutorialOverrideClickButtonTask", R"("targetPath": "Canvas/Menu/Play", "clickToComplete": false)"));
    Tap({240, 300});
    EXPECT_EQ(clicks, 0) << "the button's own listeners are set aside";
    EXPECT_FALSE(Running());
    UiFrameFixture::Step();
    Tap({240, 300});
    EXPECT_EQ(clicks, 1) << "and given back";
}

TEST_F(TutorialTasksTest, ANonInteractableButtonAddsNoListener) {
    // Whether the button can be pressed is read when the task starts. Switching it back on
    // afterwards does not add the listener, so the later tap on it completes nothing.
    play->interactable = false;
    Run(Task("TutorialClickButtonTask", R"("targetPath": "Canvas/Menu/Play")"));
    play->interactable = true;
    Tap({240, 300});
    EXPECT_TRUE(Running()) << "its click does not complete the task";
    // Away from the buttons, so the mask takes the tap. clickToComplete is not given in this
    // task's fields, which leaves its default in force.
    Tap({40, 700});
    EXPECT_FALSE(Running()) << "the mask click does, with clickToComplete";
}

TEST_F(TutorialTasksTest, InstantiateAndShowATargetPanel) {
    WriteResource("Things/Marker.json", R"({"root": {"id": 1, "name": "Marker"}})");
    // Inactive at first, so the show task has something to switch on, and its hideOnComplete
    // something to switch off.
    Child("Shelf", root, false)->AddComponent<UI::Panel>();
    Run(Task("TutorialInstantiateTask", R"("prefab": {"asset": "Things/Marker"}, "parentPath": "Canvas",
             "localPosition": [5, 6, 0], "destroyOnComplete": true, "completeTrigger": 1)") +
        "," + Task("TutorialShowTargetPanelTask", R"("targetPath": "Canvas/Shelf", "hideOnComplete": true,
             "completeTrigger": 1)", 101));
    // The step lists its tasks by their base type, in the order of the JSON. The cast reaches the
    // instantiate task's own objectGO.
    auto* maker = dynamic_cast<TutorialInstantiateTask*>(
        TutorialManager::currentTutorial()->currentStep->tasks[0].Get());
    ASSERT_NE(maker, nullptr);
    GameObject* made = maker->objectGO.Get();
    ASSERT_NE(made, nullptr);
    // The Ref can be asked after the object is destroyed, where the raw pointer would dangle.
    Ref<GameObject> madeRef = made;
    EXPECT_EQ(made->transform()->parent(), root->transform());
    EXPECT_EQ(made->transform()->localPosition(), (Vector3{5, 6, 0}));
    EXPECT_TRUE(GameObject::Find("Canvas/Shelf")->activeSelf());
    // Both tasks wait for the manual trigger, and this one call completes them together.
    TutorialManager::CompleteManualSteps();
    UiFrameFixture::Step();
    EXPECT_FALSE(madeRef.Get()) << "destroyed with the step";
    EXPECT_FALSE(root->transform()->Find("Shelf")->gameObject()->activeSelf());
}

// Plays one tutorial with a step for each kind of task, giving each the input it waits for and
// checking the step's name first. The names here must match the asset's, in the same order, so a
// step added to the asset needs its input and a new event count here.
TEST_F(TutorialTasksTest, ATutorialOfEveryTaskKindRunsToItsEnd) {
    std::ifstream in(std::filesystem::path(QUILLRUN_TESTS_DIR) / "assets" / "tutorial" / "EveryTaskTutorial.json");
    std::stringstream text;
    text << in.rdbuf();
    // Copied from the test assets into the resource folder, because the template is loaded by its
    // resource path.
    WriteResource("Tutorials/EveryTask.json", text.str());
    WriteResource("Things/Marker.json", R"({"root": {"id": 1, "name": "Marker"}})");
    GameObject* door = Child("Door", root, false);
    auto* bell = Child("Bell", root)->AddComponent<Beacon>();
    Child("Shelf", root, false)->AddComponent<UI::Panel>();
    Add(1, Resources::Load<GameObject>("Tutorials/EveryTask"));
    TutorialManager::StartTutorial(1);
    // Two frames: the first step switches the door on and completes at its start, and the second
    // frame brings ShowPanel.
    UiFrameFixture::Step(2);
    auto at = [&] { return TutorialManager::currentTutorial()->currentStep->gameObject()->name; };
    // Takes both finger positions and steps a frame itself, so each call is one whole phase of the
    // gesture.
    auto fingers = [this](Vector2 a, Vector2 b, TouchPhase phase) {
        Input::InjectTouch(0, phase, a);
        Input::InjectTouch(1, phase, b);
        UiFrameFixture::Step();
    };
    EXPECT_TRUE(door->activeSelf());
    // These five steps end with a tap on the mask. The point lies far from the buttons in the
    // column at x 240, so the same tap serves them all.
    for (const char* maskStep : {"ShowPanel", "AnimateHand", "Dialogue", "Highlight", "Animate"}) {
        ASSERT_EQ(at(), maskStep);
        Tap({40, 760});
        UiFrameFixture::Step();
    }
    ASSERT_EQ(at(), "Click");
    Tap({240, 300});
    EXPECT_EQ(clicks, 1);
    UiFrameFixture::Step();
    ASSERT_EQ(at(), "Override");
    Tap({240, 300});
    EXPECT_EQ(clicks, 1) << "the override runs instead";
    UiFrameFixture::Step();
    ASSERT_EQ(at(), "Drag");
    Press({100, 500});
    // A drag of 150 pixels to the right.
    Input::InjectPointerMove({250, 500});
    UiFrameFixture::Step();
    Release({250, 500});
    UiFrameFixture::Step();
    ASSERT_EQ(at(), "DragDouble");
    fingers({100, 500}, {200, 500}, TouchPhase::Began);
    // Both fingers move 120 pixels together, and so does their midpoint.
    fingers({220, 500}, {320, 500}, TouchPhase::Moved);
    fingers({220, 500}, {320, 500}, TouchPhase::Ended);
    UiFrameFixture::Step();
    ASSERT_EQ(at(), "Pinch");
    fingers({100, 500}, {300, 500}, TouchPhase::Began);
    // The fingers close from 200 pixels apart to 80.
    fingers({160, 500}, {240, 500}, TouchPhase::Moved);
    fingers({160, 500}, {240, 500}, TouchPhase::Ended);
    UiFrameFixture::Step();
    ASSERT_EQ(at(), "Event");
    bell->rang.Raise();
    UiFrameFixture::Step();
    ASSERT_EQ(at(), "MakeAndShow");
    EXPECT_TRUE(GameObject::Find("Canvas/Shelf")->activeSelf());
    TutorialManager::CompleteManualSteps();
    UiFrameFixture::Step();
    ASSERT_EQ(at(), "WaitForActive");
    // The door has been on since the first step; switching it off is what the last step waits for,
    // and 0.3 seconds cover one 0.2-second check.
    door->SetActive(false);
    Wait(0.3f);
    EXPECT_FALSE(Running());
    EXPECT_TRUE(Completed(1));
    // The completion event is not among them: it is sent a second after the end, and only a
    // fraction of that has passed.
    EXPECT_EQ(EventNames().size(), 15u) << "start and fourteen steps";
    UiFrameFixture::Step();
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(play->transform()->parent(), menu->transform());
}

} // namespace
} // namespace tutorialtest

// Tests.Beacon is the name that targetComponentName must use, and ENGINE_EVENT makes rang
// available by name. Without this line the event task could find neither the type nor the event.
ENGINE_REGISTER_TYPE(tutorialtest::Beacon, "Tests.Beacon", engine::Script, ENGINE_EVENT(rang))
