#pragma once
// The task kinds that speak through the overlay panel. TutorialShowPanelTask shows the
// panel with hand, text and mask (a click on the mask can complete it);
// TutorialAnimateHandTask adds a hand clip; TutorialHighlightTask lifts a target out of
// the game's UI above the mask, so only it can be touched, points at it and keeps other
// buttons off until it is reset; TutorialAnimateTask plays a clip on the highlighted
// target.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/gui/Button.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/motion/Animation.h"
#include "engine/motion/AnimationClip.h"
#include "engine/render/TextAnchor.h"
#include "ui/tutorial/TutorialPanel.h"
#include "ui/tutorial/TutorialTask.h"

namespace Tolvane {

class TutorialShowPanelTask : public TutorialTask {
public:
    bool showHand = true;
    engine::Vector3 handLocalPosition{0, 0, 0};
    engine::Vector3 handLocalRotation{0, 0, 0};
    engine::Vector3 handLocalScale{1, 1, 1};
    engine::Vector3 textLocalPosition{0, 0, 0};
    engine::Vector3 textLocalRotation{0, 0, 0};
    engine::Vector2 textSize{200, 100};
    std::string text;
    engine::Color textColor = engine::Color::black();
    int fontSize = 60;
    engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft;
    bool showBackgroundMask = true;
    int alpha = UI::TutorialPanel::DEFAULT_MASK_ALPHA;
    bool clickToComplete = true;
    float timeBeforeClickable = 0.0f;
    bool doNotHidePanelOnComplete = false;
    engine::Ref<UI::TutorialPanel> tutorialPanel;

    bool showText() const { return !text.empty(); }

    bool Init() override;
    bool DoStart() override;
    void DoComplete() override;
    void Reset() override;
    virtual void SetupTutorialPanel();
    virtual void ResetBackgroundMask() {}
    void DestroyTutorialPanel();

    void VisitFields(engine::FieldVisitor& v);

protected:
    virtual void SetupBackgroundMask();
    void Update() override;

private:
    engine::Routine ClickableAfterDelay(engine::Ref<engine::Button> button);
    engine::EventToken maskClick_;
    // A mask click counts only when its press came after the task started, so the tap
    // that ended the step before does not also end this one with its release.
    int startFrame_ = -1;
    bool pressedSinceStart_ = false;
};

class TutorialAnimateHandTask : public TutorialShowPanelTask {
public:
    std::string handAnim = "HandClick";

    void SetupTutorialPanel() override;
    void VisitFields(engine::FieldVisitor& v) {
        TutorialShowPanelTask::VisitFields(v);
        v.Field("handAnim", handAnim);
    }
};

class TutorialHighlightTask : public TutorialShowPanelTask {
public:
    std::string targetPath;
    bool skipIfTargetInactive = false;
    bool cloneTarget = true;
    bool targetFollowCloneOnUpdate = false;
    bool targetCanCatchRaycast = true;
    bool putCloneToTutorialPanelInstead = false;
    bool handFollowTarget = true;
    bool textFollowTarget = true;
    bool handFollowOnUpdate = false;
    bool textFollowOnUpdate = false;
    std::vector<std::string> disableButtonPaths;
    bool doNotResetHighlightedObjectOnComplete = false;
    bool checkTarget = true;
    engine::Ref<engine::Transform> targetTF;
    std::vector<engine::Ref<engine::Button>> _disableButtons;
    engine::Ref<engine::Transform> _targetParentTF;
    int _targetSiblingIndex = 0;
    engine::Ref<engine::GameObject> _targetCloneGO;
    bool _cachedRaycastTarget = true;

    // The target lies on the layer named "UI".
    bool isTargetUI() const;

    bool Init() override;
    void Reset() override;
    void SetupTutorialPanel() override;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void DoUpdate() override;
    virtual void RepositionHand();
    void RepositionText();
    void RepositionTarget();
    virtual void SetupTarget();
    virtual void ResetTarget();
    // The object lifted above the mask: the copy with putCloneToTutorialPanelInstead.
    engine::GameObject* liftedObject() const;

private:
    engine::Vector3 FollowPosition(engine::RectTransform* holder, engine::Vector3 offset) const;
    bool lifted_ = false;
};

class TutorialAnimateTask : public TutorialHighlightTask {
public:
    engine::Ref<engine::AnimationClip> animationClip;
    std::string animationPath;
    engine::Ref<engine::Animation> _addedAnimation;

    bool Init() override;
    void SetupTutorialPanel() override;
    void Reset() override;

    void VisitFields(engine::FieldVisitor& v) {
        TutorialHighlightTask::VisitFields(v);
        v.Field("animationClip", animationClip);
        v.Field("animationPath", animationPath);
    }
};

} // namespace Tolvane
