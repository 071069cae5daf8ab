#pragma once
// STAND-IN: the phone's gameplay-recording and referral-sharing service, which this
// build does not have. While recording, it keeps downscaled copies of the finished
// screen (every CAPTURE_EVERY frames, read back after everything drew) with their
// display times, bounded in count and bytes, the oldest dropped first. It hands out
// preview data that loops over a recording's frames, deletes recordings, records
// shares (completed, possibly completed or cancelled on a later frame, as scripted;
// completed by default), and raises referral events that tests inject (or, in debug
// builds, the --referral command-line flag).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace engine {

class Texture2D;

// One kept frame: RGBA rows bottom to top, shown for displayTimeMs.
struct ClipFrame {
    int displayTimeMs = 0;
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

using ClipFrames = std::vector<ClipFrame>;

// One frame handed out by a preview; loads itself into a texture.
class ClipPreviewFrame {
public:
    ClipPreviewFrame(std::shared_ptr<const ClipFrames> frames, std::size_t index) : frames_(std::move(frames)), index_(index) {}
    int displayTimeMs() const;
    // Resizes `texture` to the frame and copies it in; false when the load fails.
    bool LoadInto(Texture2D& texture) const;

private:
    std::shared_ptr<const ClipFrames> frames_;
    std::size_t index_;
};

// The preview data of one recording as it stood when asked for: its frames in a loop.
class ClipPreview {
public:
    explicit ClipPreview(std::shared_ptr<const ClipFrames> frames) : frames_(std::move(frames)) {}
    int numberOfFrames() const { return static_cast<int>(frames_->size()); }
    // The next frame, wrapping to the first after the last; none when it fails to load.
    std::optional<ClipPreviewFrame> NextFrame();

private:
    std::shared_ptr<const ClipFrames> frames_;
    std::size_t next_ = 0;
};

// A referral link opened by a newly installed game (receiver) or on behalf of the
// sharer (sender); `isFirstSession` is true on the app's first launch since install.
struct ReferralShare {
    bool isFirstSession = false;
    std::string data;
};

enum class ReferralRole { Receiver, Sender };
enum class ShareOutcome { Completed, PossiblyCompleted, Cancelled, None };

struct ClipShareRequest {
    std::string message;
    std::string recordingId; // empty: the default recording
    bool operator==(const ClipShareRequest&) const = default;
};

class ClipRecorder {
public:
    static constexpr int CAPTURE_EVERY = 3;           // frames between kept frames (20 a second at 60)
    static constexpr int MAX_SIDE = 128;              // longest side of a kept frame, in pixels
    static constexpr int MAX_FRAMES = 150;            // per recording
    static constexpr std::size_t MAX_BYTES = 6 << 20; // pixels kept per recording

    static void Start();
    static bool isStarted();

    // Starts (or restarts, keeping its frames) a recording; empty id = the default one.
    static void StartRecording(std::string_view id = {});
    static void StopRecording();
    static bool isRecording();
    // Preview data of a recording; none when it holds no frames.
    static std::shared_ptr<ClipPreview> GetPreview(std::string_view id = {});
    static void DeleteRecording(std::string_view id = {});

    static void Share(ClipShareRequest request);
    static inline Event<> shareCompleted;
    static inline Event<> sharePossiblyCompleted;
    static inline Event<> shareCancelled;
    // The share may be absent (a link the service could not read).
    static inline Event<const ReferralShare*> receivedShareOpened;
    static inline Event<const ReferralShare*> sentShareOpened;

    // Keeps one frame of the screen now when a recording is due one (the render hook).
    static void CaptureFrame();

    // --- scripting and records (tests, the debug command) -----------------------
    static void InjectReferral(ReferralRole role, bool isFirstSession, std::string data, int delayFrames = 1);
    static void ScriptNextShare(ShareOutcome outcome, int delayFrames = 1);
    static const std::vector<ClipShareRequest>& shares();
    // Frames of a preview fail to come out, or fail to load into a texture.
    static void SetPreviewFailures(bool framesFail, bool loadsFail);
    // Replaces a recording's frames (tests of the preview schedule).
    static void SetRecordingForTests(std::string_view id, ClipFrames frames);
    static int frameCount(std::string_view id = {});
    static std::size_t bytesKept();
    static int captures();
    static void Reset();
};

} // namespace engine
