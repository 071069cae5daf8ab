/*
 * Turns pointer events into scale tweens, sounds and a sorting change, all steered by the preset.
 * The handlers share the hover and press flags, so a release knows which scale to return to and an
 * enter or exit during a press can leave the pressed scale alone. Tweens change a multiplier
 * applied to the scale remembered on enabling, not the scale itself.
 */
#include "ui/widgets/BouncyButton.h"

#include "engine/audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::BouncyButtonPreset, "Tolvane.UI.BouncyButtonPreset", engine::DataAsset)
ENGINE_REGISTER_TYPE(engine::BouncyButton, "engine.BouncyButton", engine::Script)

namespace Tolvane::UI {

void BouncyButtonPreset::VisitFields(engine::FieldVisitor& v) {
    v.Field("eatInteractionEvents", eatInteractionEvents);
    v.Field("allowHighlighting", allowHighlighting);
    v.Field("curves", curves);
    v.Field("overrideSortingOrder", overrideSortingOrder);
    v.Field("normalSortingOrder", normalSortingOrder);
    v.Field("hoveredSortingOrder", hoveredSortingOrder);
    v.Field("playSoundOnHover", playSoundOnHover);
    v.Field("hoverClipName", hoverClipName);
    v.Field("playSoundOnClick", playSoundOnClick);
    v.Field("clickClipName", clickClipName);
}

} // namespace Tolvane::UI

namespace engine {

using Tolvane::UI::EaseData;

void BouncyButton::Awake() {
    _selectable = GetComponent<Selectable>();
    m_RectTransform = transform();
    m_AnimCurveTweenRunner.Init(this);
    // If this load finds nothing either, the pointer handlers return early on the empty preset.
    if (!_preset) _preset = Resources::Load<Tolvane::UI::BouncyButtonPreset>(DEFAULT_BOUNCY_BUTTON_PRESET);
}

void BouncyButton::OnEnable() {
    _currentSizeMult = 1.0f;
    // The baseline for the tweens. OnDisable puts it back, so a button of scale 2 disabled at
    // multiplier 1.1 is read as 2 next time, not 2.2.
    _initialScale = transform()->localScale();
    _isHovering = false;
}

void BouncyButton::OnDisable() {
    m_AnimCurveTweenRunner.StopTween();
    _isPlayingAnim = false;
    _currentSizeMult = 1.0f;
    transform()->SetLocalScale(_initialScale);
    _isHovering = false;
}

bool BouncyButton::Interactable() const {
    const Selectable* s = _selectable.Get();
    return s && s->IsInteractable();
}

// Reads the preset unchecked, so callers must have tested it first.
void BouncyButton::Eat(PointerEventData& e) const {
    if (_preset->eatInteractionEvents) e.Use();
}

void BouncyButton::ScaleTween(const EaseData& data) {
    if (!m_RectTransform || !isActiveAndEnabled()) return;
    _isPlayingAnim = true;
    Tolvane::UI::EaseTypeTween tween;
    // Starting from the current multiplier lets a new tween take over midway without a jump.
    tween.SetStartFloat(_currentSizeMult);
    tween.SetEndFloat(data.endScale());
    tween.SetDuration(data.animationTime());
    tween.SetEasingFunc(data.easeType());
    tween.SetIgnoreTimeScale(true);
    // The callbacks hold a Ref rather than this, because the button may be gone when they run.
    const Ref<BouncyButton> self(this);
    tween.AddOnChangedCallback([self](float v) {
        BouncyButton* me = self.Get();
        if (!me || !me->isActiveAndEnabled()) return;
        me->_currentSizeMult = v;
        if (Transform* t = me->m_RectTransform.Get()) t->SetLocalScale(me->_initialScale * v);
    });
    tween.AddOnCompleteCallback([self] {
        if (BouncyButton* me = self.Get()) me->_isPlayingAnim = false;
    });
    m_AnimCurveTweenRunner.StartTween(tween);
}

void BouncyButton::SetSortingOrder(bool hovered) {
    const Tolvane::UI::BouncyButtonPreset* preset = _preset.Get();
    if (!preset || !preset->overrideSortingOrder || !isActiveAndEnabled()) return;
    // The canvas is added, or an existing one adopted, at the first sorting change, so presets
    // that leave sorting alone never cause one to be made.
    if (!m_CanvasComponent) {
        Canvas* canvas = GetComponent<Canvas>();
        if (!canvas) canvas = gameObject()->AddComponent<Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = preset->normalSortingOrder;
        // A canvas of its own needs its own raycaster, or the button stops taking touches.
        if (!GetComponent<GraphicRaycaster>()) gameObject()->AddComponent<GraphicRaycaster>();
        m_CanvasComponent = canvas;
    }
    Canvas* canvas = m_CanvasComponent.Get();
    canvas->sortingOrder = hovered ? preset->hoveredSortingOrder : preset->normalSortingOrder;
    // The override is on only while the order differs from the normal one: with 5 and -1, hovering
    // turns it on and leaving turns it off.
    canvas->overrideSorting = canvas->sortingOrder != preset->normalSortingOrder;
}

void BouncyButton::OnPointerDown(PointerEventData& e) {
    if (!_preset || e.used() || !Interactable()) return;
    ScaleTween(_preset->curves.pressedEase());
    _isMouseDown = true;
    Eat(e);
}

// Unlike the press, the release checks neither interactability nor earlier use of the event, so a
// control disabled while held still leaves its pressed scale.
void BouncyButton::OnPointerUp(PointerEventData& e) {
    if (!_preset) return;
    ScaleTween(_isHovering ? _preset->curves.highlightedEase() : _preset->curves.normalEase());
    _isMouseDown = false;
    Eat(e);
}

void BouncyButton::OnPointerEnter(PointerEventData& e) {
    if (!_preset || e.used() || !Interactable() || !_preset->allowHighlighting) return;
    // Coming back with the button held keeps the pressed scale; the flag set below makes the
    // release ease to the highlighted one.
    if (!_isMouseDown) ScaleTween(_preset->curves.highlightedEase());
    if (_preset->playSoundOnHover) SoundManager::PlaySfx(_preset->hoverClipName);
    SetSortingOrder(true);
    _isHovering = true;
    Eat(e);
}

// Interactability is not checked, so a control disabled under the pointer still drops its
// highlight and raised order.
void BouncyButton::OnPointerExit(PointerEventData& e) {
    if (!_preset || !_preset->allowHighlighting) return;
    // Dragged off while pressed: the pressed scale stays until the release.
    if (!(_isMouseDown && !e.used())) ScaleTween(_preset->curves.normalEase());
    SetSortingOrder(false);
    _isHovering = false;
    Eat(e);
}

// Only the sound is handled here; the scale already changed on press and release.
void BouncyButton::OnPointerClick(PointerEventData& e) {
    if (!_preset || e.used() || !Interactable()) return;
    if (_preset->playSoundOnClick) SoundManager::PlaySfx(_preset->clickClipName);
    Eat(e);
}

} // namespace engine
