/*
 * Computes camera distances, positions and orthographic sizes from the space diagonal of a
 * bounding box. The overloads taking an object first build its box with ObjectBounds and then call
 * the overload taking a box, so both kinds share one formula. PaddedDiagonal is the common measure
 * behind the perspective and orthographic results. Apart from CopyCoreCameraValues, which writes
 * to its second camera, the functions only return values.
 */
#include "foundation/camera/CameraUtils.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace Tolvane {

namespace {
// π / 180 as a 32-bit float, as the framing rule states it.
constexpr float DEG_TO_RAD = 0.017453292f;

// Padding is a share of the diagonal, not a length: a box of size (2, 3, 6) has diagonal 7, and
// padding 0.1 makes it 7.7.
float PaddedDiagonal(const engine::Bounds& bounds, float padding) {
    const float d = bounds.size().magnitude();
    return d + d * padding;
}
} // namespace

engine::Bounds CameraUtils::ObjectBounds(const engine::GameObject& obj) {
    // This empty box at the object's position is the result when no renderer counts, so callers
    // then get a diagonal of zero.
    engine::Bounds out(obj.transform()->position(), engine::Vector3());
    bool first = true;
    // Until the shared bounds helpers exist this is their union rule: a switched-off
    // renderer or an all-zero box (nothing to draw) does not pull the box to the origin.
    for (const engine::Renderer* r : obj.GetComponentsInChildren<engine::Renderer>(false)) {
        if (!r->enabled()) continue;
        const engine::Bounds b = r->bounds();
        if (b.center == engine::Vector3() && b.extents == engine::Vector3()) continue;
        // The first box replaces the starting one instead of joining it; otherwise the object's
        // own position would stretch the result.
        if (first) {
            out = b;
            first = false;
        } else {
            out.Encapsulate(b);
        }
    }
    return out;
}

float CameraUtils::GetDistanceOfCameraFromObject(const engine::Camera& camera, const engine::Bounds& bounds,
                                                 engine::Vector3, float padding) {
    // Half the diagonal over the tangent of half the view angle: diagonal 10 at 90 degrees gives 5
    // / tan(45°) = 5, and padding 0.5 makes it 7.5. The angle must lie strictly between 0 and 180
    // degrees; at 0 this divides by zero.
    return PaddedDiagonal(bounds, padding) * 0.5f / std::tan(camera.fieldOfView * 0.5f * DEG_TO_RAD);
}

float CameraUtils::GetDistanceOfCameraFromObject(const engine::Camera& camera, const engine::GameObject& obj,
                                                 engine::Vector3 direction, float padding) {
    return GetDistanceOfCameraFromObject(camera, ObjectBounds(obj), direction, padding);
}

engine::Vector3 CameraUtils::GetCameraPositionFromObject(const engine::Camera& camera, const engine::Bounds& bounds,
                                                         engine::Vector3 direction, float padding) {
    const float distance = GetDistanceOfCameraFromObject(camera, bounds, direction, padding);
    // The direction points from camera to object, hence the minus: looking along (0, 0, 1) from
    // distance 5 puts the camera at centre + (0, 0, -5). Turning the camera towards the object is
    // left to the caller.
    return bounds.center + (-direction.normalized()) * distance;
}

engine::Vector3 CameraUtils::GetCameraPositionFromObject(const engine::Camera& camera, const engine::GameObject& obj,
                                                         engine::Vector3 direction, float padding) {
    // The box is measured once, so centre and distance come from the same box.
    return GetCameraPositionFromObject(camera, ObjectBounds(obj), direction, padding);
}

float CameraUtils::GetOrthographicSizeForObject(const engine::Bounds& bounds, float padding) {
    // An orthographic size is half the view's height, so a padded diagonal of 7.7 gives 3.85.
    return PaddedDiagonal(bounds, padding) * 0.5f;
}

float CameraUtils::GetOrthographicSizeForObject(const engine::GameObject& obj, float padding) {
    return GetOrthographicSizeForObject(ObjectBounds(obj), padding);
}

// Copies settings only; the receiving camera's transform is not touched. Values for both
// projections are copied, whichever the donor uses.
void CameraUtils::CopyCoreCameraValues(const engine::Camera& donor, engine::Camera& to) {
    to.clearFlags = donor.clearFlags;
    to.backgroundColor = donor.backgroundColor;
    to.cullingMask = donor.cullingMask;
    to.orthographic = donor.orthographic;
    to.orthographicSize = donor.orthographicSize;
    to.fieldOfView = donor.fieldOfView; // before the physical-camera flag and focal length
    to.usePhysicalProperties = donor.usePhysicalProperties;
    to.focalLength = donor.focalLength;
    to.sensorSize = donor.sensorSize;
    to.lensShift = donor.lensShift;
    to.gateFit = donor.gateFit;
    to.nearClipPlane = donor.nearClipPlane;
    to.farClipPlane = donor.farClipPlane;
    to.rect = donor.rect;
    to.SetDepth(donor.depth());
    to.renderingPath = donor.renderingPath;
    to.useOcclusionCulling = donor.useOcclusionCulling;
    to.allowHDR = donor.allowHDR;
    to.allowMSAA = donor.allowMSAA;
    to.allowDynamicResolution = donor.allowDynamicResolution;
    to.targetDisplay = donor.targetDisplay;
}

} // namespace Tolvane
