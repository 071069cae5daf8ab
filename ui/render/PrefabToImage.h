#pragma once
// PrefabToImage: renders one object template off-screen into a new texture or
// sprite. It copies the template under a hidden holder far from the playing area,
// frames it with a camera of its own, renders once into a temporary render texture
// and reads the pixels back. Nothing is cached: the caller owns what it gets and
// frees a sprite with DestroySprite. Only the holder's subtree is drawn, so scene
// objects that happen to lie in the icon camera's view never reach an icon.
// PrefabToImageSettings: the default camera and lighting rigs and the icon layer.
// PrefabToImageOnEnable: turns its template into an icon each time it is enabled.
#include "engine/data/FieldVisitor.h"
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Resources.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "foundation/params/ParameterOverride.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Tolvane {

class PrefabToImageSettings : public ScriptableObjectSingleton<PrefabToImageSettings> {
public:
    engine::Ref<engine::GameObject> prefabCameraRig;
    engine::Ref<engine::GameObject> prefabLightingRig;
    // The layer index icons are rendered on.
    int cameraLayerMask = 1;

    void VisitFields(engine::FieldVisitor& v);
};

class PrefabToImage {
public:
    static inline const engine::Vector3 PLACEMENT_OFFSET{1000.0f, 1000.0f, 1000.0f};
    static constexpr float NO_LIMIT_MIN = std::numeric_limits<float>::lowest();
    static constexpr float NO_LIMIT_MAX = std::numeric_limits<float>::max();
    // The camera rotation that frames a flat model as the world's cameras see it: from
    // its -z side, looking toward +z. The rotation (0, 0, 0) frames it from +z, from
    // behind, so a sprite model comes out mirrored left to right.
    static inline const engine::Vector3 FRONT_OF_FLAT_MODEL{0.0f, 180.0f, 0.0f};

    PrefabToImage(engine::GameObject* prefab, bool useTemplateCamera, bool useTemplateLighting);
    PrefabToImage(engine::GameObject* prefab, engine::GameObject* cameraRig, engine::GameObject* lightingRig);
    // Disposes what is left, so an instance never outlives its scope in the scene.
    virtual ~PrefabToImage();
    PrefabToImage(const PrefabToImage&) = delete;
    PrefabToImage& operator=(const PrefabToImage&) = delete;

    // --- one-call operations (the caller owns the result; null on failure) ----------
    static std::unique_ptr<engine::Sprite> GetSpriteWithAlphaInstant(engine::GameObject* prefab, int width,
                                                                     int height, bool isOrthographic,
                                                                     engine::Vector3 cameraRotation);
    static std::unique_ptr<engine::Texture2D> GetTextureWithAlphaInstant(engine::GameObject* prefab, int width,
                                                                         int height, bool isOrthographic,
                                                                         engine::Vector3 cameraRotation);
    // A sprite over the whole texture, pivot in the centre, the smaller side one unit.
    static std::unique_ptr<engine::Sprite> CreateSprite(std::unique_ptr<engine::Texture2D> texture);
    // Destroys the sprite with its texture; nothing for none.
    static void DestroySprite(std::unique_ptr<engine::Sprite>& sprite);
    // The bounds of the renderers that draw while the copy (or template) is shown: switched
    // on, on objects whose own flags up to it are on.
    static engine::Bounds VisibleBounds(const engine::GameObject* copy);
    // Logs when the instance's holder still exists.
    static void CheckForLeaks(const engine::Ref<engine::GameObject>& holder);

    // --- instance ---------------------------------------------------------------------
    bool isNull() const { return !_holder; }
    void SetTransparent() { SetBackgroundColour(engine::Color(0, 0, 0, 0)); }
    void SetBackgroundColour(engine::Color color);
    void SetBackgroundSkybox();
    void SetOrthographic(bool isOrthographic);
    void SetFieldOfView(float fov);
    void SetCameraView(bool isOrthographic, float fov);
    // Frames the copy from the direction the Euler angles turn (0, 0, -1) to; a
    // negative limit is off.
    void AutoPositionCamera(engine::Vector3 rotation, float minDistance, float maxDistance);
    // Renders once; null (logged) for a size below one pixel or without a copy.
    std::unique_ptr<engine::Texture2D> ToTexture(int width, int height);
    std::unique_ptr<engine::Sprite> ToSprite(int width, int height);
    void SetCameraRig(bool useTemplate);
    void SetCameraRig(engine::GameObject* obj);
    void SetLightingRig(bool useTemplate);
    void SetLightingRig(engine::GameObject* obj);
    void SetToLayer();
    void SetToLayer(int layer);
    void ResetObjectTransform();
    void TogglePostProcessing(bool) {}
    static engine::RenderTextureFormat GetSupportedRenderTextureFormat() {
        return engine::RenderTextureFormat::Default;
    }
    void DestroyPrefab();
    virtual void Dispose();

    engine::GameObject* holder() const { return _holder.Get(); }
    engine::GameObject* prefabInstance() const { return _prefabInstance.Get(); }
    engine::Camera* camera() const { return _mainRenderCamera.Get(); }
    engine::GameObject* cameraRig() const { return _cameraRig.Get(); }
    engine::GameObject* lightingRig() const { return _lightingRig.Get(); }

    static PrefabToImageSettings& settings() { return PrefabToImageSettings::current(); }

private:
    void CreateSceneReferences(engine::GameObject* prefab, engine::GameObject* cameraRig,
                               engine::GameObject* lightingRig);
    void CreateHolder();
    void CreatePrefabCopy(engine::GameObject* prefab);
    void CreateCameraRig(engine::GameObject* rigTemplate);
    void CreateLightingRig(engine::GameObject* rigTemplate);
    void DestroyLightingRig();
    void DestroyCameraRig();
    void DestroyHolderObject();
    void RenderCamera();

    engine::Ref<engine::GameObject> _holder;
    engine::Ref<engine::GameObject> _cameraRig;
    engine::Ref<engine::GameObject> _lightingRig;
    engine::Ref<engine::Camera> _mainRenderCamera;
    engine::Ref<engine::GameObject> _prefabInstance;
};

class PrefabToImageOnEnable : public engine::Script {
public:
    engine::Ref<engine::GameObject> prefab;
    int spriteWidth = 128;
    int spriteHeight = 128;
    GameObjectParameter useCustomCamera;
    GameObjectParameter useCustomLighting;
    BoolParameter isOrthographic;
    Vector3Parameter cameraAngle;
    Vector2Parameter previewFraming;
    BoolParameter usePostProcessing;
    ColorParameter backgroundColour;
    bool isDebug = false;

    PrefabToImageOnEnable();
    void OnEnable() override;
    void OnDisable() override;
    engine::Sprite* iconSprite() const { return _iconSprite.get(); }

    void VisitFields(engine::FieldVisitor& v);

private:
    std::unique_ptr<engine::Sprite> _iconSprite;
};

} // namespace Tolvane
