/*
 * Photographs a card with a dedicated camera and writes it to an image file. TakeScreenshot fills
 * the texts, places the camera before the target, activates the object and starts CardRoutine;
 * that removes the old file, waits for the frame to be drawn, saves through
 * SaveRenderTextureAsPNG, waits for the new file and then reports back. The object is switched off
 * in Start and again at every end of the routine. A target must be in place before a capture, from
 * the _targetTF field or SetTarget.
 */
#include "social/share/ScreenshotCamera.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "foundation/files/FileUtils.h"
#include "foundation/screen/ScreenUtils.h"
#include "social/share/ScreenshotManager.h"

ENGINE_REGISTER_TYPE(Tolvane::ScreenshotCamera, "Tolvane.ScreenshotCamera", engine::Script)

namespace Tolvane {

namespace {

// The error_code overload reports errors without throwing; a path that cannot be examined counts
// as missing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace

// Defined here, where RenderTexture and Texture2D are complete types, as the unique_ptr members
// need that to delete them.
ScreenshotCamera::ScreenshotCamera() = default;
ScreenshotCamera::~ScreenshotCamera() = default;

void ScreenshotCamera::VisitFields(engine::FieldVisitor& v) {
    v.Field("_titleText", _titleText);
    v.Field("_contentText", _contentText);
    v.Field("_playerNameText", _playerNameText);
    v.Field("_targetTF", _targetTF);
    v.Field("_textureSize", _textureSize);
}

void ScreenshotCamera::Awake() {
    Singleton<ScreenshotCamera>::Awake();
    _myCamera = gameObject()->GetComponent<engine::Camera>();
    engine::Camera* cam = _myCamera.Get();
    // A target already set on the camera is kept; a square one is made only when there is none.
    // _ownTarget owns that texture and the camera merely refers to it.
    if (cam && !cam->targetTexture && _textureSize > 0) {
        _ownTarget = std::make_unique<engine::RenderTexture>(_textureSize, _textureSize, 0, engine::RenderTextureFormat::ARGB32);
        cam->targetTexture = _ownTarget.get();
    }
}

engine::Rect ScreenshotCamera::CardViewport(float ratio) {
    // Wider than tall: as high as the screen at its left edge; taller than wide: as
    // wide as the screen at its bottom, so the card is never wider than the screen.
    if (ratio <= 0) return engine::Rect(0, 0, 1, 1);
    // Ratio 2 gives a width of 0.5 and full height, ratio 0.5 full width and a height of 0.5, so
    // neither side exceeds 1.
    return ratio >= 1 ? engine::Rect(0, 0, 1 / ratio, 1) : engine::Rect(0, 0, 1, ratio);
}

void ScreenshotCamera::Start() {
    if (engine::Camera* cam = _myCamera.Get()) cam->rect = CardViewport(ScreenUtils::ratio());
    Toggle(false);
}

void ScreenshotCamera::Toggle(bool isShown) {
    if (ScreenshotCamera* self = instanceExists() ? instance() : nullptr) self->gameObject()->SetActive(isShown);
}

void ScreenshotCamera::SetTarget(engine::Transform* target) {
    if (instanceExists()) instance()->_targetTF = target;
}

void ScreenshotCamera::SetScore(std::string_view score) {
    if (!instanceExists()) return;
    if (engine::TextRenderer* t = instance()->_contentText.Get()) t->text = std::string(score);
}

void ScreenshotCamera::TakeScreenshot() {
    TakeScreenshot("", "", "", ScreenshotManager::filePathCameraScreenshot(), {});
}

void ScreenshotCamera::TakeScreenshot(std::string_view titleText, std::string_view contentText,
                                      std::string_view playerNameText, std::string filePath,
                                      std::function<void()> onComplete) {
    // A missing camera or target is thrown to the catch below, so both end in the same warning and
    // onComplete is not called.
    try {
        ScreenshotCamera* self = instanceExists() ? instance() : nullptr;
        if (!self) throw std::runtime_error("no card camera");
        if (engine::TextRenderer* t = self->_contentText.Get()) t->text = std::string(contentText);
        if (engine::TextRenderer* t = self->_titleText.Get()) t->text = std::string(titleText);
        if (engine::TextRenderer* t = self->_playerNameText.Get()) t->text = std::string(playerNameText);
        engine::Transform* target = self->_targetTF.Get();
        if (!target) throw std::runtime_error("no target");
        self->transform()->SetPosition(target->position() + engine::Vector3(0, 0, -5));
        Toggle(true);
        // An inactive parent keeps the object inactive even after Toggle(true); then no routine
        // starts.
        if (self->gameObject()->activeInHierarchy())
            self->StartRoutine(self->CardRoutine(std::move(filePath), std::move(onComplete)));
    } catch (const std::exception&) {
        engine::Log::Warning("ScreenshotCamera:TakeScreenshot - GameObject may be destroy but still trying to access it");
    }
}

engine::Routine ScreenshotCamera::CardRoutine(std::string filePath, std::function<void()> onComplete) {
    // The old file has to go first, because the later loop takes the file's existence as the sign
    // that the new card was written.
    FileUtils::DeleteFile(filePath, false);
    for (float waited = 0; Exists(filePath); waited += FILE_POLL) {
        if (waited >= FILE_WAIT_LIMIT) {
            engine::Log::Warning("ScreenshotCamera:TakeScreenshot - the old card at {0} could not be removed", filePath);
            Toggle(false);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(FILE_POLL);
    }
    // Saved once the camera has drawn the card with its new texts and place, also when
    // the card was asked for between two frames.
    co_await engine::WaitForEndOfFrame();
    // The result is not needed here: a save that leaves no file is noticed by the loop below,
    // which gives up at FILE_WAIT_LIMIT without calling onComplete.
    SaveRenderTextureAsPNG(filePath);
    for (float waited = 0; !Exists(filePath); waited += FILE_POLL) {
        if (waited >= FILE_WAIT_LIMIT) {
            engine::Log::Warning("ScreenshotCamera:TakeScreenshot - no card was written at {0}", filePath);
            Toggle(false);
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(FILE_POLL);
    }
    if (onComplete) onComplete();
    Toggle(false);
}

bool ScreenshotCamera::SaveRenderTextureAsPNG(const std::string& filePath) {
    engine::Camera* cam = _myCamera.Get();
    engine::RenderTexture* target = cam ? cam->targetTexture.Get() : nullptr;
    if (!target) {
        engine::Log::Warning("ScreenshotCamera:SaveRenderTextureAsPNG - _myCamera.targetTexture is null");
        return false;
    }
    // The card is the camera's viewport of the texture, so a viewport narrower than the
    // texture leaves no unrendered band in the picture.
    const engine::Rect view = cam->pixelRect();
    // Fractions are cut off, but each side keeps at least one pixel: 512.7 becomes 512 and 0.4
    // becomes 1.
    const int w = std::max(1, static_cast<int>(view.width));
    const int h = std::max(1, static_cast<int>(view.height));
    // ReadPixels copies from the active render texture, so the target is made active for the copy
    // and released before either outcome is handled.
    engine::RenderTexture::SetActive(target);
    _texture = std::make_unique<engine::Texture2D>(w, h);
    const bool read = _texture->ReadPixels(engine::Rect(view.x, view.y, static_cast<float>(w), static_cast<float>(h)), 0, 0);
    _texture->Apply();
    engine::RenderTexture::SetActive(nullptr);
    bool written = false;
    if (!read) {
        engine::Log::Error("ScreenshotCamera:SaveRenderTextureAsPNG - the card could not be read back");
    } else {
        engine::PixelImage image{_texture->width(), _texture->height(), _texture->GetPixels32()};
        written = engine::ImageCodec::WriteFile(filePath, image);
        if (!written) engine::Log::Error("ScreenshotCamera:SaveRenderTextureAsPNG - could not write {0}", filePath);
    }
    // The copy is dropped on success and failure alike, as the pixels are needed only until the
    // file is written.
    _texture.reset();
    return written;
}

} // namespace Tolvane
