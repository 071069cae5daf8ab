/*
 * Places a UI object over a world point, once in Start and again in every LateUpdate. Start finds
 * or adds the component that visibility is switched through and takes the main camera if none was
 * set. Render then tests whether the point is in front of the camera and, if so, positions, turns
 * and scales the object to suit the root canvas's render mode.
 */
#include "ui/PanelFollower.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/EventSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Screen.h"
#include "foundation/scene/TransformUtils.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::PanelFollower, "Tolvane.UI.PanelFollower", engine::Script)

namespace Tolvane::UI {

engine::Transform* PanelFollower::myTF() {
    if (!_myTF) _myTF = transform();
    return _myTF.Get();
}

engine::Vector3 PanelFollower::targetPosition() const {
    if (const engine::Transform* t = _targetTF.Get()) return t->position() + _offset;
    return _position + _offset;
}

// Passing null clears both handles. Start then falls back to the main camera, but after Start a
// null camera makes Render return early and leave the panel as it stands.
void PanelFollower::SetRenderCamera(engine::Camera* camera) {
    _camera = camera;
    _cameraTF = camera ? camera->transform() : nullptr;
}

void PanelFollower::Start() {
    // The search begins at the parent so that a canvas on this object is not taken for the one
    // above it.
    if (engine::GameObject* parent = gameObject()->parent())
        _parentCanvas = parent->GetComponentInParent<engine::Canvas>();
    // The toolkit draws UI without pixel snapping of its own, so there is no
    // pixel-perfect setting to switch off here.
    if (_useCanvasGroup) {
        _canvasGroup = TransformUtils::GetOrAddComponent<engine::CanvasGroup>(transform());
    } else {
        _selfCanvas = TransformUtils::GetOrAddComponent<engine::Canvas>(transform());
        TransformUtils::GetOrAddComponent<engine::GraphicRaycaster>(transform());
    }
    if (!_camera) _camera = engine::Camera::main();
    if (engine::Camera* c = _camera.Get()) _cameraTF = c->transform();
    Render();
}

void PanelFollower::Render() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const engine::Vector3 target = targetPosition();
    // For a camera at the origin looking along (0,0,1), a target at (0,0,5) gives (0,0,-1) and a
    // dot product of -1, so it is visible. At (0,0,-5) the product is 1 and it is hidden; exactly
    // sideways gives 0, hidden as well.
    const engine::Vector3 toCamera = (camera->transform()->position() - target).normalized();
    // The point lies in front of the camera when the camera looks against that direction.
    const bool visible = engine::Vector3::Dot(camera->transform()->forward(), toCamera) < 0.0f;
    // Only the drawing is switched. The object stays active, so a later Render can bring it back.
    if (_useCanvasGroup) {
        if (engine::CanvasGroup* g = _canvasGroup.Get()) g->alpha = visible ? 1.0f : 0.0f;
    } else if (engine::Canvas* c = _selfCanvas.Get()) {
        c->SetEnabled(visible);
    }
    if (!visible) return;
    engine::Transform* me = myTF();
    const engine::Canvas* parentCanvas = _parentCanvas.Get();
    const engine::RenderMode mode =
        parentCanvas ? parentCanvas->rootCanvas()->renderMode : engine::RenderMode::ScreenSpaceOverlay;
    switch (mode) {
    case engine::RenderMode::ScreenSpaceCamera:
        me->SetPosition(target);
        me->SetLocalRotation(engine::Quaternion::identity());
        ApplyConstantScreenSize(*camera);
        break;
    case engine::RenderMode::WorldSpace:
        me->SetPosition(target);
        ApplyConstantScreenSize(*camera);
        // A world-space canvas may face any way, so the panel takes the camera's own forward and
        // up instead of the canvas's rotation.
        me->SetRotation(engine::Quaternion::LookRotation(camera->transform()->forward(), camera->transform()->up()));
        break;
    default:
        // An overlay canvas is laid out in screen pixels, so the projected point is the position
        // and no distance scaling is needed. A missing parent canvas is handled the same way.
        me->SetPosition(camera->WorldToScreenPoint(target));
        me->SetLocalRotation(engine::Quaternion::identity());
        me->SetLocalScale({1.0f, 1.0f, 1.0f});
        break;
    }
}

void PanelFollower::ApplyConstantScreenSize(const engine::Camera& camera) {
    // Measured from the followed object; a fixed point is measured the same way.
    const engine::Vector3 from = _targetTF ? _targetTF->position() : _position;
    const float distance = engine::Vector3::Distance(camera.transform()->position(), from);
    const float h = camera.orthographic
                        ? 2.0f * camera.orthographicSize
                        : 2.0f * distance * std::tan(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // Without a screen height the division below has no meaning; the last scale is kept.
    if (screenHeight <= 0.0f) return;
    engine::Transform* me = myTF();
    const engine::Vector3 parentScale = me->parent() ? me->parent()->lossyScale() : engine::Vector3(1, 1, 1);
    // A parent flattened to zero on an axis gives 0 there instead of a division by zero.
    auto inverse = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    // World height seen per pixel. With a 90 degree field of view at distance 10, h is 2 * 10 *
    // tan(45) = 20; on a screen 1000 pixels high k is 0.02, and under a parent scaled by 2 the
    // local scale becomes 0.01.
    const float k = h / screenHeight;
    me->SetLocalScale({inverse(parentScale.x) * k, inverse(parentScale.y) * k, inverse(parentScale.z) * k});
}

} // namespace Tolvane::UI
