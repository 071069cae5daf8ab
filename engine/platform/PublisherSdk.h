#pragma once
// STAND-IN: the Android side of the publisher's SDK, which does not exist in
// this build. It takes the activity's named calls ("OBLogin", "OBPay", ...),
// records each, and answers as the SDK does: by a text message to a named
// method of the bridge object (found by name in the loaded scenes), never
// inside the call, at the earliest at the start of the next frame. Nothing is
// ever charged. Reply texts are described in docs/publisher-sdk.md.
//
// By default: "initResult" follows once the bridge object exists, "loginResult"
// follows "OBLogin", "payResult" (success) follows "OBPay", "OBADShow" of the
// registered interstitial unit closes it a frame later, and a rewarded video
// stays open until a test (or a presenter) ends it. Tests script the next reply
// of a call; a window registers presenters: the ad simulator for videos, a
// store dialog for payments, an overlay for interstitials.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One call the game made into the SDK.
struct SdkCall {
    std::string method;
    std::string argument;
    bool uiThread = false; // came through the activity's "runOnUiThread"
    bool operator==(const SdkCall&) const = default;
};

// How the SDK answers the next call of a method.
struct SdkReply {
    enum class Kind {
        Success,   // the method's success text
        Fail,      // a fail text (a pay reply with "result":"fail"; a video that fails to show)
        Malformed, // a text that is not JSON
        None,      // no answer at all
        Skip,      // videos: closed before the reward
    };
    SdkReply(Kind replyKind = Kind::Success, int frames = 1, std::optional<std::string> forOrder = std::nullopt,
             std::optional<std::string> exactText = std::nullopt)
        : kind(replyKind), delayFrames(frames), orderId(std::move(forOrder)), text(std::move(exactText)) {}

    Kind kind = Kind::Success;
    int delayFrames = 1;                // frames after the call; 0 or less still waits one frame
    std::optional<std::string> orderId; // pay replies: answer for this order instead
    std::optional<std::string> text;    // the exact reply text, whatever the kind
};

// How a shown rewarded video ended.
enum class SdkVideoEnd { Completed, Skipped, Failed };

class PublisherSdk {
public:
    // The bridge's name, which receives every message.
    static constexpr std::string_view RECEIVER = "OrlambPelluxPack";

    // A call on the activity, made on the calling thread or handed to the UI thread.
    static void Call(std::string_view method, std::string_view argument = {});
    static void RunOnUiThread(std::string_view method, std::string_view argument = {});
    // The bridge object exists now: the SDK reports its start-up on a later frame.
    static void BridgeCreated();

    static const std::vector<SdkCall>& calls();
    static std::vector<std::string> callMethods();
    static void ClearCalls();

    // The next call of `method` is answered this way (queued per method, in order).
    static void ScriptNextReply(std::string_view method, SdkReply reply);

    // The rewarded video now showing (its unit id), if any.
    static std::optional<std::string> openVideo();
    // Ends the open video: completed sends the earned-reward and then the closed
    // reply, skipped the closed reply alone, failed the failed-to-show reply.
    // False when no video is open.
    static bool EndVideo(SdkVideoEnd end, int delayFrames = 1);
    static bool CompleteVideo() { return EndVideo(SdkVideoEnd::Completed); }
    static bool SkipVideo() { return EndVideo(SdkVideoEnd::Skipped); }
    static bool FailVideo() { return EndVideo(SdkVideoEnd::Failed); }

    // The last order id seen in an "OBPay" argument.
    static std::string lastOrderId();

    // Presenters of a window: the video is shown and ends through `done`; a
    // payment is confirmed (true) or cancelled; an interstitial closes through `done`.
    using VideoPresenter = std::function<void(const std::string& unitId, std::function<void(SdkVideoEnd)> done)>;
    using StorePresenter = std::function<void(const std::string& orderJson, std::function<void(bool confirmed)> done)>;
    using InterstitialPresenter = std::function<void(const std::string& unitId, std::function<void()> done)>;
    static void SetVideoPresenter(VideoPresenter presenter);
    static void SetStorePresenter(StorePresenter presenter);
    static void SetInterstitialPresenter(InterstitialPresenter presenter);

    // Messages waiting for their frame.
    static int pendingReplies();

    // Forgets calls, scripts, presenters and pending replies (also on every engine start).
    static void Reset();
};

} // namespace engine
