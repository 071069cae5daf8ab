#pragma once
// MegacoolPreviewer: plays the preview frames of the last recording on a UI raw image,
// each frame for its display time on the scaled clock. Every stop (disable, destroy,
// a new start) frees the preview texture and the preview data.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/FieldVisitor.h"

namespace engine {
class ClipPreview;
class ClipPreviewFrame;
class RawImage;
class Texture2D;
} // namespace engine

namespace Tolvane {

class MegacoolPreviewer : public engine::Script {
public:
    engine::Ref<engine::RawImage> _rawImage;
    bool _playOnEnable = true;
    bool _debugMode = false;
    void VisitFields(engine::FieldVisitor& v);

    MegacoolPreviewer();
    ~MegacoolPreviewer() override;

    void StartPreview();
    void StopPreview();
    int GetNumberOfFrames() const;
    bool isPlaying() const { return _routine.IsRunning(); }
    const engine::Texture2D* previewTexture() const { return _previewTexture.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::optional<engine::ClipPreviewFrame> LoadNextFrame();
    engine::Routine PreviewRoutine();

    engine::RoutineHandle _routine;
    std::shared_ptr<engine::ClipPreview> _previewData;
    std::unique_ptr<engine::Texture2D> _previewTexture;
};

} // namespace Tolvane
