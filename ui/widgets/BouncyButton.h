#pragma once
// BouncyButton makes a selectable control springy: it scales up while hovered,
// down while pressed and back when released, each change an ease tween in real
// time, and can play sounds on hover and click and lift the control above its
// neighbours while hovered. Its look comes from a BouncyButtonPreset asset.
#include "engine/data/FieldVisitor.h"
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Resources.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Selectable.h"
#include "ui/motion/EaseTypeTween.h"
#include "ui/motion/TweenRunner.h"

namespace Tolvane::UI {

class BouncyButtonPreset : public engine::DataAsset {
public:
    bool eatInteractionEvents = false;
    bool allowHighlighting = false;
    EaseInterpBlock curves = EaseInterpBlock::defaultCurveBlock;
    bool overrideSortingOrder = false;
    int normalSortingOrder = -1;
    int hoveredSortingOrder = 5;
    bool playSoundOnHover = true;
    std::string hoverClipName = "BUTTON_Light_Switch_03_stereo";
    bool playSoundOnClick = true;
    std::string clickClipName = "BUTTON_Light_Switch_03_stereo";

    void VisitFields(engine::FieldVisitor& v);
};

} // namespace Tolvane::UI

namespace engine {

class BouncyButton : public Script,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerClickHandler {
public:
    static constexpr const char* DEFAULT_BOUNCY_BUTTON_PRESET = "BouncyButtonPresets/DefaultBouncyButtonPreset";

    // An unset preset takes the default one when the button is created.
    Ref<Tolvane::UI::BouncyButtonPreset> _preset;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    float currentSizeMult() const { return _currentSizeMult; }
    bool isHovering() const { return _isHovering; }
    bool isMouseDown() const { return _isMouseDown; }
    bool isPlayingAnim() const { return _isPlayingAnim; }
    Canvas* sortingCanvas() const { return m_CanvasComponent.Get(); }

    void VisitFields(FieldVisitor& v) { v.Field("_preset", _preset); }

private:
    bool Interactable() const;
    void ScaleTween(const Tolvane::UI::EaseData& data);
    void SetSortingOrder(bool hovered);
    void Eat(PointerEventData& e) const;

    Ref<Selectable> _selectable;
    Ref<Transform> m_RectTransform;
    Tolvane::UI::TweenRunner m_AnimCurveTweenRunner;
    Ref<Canvas> m_CanvasComponent;
    Vector3 _initialScale = Vector3::one();
    float _currentSizeMult = 1.0f;
    bool _isHovering = false;
    bool _isMouseDown = false;
    bool _isPlayingAnim = false;
};

} // namespace engine
