/*
 * A render hook captures the screen into the current recording, and previews share those frames by
 * reference count instead of copying them. Before a recording changes frames that something else
 * still holds, it takes its own copy, so a preview stays as it was handed out. Shares and
 * referrals are answered through callbacks queued for later frames. Reset clears everything and
 * raises a generation number, by which callbacks queued earlier know to do nothing.
 */
#include "engine/platform/ClipRecorder.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/LaterFrames.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Far above the 1e8 of the busy indicator in the same slot, so the capture comes after it.
constexpr double LAST = 1e300;

struct Recording {
    std::shared_ptr<ClipFrames> frames = std::make_shared<ClipFrames>();
    // Must equal the summed pixel bytes of the frames; Keep updates both together.
    std::size_t bytes = 0;
    // Negative means there is no earlier capture to measure a display time from.
    double lastCapture = -1;
};

struct State {
    bool started = false;
    bool recording = false;
    std::string current;
    int startFrame = 0;
    std::map<std::string, Recording, std::less<>> recordings;
    std::deque<std::pair<ShareOutcome, int>> shareScripts;
    std::vector<ClipShareRequest> shares;
    bool framesFail = false;
    bool loadsFail = false;
    int captures = 0;
    int generation = 0;
    std::vector<Color32> scratch;
};

State& S() {
    static State s;
    return s;
}

std::size_t Bytes(const ClipFrame& f) { return f.pixels.size() * sizeof(Color32); }

// A recording's frames may be held by a preview handed out earlier: change a copy then.
ClipFrames& Writable(Recording& r) {
    // After the copy the recording is sole owner again, so a preview costs one copy at the next
    // kept frame, not one for every frame.
    if (r.frames.use_count() > 1) r.frames = std::make_shared<ClipFrames>(*r.frames);
    return *r.frames;
}

void Keep(Recording& r, ClipFrame frame) {
    ClipFrames& frames = Writable(r);
    r.bytes += Bytes(frame);
    frames.push_back(std::move(frame));
    std::size_t drop = 0;
    // At least one frame stays, even if it alone exceeds MAX_BYTES. With four-byte pixels, 128x128
    // frames take 65536 bytes each, so the byte limit stops at 96 of them, before the count limit
    // of 150.
    while (frames.size() - drop > 1 &&
           (frames.size() - drop > static_cast<std::size_t>(ClipRecorder::MAX_FRAMES) || r.bytes > ClipRecorder::MAX_BYTES)) {
        r.bytes -= Bytes(frames[drop]);
        ++drop;
    }
    // Dropped frames are erased in one go, so the remaining ones shift only once.
    if (drop) frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(drop));
}

[[maybe_unused]] const bool hooked = [] {
    Engine::hooks().render.Add(RenderSlot::Overlays, LAST, ClipRecorder::CaptureFrame, "ClipRecorder").Detach();
    Engine::initialized().Subscribe([] { ClipRecorder::Reset(); }).Detach();
    return true;
}();

} // namespace

int ClipPreviewFrame::displayTimeMs() const { return (*frames_)[index_].displayTimeMs; }

bool ClipPreviewFrame::LoadInto(Texture2D& texture) const {
    if (S().loadsFail) return false;
    const ClipFrame& f = (*frames_)[index_];
    if (texture.width() != f.width || texture.height() != f.height) texture.Reinitialize(f.width, f.height);
    // Pixels go in only after the size matches; if they are refused, Apply is skipped.
    if (!texture.SetPixels32(f.pixels)) return false;
    texture.Apply();
    return true;
}

std::optional<ClipPreviewFrame> ClipPreview::NextFrame() {
    if (frames_->empty() || S().framesFail) return std::nullopt;
    const std::size_t at = next_;
    // With three frames the positions run 0, 1, 2, 0. A scripted failure returns earlier and so
    // does not advance the position.
    next_ = (next_ + 1) % frames_->size();
    return ClipPreviewFrame(frames_, at);
}

void ClipRecorder::Start() { S().started = true; }
bool ClipRecorder::isStarted() { return S().started; }

void ClipRecorder::StartRecording(std::string_view id) {
    State& s = S();
    s.recording = true;
    s.current = std::string(id);
    s.startFrame = Time::frameCount();
    // Creates the recording if it is new. Clearing the time on a restart keeps the pause since the
    // last capture out of the next frame's display time.
    s.recordings[s.current].lastCapture = -1;
}

void ClipRecorder::StopRecording() { S().recording = false; }
bool ClipRecorder::isRecording() { return S().recording; }

std::shared_ptr<ClipPreview> ClipRecorder::GetPreview(std::string_view id) {
    auto it = S().recordings.find(id);
    if (it == S().recordings.end() || it->second.frames->empty()) return nullptr;
    return std::make_shared<ClipPreview>(it->second.frames);
}

void ClipRecorder::DeleteRecording(std::string_view id) {
    auto it = S().recordings.find(id);
    if (it == S().recordings.end()) return;
    // The recording in progress is emptied but keeps its entry, and capturing goes on into it.
    // Previews already handed out still own the old frames.
    if (S().recording && S().current == id) {
        it->second = Recording{};
    } else {
        S().recordings.erase(it);
    }
}

