/*
 * Runs the tutorial tasks that work through the shared overlay panel. Init resolves the panel and
 * the scene objects a task needs and returns false when a required one is missing. DoStart then
 * calls the virtual SetupTutorialPanel, where a derived task runs its base's set-up first and adds
 * its own part on top. While the task runs, DoUpdate can keep hand, text and lifted target in
 * place, and DoComplete and Reset take the panel down again. Scene objects are held as Refs and
 * checked again on use, since they can disappear while a task is running.
 */
#include "ui/tutorial/TutorialOverlayTasks.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/gui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/scene/GameObjectUtils.h"
#include "ui/motion/TweenOnEnable.h"

ENGINE_REGISTER_TYPE(Tolvane::TutorialShowPanelTask, "Tolvane.TutorialShowPanelTask", Tolvane::TutorialTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialAnimateHandTask, "Tolvane.TutorialAnimateHandTask",
                     Tolvane::TutorialShowPanelTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialHighlightTask, "Tolvane.TutorialHighlightTask", Tolvane::TutorialShowPanelTask)
ENGINE_REGISTER_TYPE(Tolvane::TutorialAnimateTask, "Tolvane.TutorialAnimateTask", Tolvane::TutorialHighlightTask)

namespace Tolvane {

using engine::GameObject;
using engine::Log;
using engine::Vector3;

// --- show panel -------------------------------------------------------------------

void TutorialShowPanelTask::VisitFields(engine::FieldVisitor& v) {
    // Base fields go first, so a visitor meets them in inheritance order, from TutorialTask down
    // to the most derived task.
    TutorialTask::VisitFields(v);
    v.Field("showHand", showHand);
    v.Field("handLocalPosition", handLocalPosition);
    v.Field("handLocalRotation", handLocalRotation);
    v.Field("handLocalScale", handLocalScale);
    v.Field("textLocalPosition", textLocalPosition);
    v.Field("textLocalRotation", textLocalRotation);
    v.Field("textSize", textSize);
    v.Field("text", text);
    v.Field("textColor", textColor);
    v.Field("fontSize", fontSize);
    v.Field("alignment", alignment);
    v.Field("showBackgroundMask", showBackgroundMask);
    v.Field("alpha", alpha);
    v.Field("clickToComplete", clickToComplete);
    v.Field("timeBeforeClickable", timeBeforeClickable);
    v.Field("doNotHidePanelOnComplete", doNotHidePanelOnComplete);
}

// Fetches the shared panel, which current() creates if there is none yet. False means no panel
// could be had, and tutorialPanel is then left as it was.
bool TutorialShowPanelTask::Init() {
    UI::TutorialPanel* panel = UI::TutorialPanel::current();
    if (!panel) {
        Log::Error("{0}:Init - Can't get TutorialPanel instance", LogPrefix());
        return false;
    }
    tutorialPanel = panel;
    // The argument is hideMask, hence the negation: a task that wants the mask leaves one that is
    // already on, so it does not blink off between two masked steps.
    panel->Reset(!showBackgroundMask);
    return true;
}

bool TutorialShowPanelTask::DoStart() {
    if (!TutorialTask::DoStart()) return false;
    // Recorded before the panel is set up, because Update compares every press with this frame.
    startFrame_ = engine::Time::frameCount();
    SetupTutorialPanel();
    return true;
}

void TutorialShowPanelTask::Update() {
    // A press in the starting frame itself is ignored: with a start in frame 100, a press in frame
    // 100 leaves the flag alone and one in frame 101 sets it. The flag then stays set, so the
    // click may arrive in a later frame than its press.
    if (engine::Input::PrimaryPointerDown() && engine::Time::frameCount() > startFrame_) pressedSinceStart_ = true;
    TutorialTask::Update();
}

void TutorialShowPanelTask::SetupTutorialPanel() {
    UI::TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    panel->Show();
    panel->ToggleHand(showHand);
    if (showHand) panel->SetHandTransform(handLocalPosition, handLocalRotation, handLocalScale);
    // SetTextTransform switches the text object on, so it is called for non-empty text only.
    // SetText below switches the object off when the text is empty.
    if (!text.empty()) panel->SetTextTransform(textLocalPosition, textLocalRotation, textSize);
    panel->SetText(text, textColor, fontSize, alignment);
    SetupBackgroundMask();
}

void TutorialShowPanelTask::SetupBackgroundMask() {
    UI::TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    panel->ToggleBackgroundMask(showBackgroundMask, alpha);
    engine::Button* button = panel->GetBackgroundButton();
    if (!clickToComplete || !button) return;
    // The handler holds a Ref instead of a plain pointer, so a click that arrives after the task
    // is gone finds null and does nothing.
    engine::Ref<TutorialShowPanelTask> self(this);
    maskClick_ = button->onClick.Subscribe([self] {
        if (TutorialShowPanelTask* t = self.Get(); t && t->pressedSinceStart_) t->DoComplete();
    });
    // The button belongs to the shared panel, so switching it off outlives this task unless it is
    // undone. ClickableAfterDelay does that when the time is up, and Reset does it when the task
    // ends sooner.
    if (timeBeforeClickable != 0) {
        button->interactable = false;
        StartRoutine(ClickableAfterDelay(engine::Ref<engine::Button>(button)));
    }
}

engine::Routine TutorialShowPanelTask::ClickableAfterDelay(engine::Ref<engine::Button> button) {
    // Real time keeps the wait running while game time is slowed or paused. The button is looked
    // up again afterwards, as the panel may have been destroyed in the meantime.
    co_await engine::WaitForSecondsRealtime(timeBeforeClickable);
    if (engine::Button* b = button.Get()) b->interactable = true;
}

void TutorialShowPanelTask::DoComplete() {
    // A late call on a finished task must not hide the panel of the step after it.
    if (isCompleted) return;
    TutorialTask::DoComplete();
    // With this flag the panel stays up as it is, so a following task can go on using it without a
    // gap.
    if (doNotHidePanelOnComplete) return;
    if (UI::TutorialPanel* panel = tutorialPanel.Get()) panel->Hide();
}

void TutorialShowPanelTask::Reset() {
    UI::TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    // Undoes SetupBackgroundMask under the same conditions. The subscription has to go because the
    // button is shared, and a later click on it would otherwise still reach this task.
    if (engine::Button* button = panel->GetBackgroundButton(); clickToComplete && button) {
        maskClick_.Release();
        if (timeBeforeClickable != 0) {
            // The pending delay is stopped before the button is switched back on here, so it
            // cannot act on the shared button during a later task.
            StopAllRoutines();
            button->interactable = true;
        }
    }
    ResetBackgroundMask();
    // A panel that is to stay visible keeps its hand, text and mask too, so both the clearing and
    // the hiding are skipped.
    if (!doNotHidePanelOnComplete) {
        panel->Reset(true);
        panel->Hide();
    }
}

void TutorialShowPanelTask::DestroyTutorialPanel() {
    StopAllRoutines();
    // Immediate destruction removes the panel within this call, so a following
    // TutorialPanel::current() builds a new one instead of finding this one.
    if (UI::TutorialPanel* panel = tutorialPanel.Get()) engine::DestroyImmediate(panel->gameObject());
}

void TutorialAnimateHandTask::SetupTutorialPanel() {
    // The base set-up comes first, then the clip is replaced. An empty handAnim is ignored by the
    // panel, which leaves the default clip that its Reset started.
    TutorialShowPanelTask::SetupTutorialPanel();
    if (UI::TutorialPanel* panel = tutorialPanel.Get()) panel->SetHandAnimation(handAnim);
}

// --- highlight ----------------------------------------------------------------------

void TutorialHighlightTask::VisitFields(engine::FieldVisitor& v) {
    TutorialShowPanelTask::VisitFields(v);
    v.Field("targetPath", targetPath);
    v.Field("skipIfTargetInactive", skipIfTargetInactive);
    v.Field("cloneTarget", cloneTarget);
    v.Field("targetFollowCloneOnUpdate", targetFollowCloneOnUpdate);
    v.Field("targetCanCatchRaycast", targetCanCatchRaycast);
    v.Field("putCloneToTutorialPanelInstead", putCloneToTutorialPanelInstead);
    v.Field("handFollowTarget", handFollowTarget);
    v.Field("textFollowTarget", textFollowTarget);
    v.Field("handFollowOnUpdate", handFollowOnUpdate);
    v.Field("textFollowOnUpdate", textFollowOnUpdate);
    v.Field("disableButtonPaths", disableButtonPaths);
    v.Field("doNotResetHighlightedObjectOnComplete", doNotResetHighlightedObjectOnComplete);
    v.Field("checkTarget", checkTarget);
}

// Also false when there is no target. The answer decides whether SetupTarget lifts the target and
// whether FollowPosition converts within the panel or projects through the camera.
bool TutorialHighlightTask::isTargetUI() const {
    engine::Transform* t = targetTF.Get();
    return t && t->gameObject()->layer() == engine::LayerMask::NameToLayer("UI");
}

// Does not call the base Init but repeats its panel part at the end, so a failed target or clone
// check leaves the panel untouched. With checkTarget off, targetTF is not looked up here and keeps
// whatever it held before.
bool TutorialHighlightTask::Init() {
    if (checkTarget) {
        if (targetPath.empty()) {
            Log::Error("{0}:Init - Target object not set, targetPath={1}", LogPrefix(), targetPath);
            return false;
        }
        GameObject* target = GameObjectUtils::GetObjectByPath(targetPath);
        if (!target) {
            Log::Error("{0}:Init - Target transform not found, targetPath={1}", LogPrefix(), targetPath);
            return false;
        }
        targetTF = target->transform();
        // activeInHierarchy is also false when a parent is switched off, so a target inside a
        // closed window fails the Init as well.
        if (skipIfTargetInactive && !target->activeInHierarchy()) {
            Log::Error("{0}:Init - Target object not active", LogPrefix());
            return false;
        }
    }
    // Lifting the copy needs a copy: without one nothing would be lifted at all.
    if (putCloneToTutorialPanelInstead && !cloneTarget) {
        Log::Error("{0}:Init - No clone to lift, putCloneToTutorialPanelInstead needs cloneTarget, targetPath={1}",
                   LogPrefix(), targetPath);
        return false;
    }
    // Cleared first so that a second Init does not list the same buttons twice.
    _disableButtons.clear();
    for (const std::string& path : disableButtonPaths) {
        GameObject* go = GameObjectUtils::GetObjectByPath(path);
        engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
        if (!button)
            Log::Error("{0}:Init - Disable collider not found, disableButtonPaths={1}", LogPrefix(), path);
        // A button that was not found is logged but does not fail the Init. Its empty Ref is
        // stored and skipped by the loops that switch the buttons off and on.
        _disableButtons.emplace_back(button);
    }
    UI::TutorialPanel* panel = UI::TutorialPanel::current();
    if (!panel) {
        Log::Error("{0}:Init - TutorialPanel instance not found, targetPath={1}", LogPrefix(), targetPath);
        return false;
    }
    tutorialPanel = panel;
    panel->Reset(!showBackgroundMask);
    return true;
}

void TutorialHighlightTask::SetupTutorialPanel() {
    // The base places hand and text at their fixed positions, then the two Reposition calls move
    // them to the target. SetupTarget comes last and inserts the lifted object below both.
    TutorialShowPanelTask::SetupTutorialPanel();
    RepositionHand();
    RepositionText();
    if (UI::TutorialPanel* panel = tutorialPanel.Get()) panel->ToggleCharacter(false);
    SetupTarget();
}

GameObject* TutorialHighlightTask::liftedObject() const {
    if (putCloneToTutorialPanelInstead) return _targetCloneGO.Get();
    engine::Transform* t = targetTF.Get();
    return t ? t->gameObject() : nullptr;
}

void TutorialHighlightTask::SetupTarget() {
    engine::Transform* target = targetTF.Get();
    UI::TutorialPanel* panel = tutorialPanel.Get();
    if (target && panel && isTargetUI()) {
        // Parent and sibling index are saved before anything moves, since ResetTarget needs them
        // to put the target back. Targets that are not UI are pointed at but never lifted.
        _targetParentTF = target->parent();
        _targetSiblingIndex = target->GetSiblingIndex();
        // The copy takes the target's slot, so the layout keeps its shape during the lift. With
        // the target at index 3, the copy moves to 3 and pushes the target to 4; once the target
        // is lifted, its neighbours have their old indices again. A copy that still exists is
        // reused.
        if (cloneTarget && !_targetCloneGO.Get()) {
            GameObject* copy = engine::Instantiate(target->gameObject(), target->parent(), false);
            copy->transform()->SetSiblingIndex(_targetSiblingIndex);
            _targetCloneGO = copy;
        }
        if (dynamic_cast<engine::RectTransform*>(target)) {
            if (GameObject* lift = liftedObject()) {
                if (putCloneToTutorialPanelInstead) {
                    // These changes are made to the copy alone, so the original needs no repair
                    // later. A copy with its own canvas sorts separately from the panel, hence the
                    // raised order: 5 becomes 1005.
                    if (auto* canvas = lift->GetComponent<engine::Canvas>()) canvas->sortingOrder += 1000;
                    if (auto* tween = lift->GetComponent<TweenOnEnable>()) {
                        // Cancelled before Destroy, because a destroyed component lives on until
                        // the end of the frame.
                        tween->ForceCancelTween();
                        engine::Destroy(tween);
                    }
                }
                // Keeping the world position leaves the object where the player saw it. Index 1
                // draws it over the panel's first child and under the later ones, among them hand
                // and text, which are made last siblings when placed.
                lift->transform()->SetParent(panel->transform(), true);
                lift->transform()->SetSiblingIndex(1);
                lifted_ = true;
                if (auto* graphic = lift->GetComponent<engine::Graphic>()) {
                    // The old value is kept so that ResetTarget can give it back to the original.
                    _cachedRaycastTarget = graphic->raycastTarget;
                    graphic->raycastTarget = targetCanCatchRaycast;
                }
            }
            // CopyFrom is looked up by name on the copy's components, so renaming such a method
            // breaks this link without a compile error.
            if (GameObject* copy = _targetCloneGO.Get()) copy->SendMessage("CopyFrom", target->gameObject());
        }
    }
    // Outside the UI branch, so the listed buttons go off for a world target too.
    for (const auto& ref : _disableButtons)
        if (engine::Button* b = ref.Get()) b->interactable = false;
}

// Gives the local position for hand or text, and the bare offset when something needed is missing.
// For a UI target at (120, -40) in panel space, an offset of (10, 20) gives (130, -20). For a
// world target the holder itself is moved to the projected point and its local position read back,
// so the call has a side effect.
Vector3 TutorialHighlightTask::FollowPosition(engine::RectTransform* holder, Vector3 offset) const {
    engine::Transform* target = targetTF.Get();
    UI::TutorialPanel* panel = tutorialPanel.Get();
    if (!target || !panel || !holder) return offset;
    if (isTargetUI()) return panel->transform()->InverseTransformPoint(target->position()) + offset;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return offset;
    float scale = 1.0f;
    if (auto* canvas = engine::FindObjectOfType<engine::Canvas>(); canvas && canvas->scaleFactor > 0)
        scale = canvas->scaleFactor;
    // The projection is in pixels and is divided by the canvas scale: a point at (800, 600) with
    // scale 2 becomes (400, 300).
    const Vector3 screen = camera->WorldToScreenPoint(target->position());
    holder->SetPosition(Vector3{screen.x / scale, screen.y / scale, 0});
    return holder->localPosition() + offset;
}

void TutorialHighlightTask::RepositionHand() {
    if (!showHand) return;
    UI::TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    // handLocalPosition has two roles: the final position when no target is followed, and the
    // offset from the target when one is.
    Vector3 at = handLocalPosition;
    if (handFollowTarget && targetTF.Get()) at = FollowPosition(panel->_handHolderRF.Get(), handLocalPosition);
    panel->SetHandTransform(at, handLocalRotation, handLocalScale);
}

void TutorialHighlightTask::RepositionText() {
    // Without this check SetTextTransform would switch on the text object of a task that has no
    // text.
    if (text.empty()) return;
    UI::TutorialPanel* panel = tutorialPanel.Get();
    if (!panel) return;
    Vector3 at = textLocalPosition;
    if (textFollowTarget && targetTF.Get()) at = FollowPosition(panel->_textRF.Get(), textLocalPosition);
    panel->SetTextTransform(at, textLocalRotation, textSize);
}

void TutorialHighlightTask::RepositionTarget() {
    GameObject* copy = _targetCloneGO.Get();
    engine::Transform* target = targetTF.Get();
    if (!copy || !target) return;
    // The lifted object follows the one left in the layout. Either the copy is lifted and follows
    // the target, or the target is lifted and follows the copy that holds its place.
    if (putCloneToTutorialPanelInstead)
        copy->transform()->SetPosition(target->position());
    else
        target->SetPosition(copy->transform()->position());
}

void TutorialHighlightTask::DoUpdate() {
    // The target moves first, so hand and text follow its new position in the same frame.
    if (targetFollowCloneOnUpdate) RepositionTarget();
    if (showHand && handFollowTarget && handFollowOnUpdate) RepositionHand();
    if (!text.empty() && textFollowTarget && textFollowOnUpdate) RepositionText();
}

void TutorialHighlightTask::ResetTarget() {
    // Leaves everything as it stands: the copy, the lifted object and the switched-off buttons.
    if (doNotResetHighlightedObjectOnComplete) return;
    if (GameObject* copy = _targetCloneGO.Get()) engine::Destroy(copy);
    // Destroy takes effect at the end of the frame, so the Ref is dropped at once. A set-up in the
    // same frame then makes a new copy instead of reusing the dying one.
    _targetCloneGO.Reset();
    engine::Transform* target = targetTF.Get();
    engine::Transform* parent = _targetParentTF.Get();
    // Moves the original back only if it was the object lifted. Clearing lifted_ below keeps a
    // second Reset from moving it again.
    if (lifted_ && target && parent && !putCloneToTutorialPanelInstead) {
        target->SetParent(parent, true);
        target->SetSiblingIndex(_targetSiblingIndex);
        if (auto* graphic = target->gameObject()->GetComponent<engine::Graphic>())
            graphic->raycastTarget = _cachedRaycastTarget;
    }
    lifted_ = false;
    for (const auto& ref : _disableButtons)
        if (engine::Button* b = ref.Get()) b->interactable = true;
}

void TutorialHighlightTask::Reset() {
    TutorialShowPanelTask::Reset();
    // Called outside the base Reset, which returns early without a panel, so target and buttons
    // are restored even when the panel is gone.
    ResetTarget();
}

// --- animate --------------------------------------------------------------------------

bool TutorialAnimateTask::Init() {
    // The base must run first, as it finds the target that isTargetUI tests.
    if (!TutorialHighlightTask::Init()) return false;
    if (!isTargetUI()) {
        Log::Error("{0}:Init - Target object is not an UI, targetPath={1}", LogPrefix(), targetPath);
        return false;
    }
    return true;
}

void TutorialAnimateTask::SetupTutorialPanel() {
    TutorialHighlightTask::SetupTutorialPanel();
    engine::AnimationClip* clip = animationClip.Get();
    if (!clip) return;
    GameObject* go = nullptr;
    // A set animationPath wins over the highlighted target. If it leads to no object, the task
    // goes on without the clip.
    if (!animationPath.empty())
        go = GameObjectUtils::GetObjectByPath(animationPath);
    else if (engine::Transform* t = targetTF.Get())
        go = t->gameObject();
    if (!go) return;
    // An Animation the object already had is reused, and the clip is added if it has no state of
    // that name. One added by an earlier set-up is excluded here and replaced below.
    if (auto* anim = go->GetComponent<engine::Animation>(); anim && anim != _addedAnimation.Get()) {
        anim->clip = clip;
        if (!anim->GetState(clip->name)) anim->AddClip(clip, clip->name);
        anim->Play(clip->name);
        return;
    }
    if (engine::Animation* old = _addedAnimation.Get()) engine::DestroyImmediate(old);
    // The object is off while the component is built, so automatic play begins with the clip
    // already in place. Its other components go through disable and enable as well, and an object
    // that was inactive ends up active.
    go->SetActive(false);
    auto* added = go->AddComponent<engine::Animation>();
    added->clip = clip;
    added->animations = {engine::Ref<engine::AnimationClip>(clip)};
    added->playAutomatically = true;
    _addedAnimation = added;
    go->SetActive(true);
}

void TutorialAnimateTask::Reset() {
    TutorialHighlightTask::Reset();
    // Removes just the component this task added; an Animation the object had before stays.
    if (engine::Animation* added = _addedAnimation.Get()) engine::Destroy(added);
    _addedAnimation.Reset();
}

} // namespace Tolvane
