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
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera() = default;

Camera::~Camera() {
    auto& r = Registry();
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
    Vector4 r(rect.x, rect.y, rect.width, rect.height);
    v.Field("rect", r);
    rect = Rect(r.x, r.y, r.z, r.w);
    float d = depth_;
    v.Field("depth", d);
    if (d != depth_) SetDepth(d);
    v.Field("renderingPath", renderingPath);
    v.Field("useOcclusionCulling", useOcclusionCulling);
    v.Field("allowHDR", allowHDR);
    v.Field("allowMSAA", allowMSAA);
    v.Field("allowDynamicResolution", allowDynamicResolution);
    v.Field("targetDisplay", targetDisplay);
    v.Field("targetTexture", targetTexture);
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
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    const Vector3 c = Quaternion::Inverse(t->rotation()) * (world - t->position());
    const float a = aspect();
    if (orthographic) {
        const float size = orthographicSize != 0.0f ? orthographicSize : 1e-6f;
        return {0.5f + c.x / (2.0f * size * a), 0.5f + c.y / (2.0f * size), c.z};
    }
    const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float z = std::fabs(c.z) > 1e-6f ? c.z : 1e-6f;
    return {0.5f + c.x / (2.0f * z * tanHalf * a), 0.5f + c.y / (2.0f * z * tanHalf), c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = transform();
    const float a = aspect();
    Vector3 c;
    if (orthographic) {
        c = {(v.x - 0.5f) * 2.0f * orthographicSize * a, (v.y - 0.5f) * 2.0f * orthographicSize, v.z};
    } else {
        const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        c = {(v.x - 0.5f) * 2.0f * v.z * tanHalf * a, (v.y - 0.5f) * 2.0f * v.z * tanHalf, v.z};
    }
    return t->position() + t->rotation() * c;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    return {r.width > 0.0f ? (s.x - r.x) / r.width : 0.0f, r.height > 0.0f ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 v) const {
    if (orthographic) {
        const Vector3 origin = ViewportToWorldPoint(Vector3(v.x, v.y, nearClipPlane));
        return Ray(origin, transform()->forward());
    }
    const Vector3 origin = transform()->position();
    return Ray(origin, ViewportToWorldPoint(Vector3(v.x, v.y, 1.0f)) - origin);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Camera* Camera::main() {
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
