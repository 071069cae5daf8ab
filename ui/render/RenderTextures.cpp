/*
 * Draws the game view and single snapshots into render textures. For the game view, a height
 * chosen by graphics quality and a width taken from the screen's shape give a new texture; the
 * camera gets it as target, and an event passes it on to the interface image. For snapshots, a
 * singleton's camera is placed, rendered at once or after a coroutine step, and its pixels are
 * copied into a texture for a callback. Another type makes render textures on request and keeps
 * them alive, and a trigger-driven controller switches an object on and off as colliders enter and
 * leave. Render textures stay owned here; cameras and images only refer to them.
 */
#include "ui/render/RenderTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Tolvane::ImageCreator, "Tolvane.ImageCreator", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::RenderTextureCreator, "Tolvane.RenderTextureCreator", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::OcclusionCullingController, "Tolvane.OcclusionCullingController", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::ScalingRenderTextureUpdator, "Tolvane.UI.ScalingRenderTextureUpdator",
                     engine::Script)

namespace Tolvane {

using engine::Camera;
using engine::GameObject;
using engine::Ref;
using engine::RenderTexture;

// --- ScalingRenderTextureManager ---------------------------------------------------------

const std::map<SettingManager::GraphicsSetting, int>& ScalingRenderTextureManager::RENDER_TEXTURE_HEIGHT_DICT() {
    // Heights in pixels; the width is never stored, it follows from the screen's shape. Good and
    // Fast share 480, so switching between them rebuilds the texture at the same size.
    static const std::map<GraphicsSetting, int> table = {
        {GraphicsSetting::Best, 720}, {GraphicsSetting::Good, 480}, {GraphicsSetting::Fast, 480},
        {GraphicsSetting::Fastest, 360}};
    return table;
}

// The event is built on first use, so a listener may subscribe before the first texture exists. It
// is not replayed: a late listener hears only of the next texture.
engine::Event<RenderTexture*>& ScalingRenderTextureManager::renderTextureCreated() {
    static engine::Event<RenderTexture*> event;
    return event;
}

void ScalingRenderTextureManager::EnsureSubscribed() {
    // One subscription stands for all three, so repeated calls add no second handler. The shutdown
    // handler releases the other two, and a call after that would subscribe again.
    if (_frameEnd.IsSubscribed()) return;
    _frameEnd = engine::Engine::hooks().endOfFrame.Subscribe([] { _retired.clear(); });
    _qualityChanged = SettingManager::graphicsQualityChanged.Subscribe([](GraphicsSetting) { InitRenderTexture(); });
    _shuttingDown = engine::Engine::shuttingDown().Subscribe([] {
        _qualityChanged.Release();
        _frameEnd.Release();
    });
}

float ScalingRenderTextureManager::rendererTextureWidth() {
    // The screen's shape now, which is the start-up ratio unless the screen changed since:
    // the world keeps its proportions on a resized window too.
    const engine::RenderBackend* b = engine::Graphics::backend();
    // The casts matter: whole-number division would turn 1920 / 1080 into 1. The height test keeps
    // a screen of zero height from dividing by zero.
    const float ratio = b && b->height() > 0 ? static_cast<float>(b->width()) / static_cast<float>(b->height())
                                             : SettingManager::screenRatio();
    // Needs _rendererTextureHeight to be set first. At 720 on a 1920x1080 screen this gives 1280.
    return _rendererTextureHeight * ratio;
}

// Texture pixels per screen pixel: a 1280 wide texture on a 1920 wide screen gives about 0.67.
// With no backend or a zero width it is 1, as if nothing were scaled.
float ScalingRenderTextureManager::resolutionRatio() {
    const engine::RenderBackend* b = engine::Graphics::backend();
    return b && b->width() > 0 ? rendererTextureWidth() / static_cast<float>(b->width()) : 1.0f;
}

Camera* ScalingRenderTextureManager::renderCamera() {
    // The main camera is looked up only while the reference is empty, so a camera given to
    // SetRenderCamera takes precedence.
    if (!_renderCamera) _renderCamera = Camera::main();
    return _renderCamera.Get();
}

// Only stores the reference: the camera receives a texture at the next SetRendererTexture. Passing
// null brings back the lookup of the main camera.
void ScalingRenderTextureManager::SetRenderCamera(Camera* camera) { _renderCamera = camera; }

void ScalingRenderTextureManager::InitRenderTexture() {
    EnsureSubscribed();
    const auto& table = RENDER_TEXTURE_HEIGHT_DICT();
    const auto it = table.find(SettingManager::currentGraphicsSetting());
    // A quality setting missing from the table gets the height of Best.
    _rendererTextureHeight = static_cast<float>(it != table.end() ? it->second : 720);
    // Never more pixels than the screen shows: a larger texture costs more to draw and
    // is only scaled down again.
    if (const engine::RenderBackend* b = engine::Graphics::backend(); b && b->height() > 0) {
        // The height is capped before the width is derived from it, which keeps the shape. Best on
        // a 1280x600 screen drops from 720 to 600, and the width comes out as 1280.
        _rendererTextureHeight = std::min(_rendererTextureHeight, static_cast<float>(b->height()));
    }
    // Rounds to the nearest pixel where a plain cast would cut off: 480 high on a 1366x768 screen
    // gives a width of 853.75, so 854 and not 853.
    SetRendererTexture(static_cast<int>(std::nearbyint(rendererTextureWidth())),
                       static_cast<int>(std::nearbyint(_rendererTextureHeight)));
}

void ScalingRenderTextureManager::SetRendererTexture(int width, int height) {
    EnsureSubscribed();
    Camera* camera = renderCamera();
    if (!camera) {
        // Without a camera the current texture stays in place and no event is raised. The flag
        // limits the message to one, since quality and size changes may come here repeatedly.
        if (!_loggedNoCamera) {
            engine::Log::Error("ScalingRenderTextureManager:SetRendererTexture - No camera to render into the texture");
            _loggedNoCamera = true;
        }
        return;
    }
    // A very small or zero size still yields a texture of at least one pixel each way.
    width = std::max(1, width);
    height = std::max(1, height);
    auto texture = std::make_unique<RenderTexture>(width, height, 24, engine::RenderTextureFormat::Default);
    texture->name = engine::Format("GameTexture{0}_{1}", width, height);
    texture->antiAliasing = 8;
    texture->coversScreen = true;
    // Acts on whatever the camera targets now, before the pointer to it is overwritten.
    if (RenderTexture* old = camera->targetTexture.Get()) old->Release();
    camera->targetTexture = texture.get();
    // The old texture lives to the end of the frame: this frame's interface draw list,
    // built before the rebuild, may still name it.
    _retired.push_back(std::move(_texture));
    // The previous texture must already have moved to _retired, or this assignment would destroy
    // it at once. The endOfFrame handler empties that list.
    _texture = std::move(texture);
    // Raised last, so a listener that asks for the camera's target or the current texture already
    // finds the new one.
    renderTextureCreated().Raise(_texture.get());
    // The camera stays on: the new target is ready at once, and a main camera switched
    // off for a frame would be missing for every script that looks for it then.
}

void ScalingRenderTextureManager::ResetForTests() {
    _rendererTextureHeight = 0.0f;
    _texture.reset();
    _retired.clear();
    _renderCamera = nullptr;
    _loggedNoCamera = false;
    // Releasing the subscriptions also resets the guard in EnsureSubscribed, so the next
    // InitRenderTexture subscribes afresh. Listeners of renderTextureCreated are left alone.
    _qualityChanged.Release();
    _frameEnd.Release();
    _shuttingDown.Release();
}

// --- ImageCreator --------------------------------------------------------------------------

void ImageCreator::VisitFields(engine::FieldVisitor& v) {
    PresetSingleton<ImageCreator>::VisitFields(v);
    v.Field("_camera", _camera);
    v.Field("_backgroundGO", _backgroundGO);
    v.Field("_watermarkGO", _watermarkGO);
    v.Field("_defaultWidth", _defaultWidth);
    v.Field("_defaultHeight", _defaultHeight);
}

void ImageCreator::Init() {
    // The camera has to be found before SetRenderTexture runs, because that call attaches the new
    // target to it.
    if (!_camera) _camera = GetComponent<Camera>();
    if (!_renderTexture) SetRenderTexture(_defaultWidth, _defaultHeight);
    if (Camera* c = _camera.Get()) c->Render();
}

// The returned pointer stays owned by the singleton and is good only until the next call, which
// replaces the texture. Null means there is no instance; without a camera the texture is still
// made, and Render attaches it later.
RenderTexture* ImageCreator::SetRenderTexture(int width, int height) {
    ImageCreator* self = instance();
    if (!self) return nullptr;
    Camera* camera = self->_camera.Get();
    if (self->_renderTexture && camera) {
        // Detached before the release, so the camera never targets a released texture.
        camera->targetTexture = nullptr;
        self->_renderTexture->Release();
    }
    auto texture = std::make_unique<RenderTexture>(width, height, 16, engine::RenderTextureFormat::ARGB32);
    texture->name = "ImageCreator_RenderTex";
    texture->Create();
    self->_renderTexture = std::move(texture);
    if (camera) {
        camera->targetTexture = self->_renderTexture.get();
        camera->SetEnabled(true);
    }
    return self->_renderTexture.get();
}

void ImageCreator::ToggleCamera(bool isEnabled) {
    if (!instanceExists()) return;
    if (Camera* c = instance()->_camera.Get()) c->SetEnabled(isEnabled);
}

void ImageCreator::ToggleBackground(bool isEnabled) {
    if (!instanceExists()) return;
    ImageCreator* self = instance();
    if (!self->_camera) return;
    if (GameObject* g = self->_backgroundGO.Get()) g->SetActive(isEnabled);
}

void ImageCreator::SetClearFlags(engine::CameraClearFlags clearFlag) {
    ImageCreator* self = instance();
    Camera* c = self ? self->_camera.Get() : nullptr;
    if (!c) return;
    c->clearFlags = clearFlag;
    // Only Skybox touches the background object; other flags leave it as it was, on or off.
    if (clearFlag == engine::CameraClearFlags::Skybox) {
        if (GameObject* g = self->_backgroundGO.Get()) g->SetActive(false);
    }
}

void ImageCreator::SetBackgroundAlpha(float backgroundAlpha) {
    if (!instanceExists()) return;
    if (Camera* c = instance()->_camera.Get()) c->backgroundColor.a = backgroundAlpha;
}

// Replaces the alpha as well, so a call to SetBackgroundAlpha has to come after this one to last.
void ImageCreator::SetBackgroundColour(engine::Color backgroundColour) {
    if (!instanceExists()) return;
    if (Camera* c = instance()->_camera.Get()) c->backgroundColor = backgroundColour;
}

// Copies the lens and background settings only. Position and rotation come from FollowTransform,
// and the target texture stays the snapshot's own.
void ImageCreator::MatchCameraSettings(const Camera& camera, bool forceNoAlpha) {
    ImageCreator* self = instance();
    Camera* c = self ? self->_camera.Get() : nullptr;
    if (!c) return;
    c->clearFlags = camera.clearFlags;
    c->backgroundColor = camera.backgroundColor;
    // Has to follow the colour copy, which would otherwise bring the source's alpha back.
    if (forceNoAlpha) c->backgroundColor.a = 1.0f;
    c->fieldOfView = camera.fieldOfView;
    c->nearClipPlane = camera.nearClipPlane;
    c->farClipPlane = camera.farClipPlane;
    c->orthographic = camera.orthographic;
    c->orthographicSize = camera.orthographicSize;
}

void ImageCreator::FollowTransform(const engine::Transform* transform) {
    ImageCreator* self = instance();
    if (!self || !transform) return;
    self->transform()->SetPositionAndRotation(transform->position(), transform->rotation());
}

// Adds to the present position, so calls accumulate: two calls with (0, 1, 0) raise the camera by
// 2. FollowTransform sets the position outright and therefore goes first.
void ImageCreator::SetPositionOffset(engine::Vector3 position) {
    if (ImageCreator* self = instance()) self->transform()->SetPosition(self->transform()->position() + position);
}

void ImageCreator::Prepare(bool watermark) {
    if (GameObject* g = _backgroundGO.Get()) g->SetActive(true);
    if (GameObject* g = _watermarkGO.Get()) g->SetActive(watermark);
}

void ImageCreator::Render(engine::Texture2D& texture) {
    engine::RenderBackend* backend = engine::Graphics::backend();
    Camera* camera = _camera.Get();
    RenderTexture* target = _renderTexture.get();
    if (!backend || !camera || !target) return;
    camera->targetTexture = target;
    // The active texture and the backend's target are two separate states; both are saved here and
    // put back at the end.
    RenderTexture* previousActive = RenderTexture::active();
    RenderTexture* previousTarget = backend->target();
    RenderTexture::SetActive(target);
    backend->SetTarget(target);
    backend->SetClip(engine::PixelRect{0, 0, target->width(), target->height()});
    backend->Clear(engine::Color(0, 0, 0, 0));
    camera->Render();
    // A texture of another size takes the part both cover.
    const int w = std::min(target->width(), texture.width());
    // For example, a 512x512 target and a 256x1024 texture share 256x512 pixels. The rest of the
    // texture is not written here.
    const int h = std::min(target->height(), texture.height());
    if (w > 0 && h > 0) texture.ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    texture.Apply();
    backend->SetTarget(previousTarget);
    // The target in force before the snapshot, not none: a caller may be drawing into one.
    RenderTexture::SetActive(previousActive);
}

// The parameters are taken by value so that they live in the coroutine's frame after the caller
// has returned; references would dangle once it is suspended.
engine::Routine ImageCreator::RenderNextFrame(Ref<ImageCreator> self, std::function<void()> render) {
    if (ImageCreator* me = self.Get()) {
        if (Camera* c = me->_camera.Get()) c->SetEnabled(true);
    }
    co_yield nullptr;
    // Tested again because the creator may have gone during the wait; the snapshot is then dropped
    // and its callback never runs.
    if (self) render();
}

void ImageCreator::TakeSnapshot(bool watermark, bool instant, TextureCallback completeCallback) {
    Prepare(watermark);
    RenderTexture* target = _renderTexture.get();
    // The size is fixed now, even for a delayed snapshot. If SetRenderTexture changes the target
    // meanwhile, Render copies just the area both cover.
    const int w = target ? target->width() : _defaultWidth;
    const int h = target ? target->height() : _defaultHeight;
    // The lambda holds a reference it can test rather than a bare this, since it may run after
    // this call has ended.
    const Ref<ImageCreator> self(this);
    auto render = [self, w, h, callback = std::move(completeCallback)] {
        ImageCreator* me = self.Get();
        if (!me) return;
        auto texture = std::make_unique<engine::Texture2D>(w, h);
        me->Render(*texture);
        // Snapshots carry no transparency.
        std::vector<engine::Color32> pixels = texture->GetPixels32();
        for (engine::Color32& p : pixels) p.a = 255;
        texture->SetPixels32(std::move(pixels));
        texture->Apply();
        // Ownership passes to the callback; with none given, the texture is freed when the lambda
        // ends.
        if (callback) callback(std::move(texture));
    };
    if (instant) {
        // The callback runs before TakeSnapshot returns, whereas the delayed path returns first.
        render();
    } else {
        TimeManager::Start(RenderNextFrame(self, std::move(render)));
    }
}

void ImageCreator::CreateImage(const engine::Transform* transform, bool watermark, bool instant,
                               TextureCallback completeCallback) {
    FollowTransform(transform);
    if (ImageCreator* self = instance()) self->TakeSnapshot(watermark, instant, std::move(completeCallback));
}

void ImageCreator::CreateImage(engine::Vector3 position, engine::Vector3 eulerAngles, bool watermark, bool instant,
                               TextureCallback completeCallback) {
    ImageCreator* self = instance();
    if (!self) return;
    self->transform()->SetPosition(position);
    self->transform()->SetLocalEulerAngles(eulerAngles);
    self->TakeSnapshot(watermark, instant, std::move(completeCallback));
}

void ImageCreator::CreateImage(const engine::Transform* transform, int width, int height, bool watermark,
                               TextureCallback completeCallback) {
    // The new size outlasts this image: later snapshots use it until SetRenderTexture is called
    // again.
    SetRenderTexture(width, height);
    CreateImage(transform, watermark, false, std::move(completeCallback));
}

// Draws into the caller's texture, which stays the caller's. Unlike TakeSnapshot it keeps the
// alpha as rendered. If the creator or the texture is gone by the time of drawing, nothing is
// drawn and the callback is not called.
void ImageCreator::CreateImage(engine::Texture2D& texture, bool watermark, bool instant,
                               std::function<void(engine::Texture2D&)> completeCallback) {
    ImageCreator* self = instance();
    if (!self) return;
    self->Prepare(watermark);
    const Ref<ImageCreator> me(self);
    const Ref<engine::Texture2D> target(&texture);
    auto render = [me, target, callback = std::move(completeCallback)] {
        ImageCreator* creator = me.Get();
        engine::Texture2D* t = target.Get();
        if (!creator || !t) return;
        creator->Render(*t);
        if (callback) callback(*t);
    };
    if (instant) {
        render();
    } else {
        TimeManager::Start(RenderNextFrame(me, std::move(render)));
    }
}

// --- RenderTextureCreator -------------------------------------------------------------------

void RenderTextureCreator::VisitFields(engine::FieldVisitor& v) {
    PresetSingleton<RenderTextureCreator>::VisitFields(v);
    v.Field("_myCamera", _myCamera);
    v.Field("_holderTF", _holderTF);
}

RenderTexture* RenderTextureCreator::GetRenderTexture(engine::Transform* tf, engine::Vector3 size,
                                                      engine::RenderTextureFormat format, bool) {
    if (!tf) return nullptr;
    RenderTextureCreator* self = instance();
    if (!self) return nullptr;
    // Parented first, because the zero local position below is measured from the new parent.
    tf->SetParent(self->holderTF(), true);
    tf->SetLocalPosition(engine::Vector3::zero());
    return GetRenderTexture(size, format);
}

RenderTexture* RenderTextureCreator::GetRenderTexture(engine::Vector3 size, engine::RenderTextureFormat format) {
    RenderTextureCreator* self = instance();
    return self ? self->GenerateRenderTexture(size, format) : nullptr;
}

void RenderTextureCreator::Reset() {
    if (!instanceExists()) return;
    // Only detaches the camera; the generated textures remain in _textures, so pointers handed out
    // earlier stay valid.
    if (Camera* c = instance()->_myCamera.Get()) c->targetTexture = nullptr;
}

RenderTexture* RenderTextureCreator::GenerateRenderTexture(engine::Vector3 size, engine::RenderTextureFormat format) {
    // The vector carries three whole numbers as floats, and the casts drop any fraction: 256.9
    // becomes 256.
    auto texture = std::make_unique<RenderTexture>(static_cast<int>(size.x), static_cast<int>(size.y),
                                                   static_cast<int>(size.z), format);
    texture->antiAliasing = 2;
    texture->name = engine::Format("GeneratedRenderTexture{0}", _generatedRenderTextureCounter);
    texture->Create();
    ++_generatedRenderTextureCounter;
    // The plain pointer is taken before the move, which leaves the local owner empty. The list
    // keeps the texture alive for the caller, who must not delete it.
    RenderTexture* out = texture.get();
    _textures.push_back(std::move(texture));
    // The camera draws into the newest texture only; earlier ones keep their last picture.
    if (Camera* c = _myCamera.Get()) c->targetTexture = out;
    return out;
}

// --- OcclusionCullingController --------------------------------------------------------------

void OcclusionCullingController::Awake() {
    // A controller placed by hand without a target takes its parent as the object to switch.
    if (!_occludeeGO) _occludeeGO = gameObject()->parent();
}

void OcclusionCullingController::SetRadius(float radius) {
    // An existing collider is reused, so calling this again changes the radius and adds no second
    // circle.
    auto* circle = GetComponent<engine::CircleCollider2D>();
    if (!circle) circle = gameObject()->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(radius);
    circle->SetIsTrigger(true);
    // A kinematic body lets the trigger meet static colliders too.
    if (!GetComponent<engine::Rigidbody2D>()) {
        gameObject()->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
}

void OcclusionCullingController::OnTriggerEnter2D(engine::Collider2D*) {
    GameObject* occludee = _occludeeGO.Get();
    if (!occludee) return;
    occludee->SetActive(true);
    // After an exit the controller stands free and is hung back under the object, so it follows it
    // again. On a first entry it is usually still the child, and nothing moves.
    if (gameObject()->parent() != occludee) {
        transform()->SetParent(occludee->transform(), true);
        transform()->SetLocalPosition(engine::Vector3::zero());
    }
}

void OcclusionCullingController::OnTriggerExit2D(engine::Collider2D*) {
    GameObject* occludee = _occludeeGO.Get();
    if (!occludee) return;
    // Detached before the object is switched off: as its child, the controller would go inactive
    // with it and miss the next entry that should switch the object on.
    transform()->SetParent(nullptr, true);
    // Left where the object stands, so the trigger circle still surrounds the hidden object.
    transform()->SetPosition(occludee->transform()->position());
    occludee->SetActive(false);
}

OcclusionCullingController* OcclusionCullingController::Init(GameObject* occludeeGO, float radius) {
    if (!occludeeGO) return nullptr;
    GameObject* g = GameObject::Create("OcclusionCulling" + occludeeGO->name);
    // The parent is set before the local position, so zero means the centre of the object itself.
    g->transform()->SetParent(occludeeGO->transform(), false);
    g->SetLayer(engine::LayerMask::NameToLayer("OcclusionCulling"));
    g->transform()->SetLocalPosition(engine::Vector3::zero());
    auto* controller = g->AddComponent<OcclusionCullingController>();
    controller->SetRadius(radius);
    controller->_occludeeGO = occludeeGO;
    return controller;
}

} // namespace Tolvane

namespace Tolvane::UI {

void ScalingRenderTextureUpdator::Awake() {
    _texture = GetComponent<engine::RawImage>();
    // A texture made before this runs is not delivered; the image shows the next one created.
    Track(ScalingRenderTextureManager::renderTextureCreated().Subscribe(
        [this](engine::RenderTexture* texture) { ChangeTexture(texture); }));
}

void ScalingRenderTextureUpdator::LateUpdate() {
    // A screen of another shape (a resized window) needs a texture of its shape.
    const engine::RenderBackend* b = engine::Graphics::backend();
    if (!b || (b->width() == screenWidth_ && b->height() == screenHeight_)) return;
    // A stored size of 0x0 means nothing has been measured yet. The first pass only records the
    // screen, so it does not rebuild a texture merely because the component has started.
    const bool first = screenWidth_ == 0 && screenHeight_ == 0;
    screenWidth_ = b->width();
    screenHeight_ = b->height();
    // The rebuild comes back through renderTextureCreated to ChangeTexture, so the image needs no
    // update here.
    if (!first) ScalingRenderTextureManager::InitRenderTexture();
}

void ScalingRenderTextureUpdator::ChangeTexture(engine::RenderTexture* texture) {
    if (engine::RawImage* raw = _texture.Get()) raw->texture = texture;
}

} // namespace Tolvane::UI
