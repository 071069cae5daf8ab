/*
 * Keeps the list of enabled cameras, gives each a place in the frame's render hook, and converts
 * points between world, viewport and screen. Enabling a camera lists it and hooks its drawing;
 * disabling undoes both. The conversions go through CameraProjection, which takes a snapshot of
 * the transform, lens and pixel viewport, so one that is kept goes stale when the camera moves or
 * its target is resized.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Vector4.h"
#include "engine/render/Graphics.h"

ENGINE_REGISTER_TYPE(engine::Camera, "engine.Camera", engine::Behaviour)

namespace engine {

namespace {
// Holds cameras in the order they were enabled; a camera switched off and on again moves to the
// end. The pointers are not owned.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera() = default;

Camera::~Camera() {
    auto& r = Registry();
    // Erasing a camera that is no longer listed does nothing, so this is harmless after
    // OnComponentDisabled and keeps a dangling pointer out of the list otherwise.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Camera::OnComponentEnabled() {
    Registry().push_back(this);
    slot_ = Engine::hooks().render.Add(
        RenderSlot::Cameras, depth_, [this] { Graphics::DrawCamera(*this); }, DebugName());
}

void Camera::OnComponentDisabled() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    slot_.Release();
}

void Camera::SetDepth(float depth) {
    depth_ = depth;
    // Without a slot the camera is off, and OnComponentEnabled will pass the stored depth when it
    // comes on.
    if (slot_) Engine::hooks().render.SetOrder(slot_, depth);
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("clearFlags", clearFlags);
    v.Field("backgroundColor", backgroundColor);
    v.Field("cullingMask", cullingMask);
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("fieldOfView", fieldOfView);
    v.Field("usePhysicalProperties", usePhysicalProperties);
    v.Field("focalLength", focalLength);
    v.Field("sensorSize", sensorSize);
    v.Field("lensShift", lensShift);
    v.Field("gateFit", gateFit);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    // The rectangle travels as x, y, width, height in a Vector4, and whatever the visitor leaves
    // there is copied back, so one path serves both reading and writing fields.
    Vector4 r(rect.x, rect.y, rect.width, rect.height);
    v.Field("rect", r);
    rect = Rect(r.x, r.y, r.z, r.w);
    float d = depth_;
    v.Field("depth", d);
    // A changed depth goes through SetDepth so that a live camera's place in the render order
    // moves too.
    if (d != depth_) SetDepth(d);
    v.Field("renderingPath", renderingPath);
    v.Field("useOcclusionCulling", useOcclusionCulling);
    v.Field("allowHDR", allowHDR);
    v.Field("allowMSAA", allowMSAA);
    v.Field("allowDynamicResolution", allowDynamicResolution);
    v.Field("targetDisplay", targetDisplay);
    v.Field("targetTexture", targetTexture);
}

void Camera::Render(const Transform* onlyUnder) {
    RenderBackend* backend = Graphics::backend();
    if (!backend || isBeingDestroyed()) return;
    // Drawing may switch the backend's target, so the one in force is remembered. The clip is not
    // remembered: afterwards it covers the whole restored target.
    RenderTexture* previous = backend->target();
    Graphics::DrawCamera(*this, onlyUnder);
    backend->SetTarget(previous);
    backend->SetClip(PixelRect{0, 0, backend->targetWidth(), backend->targetHeight()});
}

Rect Camera::pixelRect() const {
    float w = 0, h = 0;
    if (const RenderTexture* t = targetTexture.Get()) {
        w = static_cast<float>(t->width());
        h = static_cast<float>(t->height());
    } else if (const RenderBackend* b = Graphics::backend()) {
        w = static_cast<float>(b->width());
        h = static_cast<float>(b->height());
    }
    // The viewport is clipped to the target, as a camera cannot draw outside it.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    // Both edges are clamped before the size is taken. With x 0.5 and width 1 on a target 800
    // wide, the edges are 0.5 and 1, giving x 400 and width 400. A viewport wholly outside gets
    // size 0, never a negative one.
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Unit scale is used on purpose in the matrix, so scaling the camera's object does not zoom or
    // distort the view.
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

// Works out the values shared by all points. An orthographic size of 5 on 1920 by 1080 pixels
// gives half height 5 and half width about 8.89; a perspective view of 60 degrees gives tan 30,
// about 0.577, as the half height at distance 1.
CameraProjection::CameraProjection(const Camera& camera) : pixels(camera.pixelRect()) {
    const Transform* t = camera.transform();
    position = t->position();
    const Matrix4x4 r = Matrix4x4::Rotate(t->rotation());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            invRot[i][j] = r(i, j);
            rot[i][j] = r(j, i); // a rotation's inverse is its transpose
        }
    }
    orthographic = camera.orthographic;
    const float aspect = pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
    // Size 0 is replaced by a tiny one because ToViewport divides by it.
    halfHeight = orthographic ? (camera.orthographicSize != 0.0f ? camera.orthographicSize : 1e-6f)
                              : std::tan(camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    halfWidth = halfHeight * aspect;
}

Vector3 CameraProjection::ToViewport(Vector3 w) const {
    const Vector3 d = w - position;
    const float cx = rot[0][0] * d.x + rot[0][1] * d.y + rot[0][2] * d.z;
    const float cy = rot[1][0] * d.x + rot[1][1] * d.y + rot[1][2] * d.z;
    const float cz = rot[2][0] * d.x + rot[2][1] * d.y + rot[2][2] * d.z;
    if (orthographic) return {0.5f + cx / (2.0f * halfWidth), 0.5f + cy / (2.0f * halfHeight), cz};
    // A depth near zero is replaced to avoid dividing by it, while the returned z stays the true
    // depth. Points behind the camera have negative z and come out mirrored, so callers must look
    // at z before using x and y.
    const float z = std::fabs(cz) > 1e-6f ? cz : 1e-6f;
    return {0.5f + cx / (2.0f * z * halfWidth), 0.5f + cy / (2.0f * z * halfHeight), cz};
}

Vector3 CameraProjection::FromViewport(Vector3 v) const {
    // Undoes ToViewport. A perspective view widens with distance, so offsets grow with v.z; at v.z
    // 0 every viewport point falls on the camera's position.
    const float scale = orthographic ? 1.0f : v.z;
    const Vector3 c((v.x - 0.5f) * 2.0f * halfWidth * scale, (v.y - 0.5f) * 2.0f * halfHeight * scale, v.z);
    return position + Vector3(invRot[0][0] * c.x + invRot[0][1] * c.y + invRot[0][2] * c.z,
                              invRot[1][0] * c.x + invRot[1][1] * c.y + invRot[1][2] * c.z,
                              invRot[2][0] * c.x + invRot[2][1] * c.y + invRot[2][2] * c.z);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return CameraProjection(*this).ToViewport(world); }
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const { return CameraProjection(*this).FromViewport(v); }

Rect Camera::screenPixelRect() const {
    const RenderTexture* t = targetTexture.Get();
    const RenderBackend* b = Graphics::backend();
    // Only a target that covers the screen, with a backend present, is measured in screen pixels;
    // otherwise the target's own pixels apply.
    if (!t || !t->coversScreen || !b) return pixelRect();
    const float w = static_cast<float>(b->width()), h = static_cast<float>(b->height());
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = screenPixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = screenPixelRect();
    // An empty viewport yields 0 on that axis instead of a division by zero.
    return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    // Orthographic rays are parallel and start on the near plane. Perspective rays all start at
    // the camera and pass through the viewport point at depth 1.
    if (orthographic) {
        const Vector3 origin = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
        return Ray(origin, transform()->forward());
    }
    const Vector3 origin = transform()->position();
    return Ray(origin, ViewportToWorldPoint(Vector3(v.x, v.y, 1.0f)) - origin);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
    // The earliest enabled match wins; depth plays no part.
    for (Camera* c : Registry()) {
        if (!c->isBeingDestroyed() && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry()) {
        if (!c->isBeingDestroyed()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

} // namespace engine
