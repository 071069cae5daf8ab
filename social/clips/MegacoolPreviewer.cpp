/*
 * Shows the recorded clip as a moving picture by loading one frame after another into a single
 * texture. StartPreview fetches the clip data and starts PreviewRoutine, which advances once per
 * engine frame and has no end of its own once a first frame has loaded. StopPreview therefore ends
 * playback, and it also runs before each start and on disable and destroy. It can be repeated, as
 * each step copes with nothing being left.
 */
#include "social/clips/MegacoolPreviewer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Graphic.h"
#include "engine/platform/ClipRecorder.h"
#include "engine/render/Texture.h"

ENGINE_REGISTER_TYPE(Tolvane::MegacoolPreviewer, "Tolvane.MegacoolPreviewer", engine::Script,
                     ENGINE_METHOD(StartPreview), ENGINE_METHOD(StopPreview))

namespace Tolvane {

// Constructor and destructor are defined here because the header only forward-declares the
// texture, and unique_ptr needs the complete type to delete it.
MegacoolPreviewer::MegacoolPreviewer() = default;
MegacoolPreviewer::~MegacoolPreviewer() = default;

void MegacoolPreviewer::VisitFields(engine::FieldVisitor& v) {
    v.Field("_rawImage", _rawImage);
    v.Field("_playOnEnable", _playOnEnable);
    v.Field("_debugMode", _debugMode);
}

void MegacoolPreviewer::Awake() {
    if (!_rawImage) _rawImage = gameObject()->GetComponent<engine::RawImage>();
}

void MegacoolPreviewer::OnEnable() {
    if (_playOnEnable) StartPreview();
}

void MegacoolPreviewer::OnDisable() { StopPreview(); }
void MegacoolPreviewer::OnDestroy() { StopPreview(); }

void MegacoolPreviewer::StartPreview() {
    StopPreview();
    _previewData = engine::ClipRecorder::GetPreview();
    if (!_previewData) {
        engine::Log::Error("MegacoolPreviewer:StartPreview - No data can be obtained.");
        return;
    }
    if (_debugMode)
        engine::Log::Info("MegacoolPreviewer:StartPreview - Start previewing GIF with {0} frames.",
                          _previewData->numberOfFrames());
    _routine = StartRoutine(PreviewRoutine());
}

void MegacoolPreviewer::StopPreview() {
    if (!_routine.IsEmpty()) {
        StopRoutine(_routine);
        _routine = {};
    }
    // The texture and the data go on every stop, also when the routine ended by itself
    // or never ran.
    if (engine::RawImage* image = _rawImage.Get()) {
        // The image was given the texture's raw pointer, so it must let go before the texture is
        // freed below.
        image->SetEnabled(false);
        image->texture = nullptr;
    }
    _previewTexture.reset();
    _previewData.reset();
}

int MegacoolPreviewer::GetNumberOfFrames() const { return _previewData ? _previewData->numberOfFrames() : 0; }

std::optional<engine::ClipPreviewFrame> MegacoolPreviewer::LoadNextFrame() {
    if (!_previewData) return std::nullopt;
    // Tries at most as many times as the clip has frames, so a clip with no loadable frame ends in
    // nullopt instead of an endless search.
    for (int attempt = 0; attempt < _previewData->numberOfFrames(); ++attempt) {
        if (auto frame = _previewData->NextFrame()) return frame;
        engine::Log::Warning("Skipping preview frame that failed to load");
    }
    return std::nullopt;
}

engine::Routine MegacoolPreviewer::PreviewRoutine() {
    _previewTexture = std::make_unique<engine::Texture2D>(2, 2);
    std::optional<engine::ClipPreviewFrame> frame = LoadNextFrame();
    if (!frame) {
        engine::Log::Warning("Could not load any frames in preview");
        co_return;
    }
    bool first = true;
    double target = frame->displayTimeMs();
    // Starts one frame's delta behind the target, so the first addition below brings the clock up
    // to it and the first picture does not wait for its own display time.
    double clock = target - engine::Time::deltaTime() * 1000.0;
    for (;;) {
        if (!frame) {
            engine::Log::Warning("Couldn't load next frame in preview, skipping");
            co_yield nullptr;
            frame = LoadNextFrame();
            continue;
        }
        clock += engine::Time::deltaTime() * 1000.0;
        if (clock < target) {
            co_yield nullptr;
            continue;
        }
        const bool loaded = frame->LoadInto(*_previewTexture);
        // Read now because the frame is released on the next line, before the following one is
        // loaded.
        const int shownTime = frame->displayTimeMs();
        frame.reset();
        if (loaded) {
            if (engine::RawImage* image = _rawImage.Get()) {
                image->texture = _previewTexture.get();
                if (first) image->SetEnabled(true);
            }
            first = false;
            // The next frame waits for the display time of the one just shown. With 100 ms and
            // engine frames of 16 ms, the clock reaches 112 on the seventh and the picture
            // changes. After a failed load, clock and target stay as they are, so the next frame
            // is tried without a further wait.
            clock = 0;
            target = shownTime;
        }
        co_yield nullptr;
        frame = LoadNextFrame();
    }
}

} // namespace Tolvane
