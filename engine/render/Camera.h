#pragma once
// A camera: the view of the world drawn into its viewport of the screen or of a
// target texture, orthographic (2D) or perspective, with a culling mask, a clear
// colour and a depth that orders cameras. Also the conversions between world,
// viewport (0..1) and screen (pixels, origin bottom left) coordinates.
// The camera looks along its transform's forward (+z); up is the transform's up.
#include <vector>

#include "engine/core/Event.h"

#include "engine/core/Component.h"
#include "engine/data/Enum.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"

namespace engine {

class FieldVisitor;
class Camera;
class Transform;

// A camera's world-to-viewport mapping worked out once, for the many points a frame
// projects (the camera's own conversions use it too).
struct CameraProjection {
    explicit CameraProjection(const Camera& camera);
    Vector3 ToViewport(Vector3 world) const;
    Vector3 FromViewport(Vector3 viewport) const;
    // Target pixels (origin bottom left).
    Vector2 ToPixels(Vector3 world) const {
        const Vector3 v = ToViewport(world);
        return {pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height};
    }

    Vector3 position;
    float rot[3][3];    // world to camera
    float invRot[3][3]; // camera to world
    bool orthographic;
    float halfWidth;  // orthographic: half the view's width in world units; perspective: tan × aspect
    float halfHeight; // orthographic size, or tan(fov / 2)
    Rect pixels;
};

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class CameraGateFit { Vertical = 1, Horizontal = 2, Fill = 3, Overscan = 4, None = 0 };
enum class RenderingPath {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3
};
ENGINE_ENUM(CameraClearFlags, "engine.CameraClearFlags", Skybox, SolidColor, Depth, Nothing)
ENGINE_ENUM(CameraGateFit, "engine.CameraGateFit", Vertical, Horizontal, Fill, Overscan, None)
ENGINE_ENUM(RenderingPath, "engine.RenderingPath", UsePlayerSettings, VertexLit, Forward, DeferredLighting,
            DeferredShading)

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // --- settings ----------------------------------------------------------------
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 1.0f};
    int cullingMask = -1; // bit per layer
    bool orthographic = true;
    float orthographicSize = 5.0f; // half the view's height in world units
    float fieldOfView = 60.0f;     // vertical, degrees
    bool usePhysicalProperties = false;
    float focalLength = 50.0f;
    Vector2 sensorSize{36.0f, 24.0f};
    Vector2 lensShift;
    CameraGateFit gateFit = CameraGateFit::Horizontal;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1}; // viewport in normalised target coordinates
    RenderingPath renderingPath = RenderingPath::UsePlayerSettings;
    bool useOcclusionCulling = true;
    bool allowHDR = false;
    bool allowMSAA = false;
    bool allowDynamicResolution = false;
    int targetDisplay = 0;
    Ref<RenderTexture> targetTexture; // null: the screen

    // Lower draws first; equal depths draw in the order the cameras came on.
    float depth() const { return depth_; }
    void SetDepth(float depth);

    void VisitFields(FieldVisitor& v);

    // Draws the view into its target now, even while the camera is switched off; the
    // drawing target in force before is put back. With onlyUnder, only that subtree's
    // renderers are drawn, whatever else lies in view.
    void Render(const Transform* onlyUnder = nullptr);

    // --- derived -----------------------------------------------------------------
    // The viewport in target pixels (origin bottom left).
    Rect pixelRect() const;
    // The viewport in screen pixels: the target's pixels, except for a target shown
    // across the screen (RenderTexture::coversScreen), whose screen points are the screen's.
    Rect screenPixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Screen points are target pixels; z is the distance along the view direction.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    Matrix4x4 worldToCameraMatrix() const;

    // --- registry ----------------------------------------------------------------
    // The first enabled camera on an active object tagged "MainCamera"; null when none.
    static Camera* main();
    // Enabled cameras on active objects, by depth (equal depths keep creation order).
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

protected:
    // A live camera holds a place in the frame's camera slot, ordered by depth.
    void OnComponentEnabled() override;
    void OnComponentDisabled() override;

private:
    float depth_ = 0.0f;
    EventToken slot_;
};

} // namespace engine
