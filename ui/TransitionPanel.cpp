/*
 * Plays screen transitions by copying an overlay template for each request and letting the copy
 * run it as a coroutine. The panel picks the template and hands over the request; the canvas
 * stores its own copy, starts the routine for its type, and destroys its object at the end. The
 * default routine is a single fade, while the generic one covers the screen, does its halfway work
 * and uncovers it. Callbacks run in a fixed order: began, then any halfway step, then completed.
 * Overlays share no state, so several can run at once.
 */
#include "ui/TransitionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Canvas.h"
#include "services/scenes/GameSceneManager.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::TransitionCanvas, "Tolvane.UI.TransitionCanvas", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::TransitionPanel, "Tolvane.UI.TransitionPanel", Tolvane::UI::Panel)

namespace Tolvane::UI {

void TransitionCanvas::Set(const Transition* transition) {
    if (!transition) {
        engine::Destroy(gameObject());
        return;
    }
    // Copied because the routines outlive this call; they refer to this member across their waits,
    // so it must not be replaced while one is running.
    _transitionData = *transition;
    // The panel switches its templates off, so a fresh copy has to be activated before it can
    // show.
    gameObject()->SetActive(true);
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        canvas->sortingOrder = _transitionData.priority;
        canvas->overrideSorting = true;
    }
    if (engine::Image* img = _mainImage.Get()) img->color = _transitionData.transitionColour;
    switch (_transitionData.type) {
    case TransitionType::Default: StartRoutine(PlayDefaultTransitionRoutine()); break;
    case TransitionType::SceneChange:
    case TransitionType::Flash:
    case TransitionType::IEnumerator: StartRoutine(PlayGenericTransitionRoutine()); break;
    default:
        engine::Log::Error("[Transition Canvas] - Unable to play Transition for TransitionType '{0}', We do not have a "
                           "case for this",
                           static_cast<int>(_transitionData.type));
        StartRoutine(PlayDefaultTransitionRoutine());
        break;
    }
}

// The fader's first argument says whether it fades towards transparent, so it is true only for a
// target of exactly 0.
void TransitionCanvas::FadeTo(float alpha, float seconds) {
    UIFader* fader = _canvasFader.Get();
    if (!fader) return;
    if (seconds <= 0.0f) {
        // The fader's zero-length tween lands a frame later; the overlay shows the value now.
        fader->Fade(alpha == 0.0f, true);
        fader->OnTweenUpdate(alpha);
        return;
    }
    fader->Fade(alpha == 0.0f, seconds, _transitionData.easeType, _transitionData.realtime);
}

// The wait has to use the same clock as the fade in FadeTo. With scaled time stopped, a realtime
// fade would otherwise finish while its routine kept waiting.
engine::Routine TransitionCanvas::Wait(float seconds) const {
    if (_transitionData.realtime) {
        co_await engine::WaitForSecondsRealtime(seconds);
    } else {
        co_await engine::WaitForSeconds(seconds);
    }
}

engine::Routine TransitionCanvas::PlayDefaultTransitionRoutine() {
    const Transition& t = _transitionData;
    // The start value is set before onBegan runs. With fadeOut true the overlay starts opaque and
    // goes from 1 to 0; with false it goes from 0 to 1.
    FadeTo(t.fadeOut ? 1.0f : 0.0f, 0.0f);
    if (t.onBegan) t.onBegan();
    FadeTo(t.fadeOut ? 0.0f : 1.0f, t.duration);
    co_await Wait(t.duration);
    // The fade's last frame may still be pending behind the wait: land on the end.
    FadeTo(t.fadeOut ? 0.0f : 1.0f, 0.0f);
    if (t.onCompleted) t.onCompleted();
    Finish();
}

engine::Routine TransitionCanvas::Halfway() {
    const Transition& t = _transitionData;
    switch (t.type) {
    case TransitionType::SceneChange: {
        engine::RoutineHandle load = GameSceneManager::LoadSceneAsync(t.sceneName, t.loadSceneMode, nullptr, nullptr);
        // The screen stays covered until the load has finished, and onSceneLoaded runs before the
        // uncovering starts.
        co_await load;
        if (t.onSceneLoaded) t.onSceneLoaded();
        break;
    }
    case TransitionType::Flash:
        if (t.onHalfway) t.onHalfway();
        break;
    default:
        if (t.yieldRoutine) {
            co_await t.yieldRoutine();
        } else {
            // With no routine supplied, the halfway step only yields once.
            co_yield nullptr;
        }
        break;
    }
}

engine::Routine TransitionCanvas::PlayGenericTransitionRoutine() {
    const Transition& t = _transitionData;
    // A duration of 1 second gives 0.5 to cover and 0.5 to uncover; the time spent in Halfway
    // comes on top.
    const float half = t.duration * 0.5f;
    FadeTo(0.0f, 0.0f);
    if (t.onBegan) t.onBegan();
    FadeTo(1.0f, half);
    co_await Wait(half);
    FadeTo(1.0f, 0.0f); // fully covered for the halfway step, whatever the frame timing
    co_await Halfway();
    FadeTo(0.0f, half);
    co_await Wait(half);
    FadeTo(0.0f, 0.0f);
    if (t.onCompleted) t.onCompleted();
    Finish();
}

void TransitionCanvas::Finish() { engine::Destroy(gameObject()); }

void TransitionPanel::Init() {
    // One panel per process: the copy a reloaded scene brings stands down, or every
    // request would get an overlay from each.
    if (TransitionPanel* live = instanceExists() ? instance() : nullptr; live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    SingletonPanel<TransitionPanel>::Init();
    if (!gameObject()->transform()->parent()) engine::DontDestroyOnLoad(gameObject());
    showToken_ = TransitionManager::transitionShowEvent.Subscribe(
        [self = engine::Ref<TransitionPanel>(this)](const Transition& t) {
            if (TransitionPanel* p = self.Get()) p->ShowTransition(t);
        });
    for (auto* tpl : {&_defaultTransitionObj, &_vignetteTransitionObj, &_animatedTransitionObj})
        if (TransitionCanvas* c = tpl->Get()) c->gameObject()->SetActive(false);
}

// A duplicate that stood down in Init never subscribed, so it has no subscription to release here.
void TransitionPanel::Reset() {
    Panel::Reset();
    showToken_.Release();
}

void TransitionPanel::ShowTransition(const Transition& transition) {
    TransitionCanvas* tpl = _defaultTransitionObj.Get();
    // A special template is used only when it is set; otherwise the default one stands in for it.
    if (transition.transitionImage == TransitionVisual::AnimatedPanel && _animatedTransitionObj.Get())
        tpl = _animatedTransitionObj.Get();
    else if (transition.transitionImage == TransitionVisual::Vignette && _vignetteTransitionObj.Get())
        tpl = _vignetteTransitionObj.Get();
    engine::Transform* holder = _holderObject.Get() ? _holderObject.Get() : transform();
    if (!tpl) {
        engine::Log::Error("TransitionPanel:Show - no overlay template is set; the transition is dropped.");
        return;
    }
    engine::GameObject* copy = engine::Instantiate(tpl->gameObject(), holder, false);
    // Puts the newest overlay after its siblings, so that among equal priorities it is drawn on
    // top.
    copy->transform()->SetAsLastSibling();
    if (auto* overlay = copy->GetComponent<TransitionCanvas>()) overlay->Set(&transition);
}

} // namespace Tolvane::UI
