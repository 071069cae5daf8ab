/*
 * Renders a copy of a prefab to a texture or sprite inside a small private scene. Construction
 * builds a holder object with the copy, a camera rig and a lighting rig below it, and the holder
 * stays switched off except during a render. Callers then adjust the camera, background and layer,
 * ask for the image, and dispose of the scene. Camera settings live on the current camera, so a
 * rig has to be exchanged before they are made. The component at the end runs this whole sequence
 * when enabled and shows the resulting sprite on its own object.
 */
#include "ui/render/PrefabToImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Graphic.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/camera/CameraUtils.h"
#include "foundation/files/TextureUtils.h"
#include "foundation/math/BoundsUtils.h"
#include "foundation/scene/Layer.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Tolvane::PrefabToImageSettings, "Tolvane.PrefabToImageSettings", engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::PrefabToImageOnEnable, "Tolvane.PrefabToImageOnEnable", engine::Script)

namespace Tolvane {

using engine::Camera;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

void PrefabToImageSettings::VisitFields(engine::FieldVisitor& v) {
    v.Field("prefabCameraRig", prefabCameraRig);
    v.Field("prefabLightingRig", prefabLightingRig);
    v.Field("cameraLayerMask", cameraLayerMask);
}

namespace {

void ResetTransform(engine::Transform* t) {
    t->SetLocalPosition(Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    t->SetLocalScale(Vector3::one());
}

// A negative bound means no limit on that side. The upper bound is applied last and wins if the
// two cross: value 5 with bounds 8 and 6 becomes 8, then 6.
float Limit(float value, float minDistance, float maxDistance) {
    if (minDistance >= 0.0f) value = std::max(minDistance, value);
    if (maxDistance >= 0.0f) value = std::min(maxDistance, value);
    return value;
}

} // namespace

// Renderers that draw while the copy is shown: switched on, and on objects whose own
// flags up to the copy are on (the holder itself is off between renders).
engine::Bounds PrefabToImage::VisibleBounds(const GameObject* copy) {
    std::vector<engine::Renderer*> shown;
    // Inactive objects have to be included, because the holder is off between renders and
    // everything below it counts as inactive.
    for (engine::Renderer* r : copy->GetComponentsInChildren<engine::Renderer>(true)) {
        bool active = true;
        // Climbs from the renderer's object to the copy, testing the copy's own flag last, and
        // stops there so that the holder's flag is not read. One switched-off object on the way
        // drops the renderer.
        for (const GameObject* g = r->gameObject(); g && active; g = g == copy ? nullptr : g->parent()) {
            active = g->activeSelf();
        }
        if (active) shown.push_back(r);
    }
    return BoundsUtils::GetBounds(shown, false);
}

// Picks the rig templates from the shared settings. A null template, whether not wanted or not
// set, makes the other constructor's path generate a plain rig.
PrefabToImage::PrefabToImage(GameObject* prefab, bool useTemplateCamera, bool useTemplateLighting)
    : PrefabToImage(prefab, useTemplateCamera ? settings().prefabCameraRig.Get() : nullptr,
                    useTemplateLighting ? settings().prefabLightingRig.Get() : nullptr) {}

PrefabToImage::PrefabToImage(GameObject* prefab, GameObject* cameraRig, GameObject* lightingRig) {
    CreateSceneReferences(prefab, cameraRig, lightingRig);
    // The delayed check gets its own reference to the holder and not this object, which may be
    // gone a second later. A holder destroyed by then makes the check pass silently.
    const Ref<GameObject> holder = _holder;
    TimeManager::Invoke([holder] { CheckForLeaks(holder); }, 1.0f);
}

PrefabToImage::~PrefabToImage() {
    if (!isNull()) Dispose();
}

// The holder comes first, since the other three steps parent their objects to it.
void PrefabToImage::CreateSceneReferences(GameObject* prefab, GameObject* cameraRig, GameObject* lightingRig) {
    CreateHolder();
    CreatePrefabCopy(prefab);
    CreateCameraRig(cameraRig);
    CreateLightingRig(lightingRig);
}

// The holder is moved away by the placement offset, kept across scene loads and switched off
// before anything is put below it, so its contents stay inactive until RenderCamera.
void PrefabToImage::CreateHolder() {
    if (GameObject* old = _holder.Get()) engine::DestroyImmediate(old);
    GameObject* holder = GameObject::Create("PrefabToImage - Instance");
    ResetTransform(holder->transform());
    holder->transform()->SetPosition(PLACEMENT_OFFSET);
    engine::DontDestroyOnLoad(holder);
    holder->SetActive(false);
    _holder = holder;
}

// Without a prefab the holder and rigs still exist but there is no copy, and ToTexture then
// reports that there is nothing to render.
void PrefabToImage::CreatePrefabCopy(GameObject* prefab) {
    if (!prefab) {
        engine::Log::Error("PrefabToImage: No prefab to render");
        return;
    }
    // A copy of a switched-off template starts nothing before its scripts are off.
    const bool wasActive = prefab->activeSelf();
    prefab->SetActive(false);
    GameObject* copy = engine::Instantiate(prefab, _holder->transform(), false);
    // The template's own flag is put back before the result is checked, so a failed copy does not
    // leave the caller's prefab switched off.
    prefab->SetActive(wasActive);
    if (!copy) return;
    // Position and rotation are cleared but the authored scale is kept; ResetObjectTransform
    // clears the scale as well.
    copy->transform()->SetLocalPosition(Vector3::zero());
    copy->transform()->SetLocalRotation(engine::Quaternion::identity());
    for (engine::Script* s : copy->GetComponentsInChildren<engine::Script>(true)) s->SetEnabled(false);
    for (engine::TrailRenderer* t : copy->GetComponentsInChildren<engine::TrailRenderer>(true)) t->SetEnabled(false);
    // This sets only the copy's own flag. Below the switched-off holder it remains inactive, and
    // it appears when RenderCamera switches the holder on.
    copy->SetActive(true);
    _prefabInstance = copy;
}

// Leaves the object with a rig and a camera in every case: a missing template, or one without a
// camera in it, is replaced by a new object carrying a camera.
void PrefabToImage::CreateCameraRig(GameObject* rigTemplate) {
    GameObject* rig = nullptr;
    Camera* camera = nullptr;
    if (rigTemplate) {
        rig = engine::Instantiate(rigTemplate, _holder->transform(), false);
        camera = rig ? rig->GetComponentInChildren<Camera>(true) : nullptr;
        if (rig && !camera) {
            engine::Log::Error("Prefab To Image: Unable to Initialize our CameraRig, our provided rig '" +
                               rigTemplate->name +
                               "' does not have a Camera Component. This is Required - We are generating a new one "
                               "instead");
            engine::DestroyImmediate(rig);
            rig = nullptr;
        }
    }
    if (!rig) {
        rig = GameObject::Create("Camera Rig");
        camera = rig->AddComponent<Camera>();
    }
    rig->transform()->SetParent(_holder->transform(), false);
    // Only the rig's root is reset; a camera on a child object keeps the offset it has within the
    // rig.
    ResetTransform(rig->transform());
    // The camera component is kept disabled, and RenderCamera draws with it by calling Render
    // directly.
    camera->SetEnabled(false);
    _cameraRig = rig;
    _mainRenderCamera = camera;
}

// The fallback rig is an empty object with no light on it, so a null template adds no lighting.
void PrefabToImage::CreateLightingRig(GameObject* rigTemplate) {
    GameObject* rig = rigTemplate ? engine::Instantiate(rigTemplate, _holder->transform(), false) : nullptr;
    if (!rig) rig = GameObject::Create("Lighting Rig");
    rig->transform()->SetParent(_holder->transform(), false);
    ResetTransform(rig->transform());
    _lightingRig = rig;
}

void PrefabToImage::SetBackgroundColour(engine::Color color) {
    if (Camera* c = camera()) {
        c->clearFlags = engine::CameraClearFlags::SolidColor;
        c->backgroundColor = color;
    }
}

void PrefabToImage::SetBackgroundSkybox() {
    if (Camera* c = camera()) c->clearFlags = engine::CameraClearFlags::Skybox;
}

void PrefabToImage::SetOrthographic(bool isOrthographic) {
    if (Camera* c = camera()) c->orthographic = isOrthographic;
}

// The number is an orthographic size or a field of view depending on the camera's present mode, so
// the mode has to be set first, as SetCameraView does. With an orthographic camera, 5 goes to
// orthographicSize and fieldOfView is left alone.
void PrefabToImage::SetFieldOfView(float fov) {
    Camera* c = camera();
    if (!c) return;
    if (c->orthographic) {
        c->orthographicSize = fov;
    } else {
        c->fieldOfView = fov;
    }
}

void PrefabToImage::SetCameraView(bool isOrthographic, float fov) {
    SetOrthographic(isOrthographic);
    SetFieldOfView(fov);
}

// Points the camera at the centre of the visible bounds from a distance that depends on their
// size. It reads the copy as it is now, so later changes to the copy need another call.
void PrefabToImage::AutoPositionCamera(Vector3 rotation, float minDistance, float maxDistance) {
    Camera* c = camera();
    GameObject* copy = prefabInstance();
    if (!c) return;
    // This is the direction the camera looks in. For a zero rotation it is (0, 0, -1), so with the
    // bounds centred on the origin and a distance of 4 the camera stands at (0, 0, 4).
    const Vector3 direction = engine::Quaternion::Euler(rotation) * Vector3(0.0f, 0.0f, -1.0f);
    const engine::Bounds bounds = copy ? VisibleBounds(copy) : engine::Bounds();
    const float distance =
        Limit(CameraUtils::GetDistanceOfCameraFromObject(*c, bounds, direction, 0.0f), minDistance, maxDistance);
    c->transform()->SetPositionAndRotation(bounds.center - direction * distance,
                                           engine::Quaternion::LookRotation(direction, Vector3::up()));
    // The same two limits bound the orthographic size too, and the result replaces any size set
    // earlier through SetFieldOfView.
    c->orthographicSize = Limit(CameraUtils::GetOrthographicSizeForObject(bounds, 0.0f), minDistance, maxDistance);
}

// Draws the holder's objects once into the camera's target texture. The active texture and the
// backend's target are remembered first and put back at the end, so rendering already under way
// elsewhere keeps its target.
void PrefabToImage::RenderCamera() {
    engine::RenderBackend* backend = engine::Graphics::backend();
    Camera* c = camera();
    GameObject* holder = _holder.Get();
    if (!backend || !c || !holder) return;
    engine::RenderTexture* previousActive = engine::RenderTexture::active();
    engine::RenderTexture* previousTarget = backend->target();
    engine::RenderTexture::SetActive(c->targetTexture.Get());
    backend->SetTarget(c->targetTexture.Get());
    // The clip is set after the target because the width and height are read from the target now
    // in place.
    backend->SetClip(engine::PixelRect{0, 0, backend->targetWidth(), backend->targetHeight()});
    backend->Clear(engine::Color(1, 1, 1, 1));
    holder->SetActive(true);
    // Switching the holder on can run code on the objects below it, so the camera and then the
    // holder are looked up again before use.
    if (Camera* live = camera()) live->Render(holder->transform());
    if (GameObject* h = _holder.Get()) h->SetActive(false);
    backend->SetTarget(previousTarget);
    engine::RenderTexture::SetActive(previousActive);
}

// Returns null for a size below 1 x 1, or when the camera or the copy is missing. The camera and
// the holder stay in place afterwards, so several images can be made from one scene.
std::unique_ptr<engine::Texture2D> PrefabToImage::ToTexture(int width, int height) {
    if (width < 1 || height < 1) {
        engine::Log::Error("PrefabToImage: Cannot render an image of {0} x {1} pixels", width, height);
        return nullptr;
    }
    Camera* c = camera();
    GameObject* copy = prefabInstance();
    if (!c || !copy) {
        engine::Log::Error("PrefabToImage: Nothing to render");
        return nullptr;
    }
    auto target = std::make_unique<engine::RenderTexture>(width, height, 16, GetSupportedRenderTextureFormat());
    target->name = "[PrefabToImage] - Temp_RenderTexture";
    c->targetTexture = target.get();
    RenderCamera();
    std::unique_ptr<engine::Texture2D> texture = TextureUtils::ToTexture2D(*target, true);
    if (texture) texture->name = "[PrefabToImage] - Prefab: " + copy->name;
    // The render texture belongs to this call, so the camera must let go of it before it is
    // released and destroyed.
    if (Camera* live = camera()) live->targetTexture = nullptr;
    target->Release();
    return texture;
}

std::unique_ptr<engine::Sprite> PrefabToImage::ToSprite(int width, int height) {
    std::unique_ptr<engine::Texture2D> texture = ToTexture(width, height);
    return texture ? CreateSprite(std::move(texture)) : nullptr;
}

// Takes over the texture and centres the pivot.
std::unique_ptr<engine::Sprite> PrefabToImage::CreateSprite(std::unique_ptr<engine::Texture2D> texture) {
    if (!texture) return nullptr;
    // The name is copied out before the texture is moved away on the next lines.
    const std::string name = texture->name;
    // The shorter side spans one unit: a 256 x 128 texture gets 128 pixels per unit and a sprite
    // of 2 x 1 units.
    const float ppu = static_cast<float>(std::min(texture->width(), texture->height()));
    std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(std::move(texture), {0.5f, 0.5f}, ppu);
    if (sprite) sprite->name = name;
    return sprite;
}

void PrefabToImage::DestroySprite(std::unique_ptr<engine::Sprite>& sprite) { sprite.reset(); }

void PrefabToImage::CheckForLeaks(const Ref<GameObject>& holder) {
    if (holder) {
        engine::Log::Error("PrefabToImage: Prefab to image is not null and is more than 1 second old. This usually "
                           "means we have leaked into the scene. Try to narrow down the cause of this");
    }
}

void PrefabToImage::SetCameraRig(bool useTemplate) {
    SetCameraRig(useTemplate ? settings().prefabCameraRig.Get() : nullptr);
}

// The old camera goes with its rig, and settings made on it, such as background, view, position
// and culling mask, are not carried over to the new one.
void PrefabToImage::SetCameraRig(GameObject* obj) {
    if (isNull()) return;
    DestroyCameraRig();
    CreateCameraRig(obj);
}

void PrefabToImage::SetLightingRig(bool useTemplate) {
    SetLightingRig(useTemplate ? settings().prefabLightingRig.Get() : nullptr);
}

void PrefabToImage::SetLightingRig(GameObject* obj) {
    if (isNull()) return;
    DestroyLightingRig();
    CreateLightingRig(obj);
}

void PrefabToImage::SetToLayer() { SetToLayer(settings().cameraLayerMask); }

// Puts the holder and everything below it on one layer and limits the camera to that layer. Rigs
// exchanged later are not covered, so this belongs after SetCameraRig and SetLightingRig.
void PrefabToImage::SetToLayer(int layer) {
    LayerUtils::SetLayerRecursively(holder(), layer);
    if (Camera* c = camera()) c->cullingMask = static_cast<int>(Layer(layer).mask());
}

void PrefabToImage::ResetObjectTransform() {
    if (GameObject* copy = prefabInstance()) ResetTransform(copy->transform());
}

void PrefabToImage::DestroyPrefab() {
    if (GameObject* copy = prefabInstance()) engine::DestroyImmediate(copy);
    _prefabInstance = nullptr;
}

void PrefabToImage::DestroyLightingRig() {
    if (GameObject* rig = _lightingRig.Get()) {
        rig->SetActive(false);
        engine::DestroyImmediate(rig);
    }
    _lightingRig = nullptr;
}

// A camera on a child object is destroyed first, then the rig; when the camera sits on the rig
// itself, the first step is skipped and the rig takes it along.
void PrefabToImage::DestroyCameraRig() {
    if (Camera* c = camera()) {
        if (c->gameObject() != _cameraRig.Get()) engine::DestroyImmediate(c->gameObject());
    }
    if (GameObject* rig = _cameraRig.Get()) {
        rig->SetActive(false);
        engine::DestroyImmediate(rig);
    }
    _mainRenderCamera = nullptr;
    _cameraRig = nullptr;
}

// The copy is a child of the holder and is destroyed with it, so its reference is cleared here
// too.
void PrefabToImage::DestroyHolderObject() {
    if (GameObject* h = _holder.Get()) engine::DestroyImmediate(h);
    _holder = nullptr;
    _prefabInstance = nullptr;
}

// The rigs are taken down before the holder that contains them. Each step checks its reference, so
// a second call finds nothing to destroy.
void PrefabToImage::Dispose() {
    DestroyLightingRig();
    DestroyCameraRig();
    DestroyHolderObject();
}

std::unique_ptr<engine::Sprite> PrefabToImage::GetSpriteWithAlphaInstant(GameObject* prefab, int width, int height,
                                                                         bool isOrthographic,
                                                                         Vector3 cameraRotation) {
    std::unique_ptr<engine::Texture2D> texture =
        GetTextureWithAlphaInstant(prefab, width, height, isOrthographic, cameraRotation);
    return texture ? CreateSprite(std::move(texture)) : nullptr;
}

// One call from prefab to texture with generated rigs, a transparent background and no distance
// limits. The temporary scene is gone when it returns, and the caller owns the texture.
std::unique_ptr<engine::Texture2D> PrefabToImage::GetTextureWithAlphaInstant(GameObject* prefab, int width,
                                                                             int height, bool isOrthographic,
                                                                             Vector3 cameraRotation) {
    if (!prefab) {
        engine::Log::Error("PrefabToImage: No prefab to render");
        return nullptr;
    }
    PrefabToImage image(prefab, nullptr, nullptr);
    image.SetTransparent();
    image.SetOrthographic(isOrthographic);
    image.AutoPositionCamera(cameraRotation, NO_LIMIT_MIN, NO_LIMIT_MAX);
    std::unique_ptr<engine::Texture2D> texture = image.ToTexture(width, height);
    image.Dispose();
    return texture;
}

// --- PrefabToImageOnEnable -----------------------------------------------------------

PrefabToImageOnEnable::PrefabToImageOnEnable() {
    // These starting values take effect only once the matching override is switched on; OnEnable
    // checks overrideState before using a value.
    cameraAngle.value = Vector3(-25.0f, -45.0f, 0.0f);
    usePostProcessing.value = true;
    backgroundColour.value = engine::Color(0, 0, 0, 0);
}

void PrefabToImageOnEnable::VisitFields(engine::FieldVisitor& v) {
    v.Field("prefab", prefab);
    v.Field("spriteWidth", spriteWidth);
    v.Field("spriteHeight", spriteHeight);
    v.Field("useCustomCamera", useCustomCamera);
    v.Field("useCustomLighting", useCustomLighting);
    v.Field("isOrthographic", isOrthographic);
    v.Field("cameraAngle", cameraAngle);
    v.Field("previewFraming", previewFraming);
    v.Field("usePostProcessing", usePostProcessing);
    v.Field("backgroundColour", backgroundColour);
    v.Field("isDebug", isDebug);
}

void PrefabToImageOnEnable::OnEnable() {
    if (!prefab) {
        engine::Log::Error("PrefabToImageOnEnable: No prefab set on '{0}'", gameObject()->name);
        return;
    }
    PrefabToImage image(prefab.Get(), true, true);
    // An override with no object set still replaces the template rig, by a generated one.
    if (useCustomCamera.overrideState) image.SetCameraRig(useCustomCamera.value.Get());
    if (useCustomLighting.overrideState) image.SetLightingRig(useCustomLighting.value.Get());
    if (isOrthographic.overrideState) image.SetOrthographic(isOrthographic.value);
    if (cameraAngle.overrideState) {
        // The framing limits are x for the nearest and y for the farthest distance. They are read
        // only when the camera angle is overridden as well.
        const bool framed = previewFraming.overrideState;
        image.AutoPositionCamera(cameraAngle.value, framed ? previewFraming.value.x : PrefabToImage::NO_LIMIT_MIN,
                                 framed ? previewFraming.value.y : PrefabToImage::NO_LIMIT_MAX);
    }
    if (backgroundColour.overrideState) image.SetBackgroundColour(backgroundColour.value);
    // Comes after the rigs are exchanged, so that the final camera and lights get the layer.
    image.SetToLayer();
    _iconSprite = image.ToSprite(spriteWidth, spriteHeight);
    image.Dispose();
    if (!_iconSprite) return;
    // The components receive plain pointers while _iconSprite keeps ownership, so the sprite has
    // to outlive their use of it.
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sprite = _iconSprite.get();
    if (auto* i = GetComponent<engine::Image>()) i->sprite = _iconSprite.get();
    if (auto* raw = GetComponent<engine::RawImage>()) raw->texture = _iconSprite->texture();
}

// The pointers are cleared before the sprite is destroyed, or the components would be left
// pointing at freed memory. They end up empty and do not get back an image they showed before
// OnEnable.
void PrefabToImageOnEnable::OnDisable() {
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sprite = nullptr;
    if (auto* i = GetComponent<engine::Image>()) i->sprite = nullptr;
    if (auto* raw = GetComponent<engine::RawImage>()) raw->texture = nullptr;
    PrefabToImage::DestroySprite(_iconSprite);
}

} // namespace Tolvane
