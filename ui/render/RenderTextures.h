#pragma once
// Rendering services of the framework:
//   ScalingRenderTextureManager / ScalingRenderTextureUpdator - the game camera draws
//     into a render texture whose height follows the graphics quality (360 to 720)
//     and whose width follows the screen's aspect; a raw UI image shows it across
//     the screen, and a quality change rebuilds it.
//   ImageCreator - a snapshot camera with a backdrop and a watermark, rendering into
//     its own texture and copying the result into a texture for a callback.
//   RenderTextureCreator - numbered render textures for its camera.
//   OcclusionCullingController - an object switched on while its trigger touches
//     something and off when the contact ends (a 2D circle trigger stands for the
//     sphere volume).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Graphic.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "foundation/singletons/PresetSingleton.h"
#include "services/settings/SettingManager.h"

namespace Tolvane {

class ScalingRenderTextureManager {
public:
    using GraphicsSetting = SettingManager::GraphicsSetting;
    static const std::map<GraphicsSetting, int>& RENDER_TEXTURE_HEIGHT_DICT();

    static float rendererTextureHeight() { return _rendererTextureHeight; }
    static float rendererTextureWidth();
    static float resolutionRatio();
    // Raised with the new texture after each rebuild.
    static engine::Event<engine::RenderTexture*>& renderTextureCreated();
    // The camera that draws into the texture; the main camera while unset.
    static engine::Camera* renderCamera();
    static void SetRenderCamera(engine::Camera* camera);
    static engine::RenderTexture* renderTexture() { return _texture.get(); }

    static void InitRenderTexture();
    // At least one pixel each way; without a camera it logs once and builds nothing.
    static void SetRendererTexture(int width, int height);

    static void ResetForTests();

private:
    static void EnsureSubscribed();
    static inline float _rendererTextureHeight = 0.0f;
    static inline std::unique_ptr<engine::RenderTexture> _texture;
    static inline std::vector<std::unique_ptr<engine::RenderTexture>> _retired;
    static inline engine::Ref<engine::Camera> _renderCamera;
    static inline bool _loggedNoCamera = false;
    // Dropped when the engine shuts down, so a later engine in the same process (the tests')
    // starts with no listener left over from the last one.
    static inline engine::EventToken _qualityChanged;
    static inline engine::EventToken _frameEnd;
    static inline engine::EventToken _shuttingDown;
};

class ImageCreator : public PresetSingleton<ImageCreator> {
public:
    using TextureCallback = std::function<void(std::unique_ptr<engine::Texture2D>)>;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GameObject> _backgroundGO;
    engine::Ref<engine::GameObject> _watermarkGO;
    int _defaultWidth = 256;
    int _defaultHeight = 256;

    void Init() override;
    engine::Camera* renderCamera() const { return _camera.Get(); }
    engine::RenderTexture* renderTexture() const { return _renderTexture.get(); }

    static engine::RenderTexture* SetRenderTexture(int width, int height);
    static void ToggleCamera(bool isEnabled);
    static void ToggleBackground(bool isEnabled);
    static void SetClearFlags(engine::CameraClearFlags clearFlag);
    static void SetBackgroundAlpha(float backgroundAlpha);
    static void SetBackgroundColour(engine::Color backgroundColour);
    static void MatchCameraSettings(const engine::Camera& camera, bool forceNoAlpha);
    static void FollowTransform(const engine::Transform* transform);
    static void SetPositionOffset(engine::Vector3 position);
    // Snapshots into a new texture of the render texture's size, handed to the callback.
    static void CreateImage(const engine::Transform* transform, bool watermark, bool instant,
                            TextureCallback completeCallback);
    static void CreateImage(engine::Vector3 position, engine::Vector3 eulerAngles, bool watermark, bool instant,
                            TextureCallback completeCallback);
    static void CreateImage(const engine::Transform* transform, int width, int height, bool watermark,
                            TextureCallback completeCallback);
    // Snapshots into the caller's texture (only where the two sizes overlap).
    static void CreateImage(engine::Texture2D& texture, bool watermark, bool instant,
                            std::function<void(engine::Texture2D&)> completeCallback);

    void VisitFields(engine::FieldVisitor& v);

private:
    void Prepare(bool watermark);
    void Render(engine::Texture2D& texture);
    void TakeSnapshot(bool watermark, bool instant, TextureCallback completeCallback);
    static engine::Routine RenderNextFrame(engine::Ref<ImageCreator> self, std::function<void()> render);
    std::unique_ptr<engine::RenderTexture> _renderTexture;
};

class RenderTextureCreator : public PresetSingleton<RenderTextureCreator> {
public:
    engine::Ref<engine::Camera> _myCamera;
    engine::Ref<engine::Transform> _holderTF;

    static int generatedRenderTextureCounter() { return _generatedRenderTextureCounter; }
    engine::Transform* holderTF() const { return _holderTF ? _holderTF.Get() : transform(); }

    // Null for a missing transform; otherwise tf moves under the holder first.
    static engine::RenderTexture* GetRenderTexture(engine::Transform* tf, engine::Vector3 size,
                                                   engine::RenderTextureFormat format, bool destroyChildAfterUse);
    static engine::RenderTexture* GetRenderTexture(engine::Vector3 size, engine::RenderTextureFormat format);
    static void Reset();
    engine::RenderTexture* GenerateRenderTexture(engine::Vector3 size, engine::RenderTextureFormat format);

    static void ResetCounterForTests() { _generatedRenderTextureCounter = 0; }
    void VisitFields(engine::FieldVisitor& v);

private:
    static inline int _generatedRenderTextureCounter = 0;
    std::vector<std::unique_ptr<engine::RenderTexture>> _textures;
};

class OcclusionCullingController : public engine::Script {
public:
    engine::Ref<engine::GameObject> _occludeeGO;

    static OcclusionCullingController* Init(engine::GameObject* occludeeGO, float radius);
    // Gets or adds the circle trigger (and the kinematic body that lets it meet static colliders).
    void SetRadius(float radius);

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    void VisitFields(engine::FieldVisitor& v) { v.Field("_occludeeGO", _occludeeGO); }
};

} // namespace Tolvane

namespace Tolvane::UI {

class ScalingRenderTextureUpdator : public engine::Script {
public:
    void Awake() override;
    void Start() override { ScalingRenderTextureManager::InitRenderTexture(); }
    void LateUpdate() override;
    void ChangeTexture(engine::RenderTexture* texture);

private:
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    engine::Ref<engine::RawImage> _texture;
    engine::EventToken token_;
};

} // namespace Tolvane::UI
