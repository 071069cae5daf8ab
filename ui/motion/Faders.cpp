/*
 * Fades end up in TweenFade, which builds a tween from the fader's current value to 0 or 1 and
 * gives it to the fader's own runner. The values come back through OnTweenUpdate, where the
 * concrete fader writes them to renderers or to a canvas group. Applying a preset overwrites the
 * fader's fields, first the shared timing in the base, then those of the matching preset kind.
 * ObjectFader needs its OnEnable to have gathered renderers and colliders before a value arrives,
 * while UIFader looks its components up on demand.
 */
#include "ui/motion/Faders.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "ui/motion/ToolkitLinks.h"

namespace Tolvane {

// --- BaseFader ----------------------------------------------------------------------

UI::TweenRunner& BaseFader::animCurveTweenRunner() {
    // Made on first use, so a fader that never tweens carries no runner.
    if (!m_AnimCurveTweenRunner) {
        m_AnimCurveTweenRunner = std::make_unique<UI::TweenRunner>();
        m_AnimCurveTweenRunner->Init(this);
    }
    return *m_AnimCurveTweenRunner;
}

void BaseFader::Fade(bool fadeOut, bool isInstant) {
    // An instant fade is a tween of zero length, not a path of its own, so an active fader still
    // sends it through the runner.
    TweenFade(fadeOut, isInstant ? 0.0f : _fadeAnimationTime, _fadeEaseType, true);
}

void BaseFader::Fade(bool fadeOut, float fadeDuration, Ease easeType, bool ignoreTimeScale) {
    TweenFade(fadeOut, fadeDuration, easeType, ignoreTimeScale);
}

void BaseFader::TweenFade(bool fadeOut, float tweenTime, Ease easeType, bool ignoreTimeScale) {
    const float end = fadeOut ? 0.0f : 1.0f;
    // A fader that is disabled or inactive takes the end value at once, with no tween and no
    // completion call: a fade out writes 0 straight away.
    if (!isActiveAndEnabled()) {
        OnTweenUpdate(end);
        return;
    }
    _targetValue = end;
    UI::EaseTypeTween tween;
    // Starting from the present value lets a fade be reversed midway: at 0.4, a fade in runs from
    // 0.4 to 1 over the full duration.
    tween.SetStartFloat(currentValue());
    tween.SetEndFloat(_targetValue);
    tween.SetDuration(std::max(0.0f, tweenTime));
    tween.SetIgnoreTimeScale(ignoreTimeScale);
    tween.SetEasingFunc(easeType);
    tween.AddOnChangedCallback([this](float v) { OnTweenUpdate(v); });
    tween.AddOnCompleteCallback([this] { OnTweenComplete(); });
    // Set before StartTween, so that a completion arriving during that call is not overwritten by
    // a late true.
    _isTweening = true;
    animCurveTweenRunner().StartTween(tween);
}

void BaseFader::OnTweenComplete() {
    // Writes the exact target once more, so the fade ends there whatever the last eased value was.
    OnTweenUpdate(_targetValue);
    _isTweening = false;
}

// Copies the values, so a later edit of the preset has no effect until it is applied again.
// Without a preset the fader's own fields stand.
void BaseFader::ApplyPreset() {
    if (BaseFaderPreset* preset = _faderPreset.Get()) {
        _fadeEaseType = preset->faseEaseType();
        _fadeAnimationTime = preset->fadeAnimationTime();
    }
}

void BaseFader::SetPreset(BaseFaderPreset* preset) {
    _faderPreset = preset;
    ApplyPreset();
}

void BaseFader::LogMismatchedPreset(const char* expected) const {
    const engine::TypeInfo* type = engine::TypeRegistry::Of(*_faderPreset.Get());
    engine::Log::Error("Attempting to use an non-matching preset on gameobject '{0}'. Using '{1}' instead of '{2}'",
                       gameObject()->name, type ? type->shortName() : std::string("?"), expected);
}

// --- ObjectFader --------------------------------------------------------------------

void ObjectFader::OnEnable() {
    const UI::RendererLink& link = UI::RendererLink::Current();
    // Gathered afresh on each enable; a renderer added while the fader stays enabled is not faded
    // until the next one.
    _allAttachedRenderers.clear();
    _allAttachedColliders.clear();
    if (link.collectRenderers) {
        for (engine::Behaviour* r : link.collectRenderers(*gameObject(), _getChildrenRenderers))
            _allAttachedRenderers.emplace_back(r);
    }
    if (link.collectColliders) {
        for (engine::Behaviour* c : link.collectColliders(*gameObject(), _getChildrenRenderers))
            _allAttachedColliders.emplace_back(c);
    }
    // The next fade starts from 0, as the value is tracked here and not read back from the
    // renderers.
    _currentValue = 0.0f;
}

void ObjectFader::ApplyPreset() {
    BaseFader::ApplyPreset();
    if (!_faderPreset) return;
    auto* preset = dynamic_cast<ObjectFaderPreset*>(_faderPreset.Get());
    if (!preset) {
        LogMismatchedPreset("ObjectFaderPreset");
        return;
    }
    _getChildrenRenderers = preset->getChildrenRenderers();
    _disableRenderersOnFullFade = preset->disableRenderersOnFullFade();
    _disableCollidersOnFullFade = preset->disableCollidersOnFullFade();
}

void ObjectFader::OnTweenUpdate(float alpha) {
    _currentValue = alpha;
    const UI::RendererLink& link = UI::RendererLink::Current();
    // A value within rounding of 0 counts as invisible too, so a tiny remainder does not keep the
    // renderers switched on.
    const bool visible = !engine::Mathf::Approximately(alpha, 0.0f);
    for (const auto& ref : _allAttachedRenderers) {
        engine::Behaviour* renderer = ref.Get();
        if (!renderer) continue;
        if (link.setFloat) link.setFloat(*renderer, FADE_PROPERTY_ID, alpha);
        if (_disableRenderersOnFullFade) renderer->SetEnabled(visible);
    }
    if (_disableCollidersOnFullFade) {
        for (const auto& ref : _allAttachedColliders) {
            if (engine::Behaviour* collider = ref.Get()) collider->SetEnabled(visible);
        }
    }
}

} // namespace Tolvane

