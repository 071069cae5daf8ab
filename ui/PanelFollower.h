#pragma once
// PanelFollower keeps a UI panel over a point of the game world (an object, or a
// fixed point) as a camera sees it, at a constant size on screen, and hides it while
// the point is behind the camera. It adapts to the render mode of the canvas above.
#include "engine/core/Component.h"
#include "engine/gui/Canvas.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Tolvane::UI {

class PanelFollower : public engine::Script {
public:
    // The target's world position, or the fixed point, plus the offset.
    engine::Vector3 targetPosition() const;
    engine::Transform* myTF();

    void SetTarget(engine::Transform* targetTF) { _targetTF = targetTF; }
    void SetRenderCamera(engine::Camera* camera);
    void SetOffset(engine::Vector3 offset) { _offset = offset; }
    // Follows a fixed point from now on: the target is cleared.
    void SetPosition(engine::Vector3 position) {
        _targetTF = nullptr;
        _position = position;
    }
    void Toggle(bool show) { gameObject()->SetActive(show); }

    void Start() override;
    void LateUpdate() override { Render(); }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_targetTF", _targetTF);
        v.Field("_camera", _camera);
        v.Field("_offset", _offset);
        v.Field("_useCanvasGroup", _useCanvasGroup);
        v.Field("_position", _position);
    }

    engine::Ref<engine::Transform> _targetTF;
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _offset;
    bool _useCanvasGroup = true;
    engine::Ref<engine::Canvas> _parentCanvas;
    engine::Ref<engine::Canvas> _selfCanvas;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Transform> _cameraTF;
    engine::Vector3 _position;

private:
    void Render();
    // One panel unit covers one screen pixel at the target's distance.
    void ApplyConstantScreenSize(const engine::Camera& camera);

    engine::Ref<engine::Transform> _myTF;
};

} // namespace Tolvane::UI