void ClipRecorder::Share(ClipShareRequest request) {
    State& s = S();
    s.shares.push_back(std::move(request));
    std::pair<ShareOutcome, int> script{ShareOutcome::Completed, 1};
    if (!s.shareScripts.empty()) {
        script = s.shareScripts.front();
        s.shareScripts.pop_front();
    }
    // The request has been recorded and the script used up by now; only the answer is left out.
    if (script.first == ShareOutcome::None) return;
    const int generation = s.generation;
    LaterFrames::Queue(
        [outcome = script.first, generation] {
            if (S().generation != generation) return;
            if (outcome == ShareOutcome::Completed) shareCompleted.Raise();
            if (outcome == ShareOutcome::PossiblyCompleted) sharePossiblyCompleted.Raise();
            if (outcome == ShareOutcome::Cancelled) shareCancelled.Raise();
        },
        script.second);
}

void ClipRecorder::CaptureFrame() {
    State& s = S();
    // Counted from the start frame: a recording started on frame 100 is due on 100, 103, 106 and
    // so on.
    if (!s.recording || (Time::frameCount() - s.startFrame) % CAPTURE_EVERY != 0) return;
    RenderBackend* backend = Graphics::backend();
    if (!backend || backend->width() <= 0 || backend->height() <= 0) return;
    RenderTexture* previous = backend->target();
    // Set before measuring, so that size and pixels both come from the screen and not from a
    // render texture still bound.
    backend->SetTarget(nullptr);
    const int w = backend->width();
    const int h = backend->height();
    // Division rounded up, so the longer side never exceeds MAX_SIDE: 1920x1080 gives 2047 / 128 =
    // 15 and a frame of 128x72.
    const int step = std::max(1, (std::max(w, h) + MAX_SIDE - 1) / MAX_SIDE);
    ClipFrame frame;
    // A very narrow screen could divide to 0; at least one pixel is kept.
    frame.width = std::max(1, w / step);
    frame.height = std::max(1, h / step);
    frame.pixels.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height));
    // Only the rows kept are read back: a whole screen every few frames cost the drawn run.
    bool read = true;
    for (int y = 0; y < frame.height && read; ++y) {
        read = backend->ReadPixels(PixelRect{0, y * step, w, 1}, s.scratch) && s.scratch.size() >= static_cast<std::size_t>(w);
        if (!read) break;
        Color32* out = frame.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width);
        for (int x = 0; x < frame.width; ++x) out[x] = s.scratch[static_cast<std::size_t>(x * step)];
    }
    // Restored before the failure check, so a failed read does not leave the target changed.
    backend->SetTarget(previous);
    if (!read) return;
    Recording& r = s.recordings[s.current];
    const double now = Time::unscaledTimeAsDouble();
    const double nominal = 1000.0 * CAPTURE_EVERY / 60.0;
    // A frame's display time is the gap since the capture before it: 10.00 s to 10.05 s gives 50
    // ms. The first one gets the nominal 1000 * 3 / 60 = 50 ms, and no frame gets less than 1 ms.
    frame.displayTimeMs = static_cast<int>(std::lround(r.lastCapture < 0 ? nominal : std::max(1.0, (now - r.lastCapture) * 1000.0)));
    r.lastCapture = now;
    Keep(r, std::move(frame));
    ++s.captures;
}

void ClipRecorder::InjectReferral(ReferralRole role, bool isFirstSession, std::string data, int delayFrames) {
    const int generation = S().generation;
    LaterFrames::Queue(
        [role, share = ReferralShare{isFirstSession, std::move(data)}, generation] {
            // Listeners get a pointer into this callback's own data, so one that needs the share
            // later must copy it.
            if (S().generation != generation) return;
            (role == ReferralRole::Receiver ? receivedShareOpened : sentShareOpened).Raise(&share);
        },
        delayFrames);
}

// Scripts queue up, and each Share takes the oldest.
void ClipRecorder::ScriptNextShare(ShareOutcome outcome, int delayFrames) {
    S().shareScripts.emplace_back(outcome, delayFrames);
}

const std::vector<ClipShareRequest>& ClipRecorder::shares() { return S().shares; }

void ClipRecorder::SetPreviewFailures(bool framesFail, bool loadsFail) {
    S().framesFail = framesFail;
    S().loadsFail = loadsFail;
}

void ClipRecorder::SetRecordingForTests(std::string_view id, ClipFrames frames) {
    Recording r;
    // Goes through Keep so that the limits and the byte count hold here too.
    for (ClipFrame& f : frames) Keep(r, std::move(f));
    S().recordings[std::string(id)] = std::move(r);
}

int ClipRecorder::frameCount(std::string_view id) {
    auto it = S().recordings.find(id);
    return it == S().recordings.end() ? 0 : static_cast<int>(it->second.frames->size());
}

std::size_t ClipRecorder::bytesKept() {
    std::size_t total = 0;
    // Counts the recordings' own frames, not older copies that only previews still hold.
    for (const auto& [id, r] : S().recordings) total += r.bytes;
    return total;
}

int ClipRecorder::captures() { return S().captures; }

void ClipRecorder::Reset() {
    // Read before the state is replaced; starting again from 0 could let an old callback match and
    // raise its event after the reset.
    const int generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
}

} // namespace engine