namespace Tolvane::UI {

// --- UIFader ------------------------------------------------------------------------

engine::Canvas* UIFader::selfCanvas() {
    if (!_selfCanvas) _selfCanvas = GetComponent<engine::Canvas>();
    return _selfCanvas.Get();
}

engine::CanvasGroup* UIFader::canvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
    return _canvasGroup.Get();
}

float UIFader::currentValue() const {
    // The lookup fills the cached reference, hence the cast in a const getter. Without a canvas
    // group the value is 0, which reads as faded out.
    const engine::CanvasGroup* group = const_cast<UIFader*>(this)->canvasGroup();
    return group ? group->alpha : 0.0f;
}

void UIFader::ApplyPreset() {
    BaseFader::ApplyPreset();
    if (!_faderPreset) return;
    auto* preset = dynamic_cast<UIFaderPreset*>(_faderPreset.Get());
    if (!preset) {
        LogMismatchedPreset("UIFaderPreset");
        return;
    }
    _isInteractableWhenInvisible = preset->isInteractableWhenInvisible();
    _blocksRaycastsWhenInvisible = preset->blocksRaycastsWhenInvisible();
}

void UIFader::OnTweenUpdate(float alpha) {
    engine::CanvasGroup* group = canvasGroup();
    if (!group) return;
    group->alpha = alpha;
    if (_toggleCanvasOnInvisible) {
        if (engine::Canvas* canvas = selfCanvas()) canvas->SetEnabled(alpha != 0.0f);
    }
    // With a flag cleared, input stops only at an alpha of exactly 0: a group fading out still
    // reacts at 0.01. With both flags set, it reacts even when invisible.
    group->interactable = _isInteractableWhenInvisible || group->alpha != 0.0f;
    group->blocksRaycasts = _blocksRaycastsWhenInvisible || group->alpha != 0.0f;
}

// --- UIFaderOnEnable ----------------------------------------------------------------

UIFader* UIFaderOnEnable::Fader() {
    if (!_uiFader) _uiFader = GetComponent<UIFader>();
    return _uiFader.Get();
}

void UIFaderOnEnable::Awake() {
    UIFader* fader = Fader();
    if (fader && _fadeOutOnAwake) fader->FadeOut(true);
}

void UIFaderOnEnable::OnEnable() {
    if (UIFader* fader = Fader()) fader->FadeIn();
}

void UIFaderOnEnable::OnDisable() {
    UIFader* fader = Fader();
    // If the fader is already inactive by now, TweenFade writes 0 directly and needs no runner.
    if (fader && _fadeOutOnDisable) fader->FadeOut(true);
}

} // namespace Tolvane::UI

ENGINE_REGISTER_TYPE(Tolvane::BaseFaderPreset, "Tolvane.BaseFaderPreset", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::BaseFader, "Tolvane.BaseFader", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::ObjectFaderPreset, "Tolvane.ObjectFaderPreset", Tolvane::BaseFaderPreset)
ENGINE_REGISTER_TYPE(Tolvane::ObjectFader, "Tolvane.ObjectFader", Tolvane::BaseFader)
ENGINE_REGISTER_TYPE(Tolvane::UI::UIFaderPreset, "Tolvane.UI.UIFaderPreset", Tolvane::BaseFaderPreset)
ENGINE_REGISTER_TYPE(Tolvane::UI::UIFader, "Tolvane.UI.UIFader", Tolvane::BaseFader)
ENGINE_REGISTER_TYPE(Tolvane::UI::UIFaderOnEnable, "Tolvane.UI.UIFaderOnEnable", engine::Script)
