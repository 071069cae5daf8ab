#pragma once
// The task kinds beyond the overlay bases: switching an object, waiting for a button
// click (or taking the click over), a dialogue with the character, one- and
// two-finger drags, a pinch, a named event of a game component, making an object,
// showing a game panel and waiting for an object's activity.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/math/Vector2.h"
#include "ui/Panel.h"
#include "ui/tutorial/TutorialOverlayTasks.h"

namespace Tolvane {

class TutorialActivateTask : public TutorialTask {
public:
    std::string targetPath;
    bool isActivate = true;
    bool checkOnUpdate = false;
    bool setPrevActivationOnComplete = false;
    engine::Ref<engine::GameObject> targetGO;
    bool _prevActivation = false;

    bool Init() override;
    bool DoStart() override;
    void Reset() override;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void DoUpdate() override;

private:
    // Whether the start remembered the activation (a reset before it has nothing to restore).
    bool _prevKnown = false;
};

class TutorialClickButtonTask : public TutorialHighlightTask {
public:
    engine::Ref<engine::Button> _targetButton;
    bool _isHandAnimationPlaying = false;

    bool Init() override;

protected:
    void RepositionHand() override;
    void SetupTarget() override;
    void ResetTarget() override;
    // The button whose click completes the task: the copy's when it is lifted instead.
    engine::Button* watchedButton() const;

private:
    engine::EventToken click_;
};

class TutorialOverrideClickButtonTask : public TutorialClickButtonTask {
public:
    // What a click on the highlighted button does while the task runs.
    engine::CallList onButtonClickOverride;
    engine::CallList _backupButtonClickEvent;

    void VisitFields(engine::FieldVisitor& v) {
        TutorialClickButtonTask::VisitFields(v);
        v.Field("onButtonClickOverride", onButtonClickOverride);
    }

protected:
    void SetupTarget() override;
    void ResetTarget() override;

private:
    engine::Event<> backupListeners_;
    bool overridden_ = false;
};

struct Dialogue {
    std::string text;
    std::string animNameToPlay;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("text", text);
        v.Field("animNameToPlay", animNameToPlay);
    }
};

class TutorialDialogueTask : public TutorialTask {
public:
    // Every dialogue task raises it with the shown text's term.
    static inline engine::Event<const std::string&> dialogueShown;

    std::vector<Dialogue> _dialogueList;
    bool doNotHidePanelOnComplete = false;
    float _autoCloseDelay = 0.0f;
    engine::Ref<UI::TutorialPanel> _tutorialPanel;
    float _lastClickTime = 0.0f;
    int _textIndex = -1;

    bool Init() override;
    bool DoStart() override;
    void DoComplete() override;
    void Reset() override;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void DoUpdate() override;

private:
    void ShowNextText();
    engine::Routine AutoClose();
    engine::RoutineHandle _autoCloseIEnumerator;
};

struct TutorialDialogueEvent {
    std::string _triggerText;
    engine::CallList _action;
    bool Compare(const std::string& text) const { return text == _triggerText; }
    void Invoke() const {
        if (!_action.empty()) _action.Invoke();
    }
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_triggerText", _triggerText);
        v.Field("_action", _action);
    }
};

class TutorialDialogueEventHandler : public engine::Script {
public:
    std::vector<TutorialDialogueEvent> tutorialDialogueEventList;
    void VisitFields(engine::FieldVisitor& v) { v.Field("tutorialDialogueEventList", tutorialDialogueEventList); }

protected:
    void Awake() override;
};

class TutorialDragTask : public TutorialHighlightTask {
public:
    bool constraintDirection = true;
    float dragDirectionAngle = 135.0f;
    bool inverseDirection = false;
    float dragDistance = 100.0f;
    bool scaleDistanceWithScreenWidth = false;
    bool accumulateDistance = true;
    engine::Vector2 _dragDirection;
    float _dragThreshold = 0.0f;
    engine::Vector2 _dragStartPosition;
    float _accumulatedDistance = 0.0f;

    bool Init() override;
    void SetupTutorialPanel() override;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void DoUpdate() override;
    // The distance a movement covers along the wanted direction (or its length).
    float Covered(engine::Vector2 delta) const;
    // Whether the task has a start position yet (a press it saw, or a held pointer).
    bool _hasStart = false;
};

class TutorialDragDoubleTask : public TutorialDragTask {
public:
    bool DoStart() override;
    void SetupTutorialPanel() override;

protected:
    void DoUpdate() override;
};

class TutorialEventCompleteTask : public TutorialTask {
public:
    std::string targetPath;
    std::string targetComponentName;
    std::string fieldName;
    std::string eventName;

    bool Init() override;
    void VisitFields(engine::FieldVisitor& v);

private:
    engine::EventToken subscription_;
};

class TutorialInstantiateTask : public TutorialTask {
public:
    engine::Ref<engine::GameObject> prefab;
    std::string parentPath;
    engine::Vector3 localPosition;
    engine::Vector3 localRotation;
    bool destroyOnComplete = false;
    engine::Ref<engine::GameObject> objectGO;

    bool Init() override;
    bool DoStart() override;
    void Reset() override;
    void DoInstantiate();
    void VisitFields(engine::FieldVisitor& v);
};

enum class PinchAction : std::int32_t { PinchIn = 0, PinchOut = 1, Both = 2 };
ENGINE_ENUM(PinchAction, "Tolvane.PinchAction", PinchIn, PinchOut, Both)

class TutorialPinchTask : public TutorialShowPanelTask {
public:
    PinchAction checkPinchAction = PinchAction::Both;
    float pinchDistance = 100.0f;
    bool scaleDistanceWithScreenWidth = false;
    bool accumulateDistance = true;
    float _pinchThreshold = 0.0f;
    float _pinchStartDistance = 0.0f;
    float _accumulatedDelta = 0.0f;

    bool Init() override;
    bool DoStart() override;
    void SetupTutorialPanel() override;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void DoUpdate() override;

private:
    // The fingers' distance in the frame before, for the accumulated change.
    float _lastDistance = 0.0f;
};

class TutorialShowTargetPanelTask : public TutorialTask {
public:
    std::string targetPath;
    engine::Ref<UI::Panel> targetPanel;
    bool hideOnComplete = false;

    bool Init() override;
    bool DoStart() override;
    void Reset() override;
    void VisitFields(engine::FieldVisitor& v);
};

class TutorialWaitForActiveTask : public TutorialTask {
public:
    std::string targetPath;
    bool isActive = true;
    engine::Ref<engine::GameObject> targetGO;

    bool Init() override;
    bool DoStart() override;
    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Routine Watch();
};

} // namespace Tolvane
