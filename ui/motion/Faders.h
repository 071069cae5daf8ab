/*
 * The Fade, FadeIn and FadeOut forms lead to one protected TweenFade, and progress returns through
 * the virtual OnTweenUpdate, so a new kind of fader supplies currentValue, isFadedOut and its own
 * OnTweenUpdate. Settings live in the fader's fields and, optionally, in a preset asset; Awake
 * copies the preset over the fields through ApplyPreset, which the concrete faders extend. Fader
 * and preset kinds come in pairs, and a preset of another kind passes on only the shared ease and
 * duration.
 */
#pragma once
// Faders drive one value between 0 (invisible) and 1 (visible) along an ease over a
// duration, taken from the fader or from a preset asset, and hand each value to the
// concrete fader: UIFader applies it to its canvas group, ObjectFader to the "_Alpha"
// of its renderers. UIFaderOnEnable fades a UIFader in each time it is enabled.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Resources.h"
#include "engine/gui/Canvas.h"
#include "ui/motion/EaseTypeTween.h"
#include "ui/motion/TweenRunner.h"

namespace Tolvane {

// The ease and duration that any fader can take from a preset; derived presets add what one kind
// of fader needs. Applying only reads from the asset, so several faders can share it.
class BaseFaderPreset : public engine::DataAsset {
public:
    Ease faseEaseType() const { return _fadeEaseType; }
    float fadeAnimationTime() const { return _fadeAnimationTime; }

    Ease _fadeEaseType = Ease::EaseOutQuad;
    float _fadeAnimationTime = 1.0f;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_fadeEaseType", _fadeEaseType);
        v.Field("_fadeAnimationTime", _fadeAnimationTime);
    }
};

// Holds settings, target and tween state, while the present value lives in the derived class
// behind currentValue(). The runner is owned here, and the tween's callbacks hold a plain pointer
// to the fader.
class BaseFader : public engine::Script {
public:
    Ease fadeEaseType() const { return _fadeEaseType; }
    float fadeAnimationTime() const { return _fadeAnimationTime; }
    float targetValue() const { return _targetValue; }
    // Changes only the stored target. A running tween keeps its own end value, but OnTweenComplete
    // then writes this one, so the fade jumps to it at the end.
    void SetTargetValue(float v) { _targetValue = v; }
    // Tells the direction, not whether a fade is running: it stays true after a tweened fade out
    // has finished.
    bool isFadingOut() const { return _targetValue == 0.0f; }
    bool isTweening() const { return _isTweening; }
    virtual float currentValue() const = 0;
    virtual bool isFadedOut() const = 0;
    UI::TweenRunner& animCurveTweenRunner();

    // Real time unless a form with ignoreTimeScale says otherwise.
    void Fade(bool fadeOut) { Fade(fadeOut, false); }
    void Fade(bool fadeOut, bool isInstant);
    void Fade(bool fadeOut, float fadeDuration, Ease easeType, bool ignoreTimeScale);
    void FadeIn() { Fade(false); }
    // The flag means instant, not direction: FadeIn(true) is Fade(false, true).
    void FadeIn(bool isInstant) { Fade(false, isInstant); }
    void FadeIn(float fadeDuration, Ease easeType, bool ignoreTimeScale) {
        Fade(false, fadeDuration, easeType, ignoreTimeScale);
    }
    void FadeOut() { Fade(true); }
    void FadeOut(bool isInstant) { Fade(true, isInstant); }
    void FadeOut(float fadeDuration, Ease easeType, bool ignoreTimeScale) {
        Fade(true, fadeDuration, easeType, ignoreTimeScale);
    }

    // An override must call this or ApplyPreset itself, or the preset is never copied into the
    // fields.
    void Awake() override { ApplyPreset(); }
    virtual void ApplyPreset();
    // Takes effect for the next fade; a running tween keeps its duration and curve. Passing null
    // leaves the values of the former preset in place.
    virtual void SetPreset(BaseFaderPreset* preset);
    virtual void OnTweenUpdate(float /*alphaAmnt*/) {}
    // An override has to call this one, or the exact end value is not written and isTweening()
    // stays true.
    virtual void OnTweenComplete();

    engine::Ref<BaseFaderPreset> _faderPreset;
    Ease _fadeEaseType = Ease::EaseOutQuad;
    float _fadeAnimationTime = 1.0f;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_faderPreset", _faderPreset);
        v.Field("_fadeEaseType", _fadeEaseType);
        v.Field("_fadeAnimationTime", _fadeAnimationTime);
    }

protected:
    void TweenFade(bool fadeOut, float tweenTime, Ease easeType, bool ignoreTimeScale);
    // Logs a preset that is not of the fader's own preset kind.
    void LogMismatchedPreset(const char* expected) const;

private:
    // Neither 0 nor 1, so isFadingOut() is false before the first tween.
    float _targetValue = -1.0f;
    bool _isTweening = false;
    std::unique_ptr<UI::TweenRunner> m_AnimCurveTweenRunner;
};

