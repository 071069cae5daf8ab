#pragma once
// Framing helpers for cameras: how far a perspective camera must stand from an
// object (or where, along a viewing direction), or how large an orthographic size
// must be, for the object's box to fit with a padding share; and copying the core
// settings of one camera to another. Stateless.
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace Tolvane {

class CameraUtils {
public:
    // The box's space diagonal (with padding) framed by the vertical field of view;
    // direction is not used.
    static float GetDistanceOfCameraFromObject(const engine::Camera& camera, const engine::Bounds& bounds,
                                               engine::Vector3 direction, float padding);
    static float GetDistanceOfCameraFromObject(const engine::Camera& camera, const engine::GameObject& obj,
                                               engine::Vector3 direction, float padding);
    // The box's centre, backed off along -direction (normalised) by that distance.
    static engine::Vector3 GetCameraPositionFromObject(const engine::Camera& camera, const engine::Bounds& bounds,
                                                       engine::Vector3 direction, float padding);
    static engine::Vector3 GetCameraPositionFromObject(const engine::Camera& camera, const engine::GameObject& obj,
                                                       engine::Vector3 direction, float padding);
    // Half the padded space diagonal.
    static float GetOrthographicSizeForObject(const engine::Bounds& bounds, float padding = 0.0f);
    static float GetOrthographicSizeForObject(const engine::GameObject& obj, float padding = 0.0f);
    static void CopyCoreCameraValues(const engine::Camera& donorCam, engine::Camera& recieveCam);

    // The union of the renderers' world boxes on obj and its active descendants
    // (switched-off renderers and all-zero boxes left out).
    static engine::Bounds ObjectBounds(const engine::GameObject& obj);
};

} // namespace Tolvane
