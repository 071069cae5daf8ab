#pragma once
// ScreenshotCamera: the share-card rig's camera. It frames a target with the card's
// title, content and player-name texts (world texts under the camera, since canvases
// do not draw into render targets), renders into its square render texture and saves
// that as a PNG in the data folder. Hidden until a card is taken.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "foundation/singletons/Singleton.h"


namespace Tolvane {

class ScreenshotCamera : public Singleton<ScreenshotCamera> {
public:
    // Longest wait for the old file to go or the new one to appear, in real seconds.
    static constexpr float FILE_WAIT_LIMIT = 5.0f;
    static constexpr float FILE_POLL = 0.1f;

    engine::Ref<engine::TextRenderer> _titleText;
    engine::Ref<engine::TextRenderer> _contentText;
    engine::Ref<engine::TextRenderer> _playerNameText;
    engine::Ref<engine::Transform> _targetTF;
    // Side of the square render texture made for a camera that has none.
    int _textureSize = 512;
    void VisitFields(engine::FieldVisitor& v);

    ScreenshotCamera();
    ~ScreenshotCamera() override;

    static void Toggle(bool isShown);
    static void SetTarget(engine::Transform* target);
    static void SetScore(std::string_view score);
    static void TakeScreenshot(std::string_view titleText, std::string_view contentText, std::string_view playerNameText,
                               std::string filePath, std::function<void()> onComplete);
    // The card with empty texts into the card file, without a callback.
    static void TakeScreenshot();
    // The viewport of the card on a screen of this width / height: a square.
    static engine::Rect CardViewport(float ratio);
    const engine::Texture2D* texture() const { return _texture.get(); }
    engine::Camera* camera() const { return _myCamera.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine CardRoutine(std::string filePath, std::function<void()> onComplete);
    bool SaveRenderTextureAsPNG(const std::string& filePath);
    engine::Ref<engine::Camera> _myCamera;
    std::unique_ptr<engine::Texture2D> _texture;
    std::unique_ptr<engine::RenderTexture> _ownTarget;
};

} // namespace Tolvane