class ObjectFaderPreset : public BaseFaderPreset {
public:
    bool getChildrenRenderers() const { return _getChildrenRenderers; }
    bool disableRenderersOnFullFade() const { return _disableRenderersOnFullFade; }
    // Stored but never handed on: applying a preset switches collider fading off.
    bool disableCollidersOnFullFade() const { return false; }

    bool _getChildrenRenderers = true;
    bool _disableRenderersOnFullFade = true;
    bool _disableCollidersOnFullFade = false;

    void VisitFields(engine::FieldVisitor& v) {
        BaseFaderPreset::VisitFields(v);
        v.Field("_getChildrenRenderers", _getChildrenRenderers);
        v.Field("_disableRenderersOnFullFade", _disableRenderersOnFullFade);
        v.Field("_disableCollidersOnFullFade", _disableCollidersOnFullFade);
    }
};

// Fades renderers and can switch them, and colliders, off at 0. It keeps its own alpha, which
// changes only on enable and in OnTweenUpdate.
class ObjectFader : public BaseFader {
public:
    static constexpr const char* FADE_PROPERTY_ID = "_Alpha";

    float currentValue() const override { return _currentValue; }
    bool isFadedOut() const override { return _currentValue == 0.0f; }

    void OnEnable() override;
    void ApplyPreset() override;
    void OnTweenUpdate(float alpha) override;

    // Read when OnEnable gathers the lists, for renderers and colliders alike, so a change on an
    // enabled fader waits for the next enable.
    bool _getChildrenRenderers = true;
    bool _disableRenderersOnFullFade = true;
    bool _disableCollidersOnFullFade = false;

    void VisitFields(engine::FieldVisitor& v) {
        BaseFader::VisitFields(v);
        v.Field("_getChildrenRenderers", _getChildrenRenderers);
        v.Field("_disableRenderersOnFullFade", _disableRenderersOnFullFade);
        v.Field("_disableCollidersOnFullFade", _disableCollidersOnFullFade);
    }

private:
    float _currentValue = 0.0f;
    // References, not plain pointers: a gathered component may be gone by the time a value
    // arrives, and OnTweenUpdate checks each before use.
    std::vector<engine::Ref<engine::Behaviour>> _allAttachedRenderers;
    std::vector<engine::Ref<engine::Behaviour>> _allAttachedColliders;
};

} // namespace Tolvane

namespace Tolvane::UI {

// Paired with UIFader, whose ApplyPreset finds it by dynamic_cast; an ObjectFader given this one
// logs an error and takes only ease and duration.
class UIFaderPreset : public BaseFaderPreset {
public:
    bool isInteractableWhenInvisible() const { return _isInteractableWhenInvisible; }
    bool blocksRaycastsWhenInvisible() const { return _blocksRaycastsWhenInvisible; }

    bool _isInteractableWhenInvisible = true;
    bool _blocksRaycastsWhenInvisible = true;

    void VisitFields(engine::FieldVisitor& v) {
        BaseFaderPreset::VisitFields(v);
        v.Field("_isInteractableWhenInvisible", _isInteractableWhenInvisible);
        v.Field("_blocksRaycastsWhenInvisible", _blocksRaycastsWhenInvisible);
    }
};

// Needs a canvas group on its object; never adds one.
class UIFader : public BaseFader {
public:
    // Reads the canvas group's alpha itself, so a change made to it elsewhere is where the next
    // fade starts.
    float currentValue() const override;
    bool isFadedOut() const override { return currentValue() == 0.0f; }
    engine::Canvas* selfCanvas();
    engine::CanvasGroup* canvasGroup();

    void ApplyPreset() override;
    void OnTweenUpdate(float alpha) override;

    // Also switches the object's Canvas component off at alpha 0 and on at any other value;
    // without a canvas it has no effect.
    bool _toggleCanvasOnInvisible = false;
    bool _isInteractableWhenInvisible = true;
    bool _blocksRaycastsWhenInvisible = true;

    void VisitFields(engine::FieldVisitor& v) {
        BaseFader::VisitFields(v);
        v.Field("_toggleCanvasOnInvisible", _toggleCanvasOnInvisible);
        v.Field("_isInteractableWhenInvisible", _isInteractableWhenInvisible);
        v.Field("_blocksRaycastsWhenInvisible", _blocksRaycastsWhenInvisible);
    }

private:
    engine::Ref<engine::Canvas> _selfCanvas;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
};

// The fade in on enable is fixed, while the instant hiding on awake and on disable can be switched
// off. Without a UIFader each step does nothing.
class UIFaderOnEnable : public engine::Script {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool _fadeOutOnAwake = true;
    bool _fadeOutOnDisable = true;
    // A fader assigned here wins, and it may sit on another object; when empty, Fader() looks on
    // this object and remembers what it finds.
    engine::Ref<UIFader> _uiFader;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_fadeOutOnAwake", _fadeOutOnAwake);
        v.Field("_fadeOutOnDisable", _fadeOutOnDisable);
        v.Field("_uiFader", _uiFader);
    }

private:
    UIFader* Fader();
};

} // namespace Tolvane::UI
