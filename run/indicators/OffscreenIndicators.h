#pragma once
// Off-screen indicators: objects that register themselves get an arrow on the HUD's
// indicator layer, pinned to the layer's edge toward them and showing their distance
// from the character while it lies in a band. Registration goes through two events, so
// the indicated object needs no reference to the layer.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Text;
class Transform;
} // namespace engine
namespace Tolvane::UI {
class UIFader;
}

namespace Quillrun {

class OffscreenIndicatorManager {
public:
    static inline engine::Event<engine::Transform*, engine::GameObject*> addIndicatorEvent;
    static inline engine::Event<engine::Transform*> removeIndicatorEvent;
    static void AddIndicator(engine::Transform* target, engine::GameObject* indicatorTemplate) {
        addIndicatorEvent.Raise(target, indicatorTemplate);
    }
    static void RemoveIndicator(engine::Transform* target) { removeIndicatorEvent.Raise(target); }
};

// On the indicated object: registers it at its first enabling (every enabling without the
// safety net) and removes its indicator when disabled.
class AddToOffScreenIndicator : public engine::Script {
public:
    engine::Ref<engine::GameObject> _customIndicator;
    bool _disableSafetyNet = false;
    bool _added = false;
    void VisitFields(engine::FieldVisitor& v);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BaseOffscreenIndicator : public engine::Script {
public:
    engine::Ref<engine::Transform> targetTF;
    engine::Vector3 offset;
    bool _objectInView = true;
    engine::Vector2 _targetPoint;
    engine::Vector2 _realPoint;
    bool _isShowing = false;

    engine::Vector3 targetPosition() const;
    virtual void Initialize() {}
    virtual void SetTarget(engine::Transform* target) { targetTF = target; }
    virtual void UpdateTransform(engine::Vector3 position, engine::Vector3 up);
    virtual void OnUpdate() {}
    virtual void OnShowIndicator() { _isShowing = true; }
    virtual void OnHideIndicator() { _isShowing = false; }
    void UpdateEffects(bool inView, engine::Vector2 targetPoint, engine::Vector2 realPoint);
    void ShowIndicator();
    void HideIndicator();
    void VisitFields(engine::FieldVisitor& v);
};

class OffscreenIndicator : public BaseOffscreenIndicator {
public:
    engine::Ref<Tolvane::UI::UIFader> _uifader;
    engine::Ref<engine::Text> _distText;
    engine::Ref<engine::GameObject> visGO;
    float _showDistance = 150;
    float _hideDistance = 95;
    bool _forceRotate = false;
    engine::Vector3 _forcedRotation{1, 0, 0};
    float distance = 5000;

    bool shouldBeShowing() const { return _hideDistance < distance && distance < _showDistance; }
    void Initialize() override;
    void UpdateTransform(engine::Vector3 position, engine::Vector3 up) override;
    void OnUpdate() override;
    void OnShowIndicator() override;
    void OnHideIndicator() override;
    void VisitFields(engine::FieldVisitor& v);
};

// A bar as tall on screen as its target.
class OffscreenHeightIndicator : public OffscreenIndicator {
public:
    engine::Ref<engine::RectTransform> _mainRectTF;
    bool _useColliderBounds = false;
    bool _followBoundsCenter = false;

    void SetTarget(engine::Transform* target) override;
    void VisitFields(engine::FieldVisitor& v);
};

class OffscreenIndicatorPanel : public engine::Script {
public:
    engine::Ref<engine::GameObject> _defaultIndicatorPrefab;
    engine::Ref<engine::Canvas> _mainCanvas;
    engine::Ref<engine::RectTransform> _indicatorParentTF;
    bool _rotationFromCenter = true;
    engine::Ref<engine::Camera> _renderCamera;

    bool HasIndicator(engine::Transform* target) const;
    const std::map<int, std::pair<engine::Ref<engine::Transform>, engine::Ref<OffscreenIndicator>>>&
    activeIndicators() const {
        return _activeIndicators;
    }
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnDestroy() override { _tokens.Clear(); }
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Add(engine::Transform* target, engine::GameObject* indicatorTemplate);
    void Remove(engine::Transform* target);
    // False when the indicator went (destroyed left of the layer's pivot).
    bool UpdateIndicator(OffscreenIndicator& indicator);
    // Keyed by the target's instance id, with the target kept to see it go.
    std::map<int, std::pair<engine::Ref<engine::Transform>, engine::Ref<OffscreenIndicator>>> _activeIndicators;
    engine::EventTokenList _tokens;
    bool _ready = false;
};

} // namespace Quillrun
