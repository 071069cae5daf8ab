/*
 * Records calls made into the simulated publisher SDK and queues the answers as text messages for
 * the bridge object. A call passes through Record to Handle, which takes the next scripted reply
 * queued for that method and chooses the answer; Send stores it with a due frame, and Deliver,
 * subscribed to the engine's input hook, sends what is due. Everything shares one static State
 * without a lock, so calls belong on one thread. An engine start clears that state, so scripts and
 * presenters must be set afterwards.
 */
#include "engine/platform/PublisherSdk.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"


namespace engine {

namespace {

struct Message {
    std::string method;
    std::string text;
    int dueFrame = 0;
};

struct State {
    std::vector<SdkCall> calls;
    std::map<std::string, std::deque<SdkReply>, std::less<>> scripts;
    std::vector<Message> pending;
    // Filled by RegisterAds; Show treats a unit missing from this set as a rewarded video.
    std::set<std::string> interstitialUnits;
    // At most one rewarded video is open; while this is set, showing another one fails.
    std::optional<std::string> openVideo;
    std::string lastOrderId;
    PublisherSdk::VideoPresenter videoPresenter;
    PublisherSdk::StorePresenter storePresenter;
    PublisherSdk::InterstitialPresenter interstitialPresenter;
    // Set while Deliver sends, so that a nested Deliver returns at once.
    bool delivering = false;
};

State& S() {
    static State s;
    return s;
}

// Answers go out no sooner than the frame after the one they were asked in.
void Send(std::string method, std::string text, int delayFrames) {
    // A call in frame 10 with a delay of 3 falls due in frame 13; a delay of 0 or -5 is raised to
    // 1 and gives frame 11.
    const int due = Time::frameCount() + std::max(1, delayFrames);
    S().pending.push_back({std::move(method), std::move(text), due});
}

// Takes the oldest scripted reply off the method's queue, so one script serves one call. With
// nothing queued the caller falls back to its default answer.
std::optional<SdkReply> TakeScript(std::string_view method) {
    auto it = S().scripts.find(method);
    if (it == S().scripts.end() || it->second.empty()) return std::nullopt;
    SdkReply reply = it->second.front();
    it->second.pop_front();
    return reply;
}

// Builds the reply object as text, for example {"orderId":"A1","result":"success"}, with the keys
// sorted by the JSON library. The extra members are copied last, so a "result" among them would
// replace the first argument.
std::string Result(std::string_view result, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json j = nlohmann::json::object();
    j["result"] = result;
    for (auto& [k, v] : extra.items()) j[k] = v;
    return j.dump();
}

constexpr std::string_view MALFORMED = "{\"result\":\"succ";

// The reply text of a scripted or default answer for the start-up, login, pay and exit calls.
std::string ReplyText(const SdkReply& reply, std::string_view success, std::string_view fail) {
    if (reply.text) return *reply.text;
    switch (reply.kind) {
    case SdkReply::Kind::Fail: return std::string(fail);
    case SdkReply::Kind::Malformed: return std::string(MALFORMED);
    // Skip has a meaning for videos only and gives the success text here. None does not get this
    // far, because Answer returns first.
    default: return std::string(success);
    }
}

void Answer(const SdkReply& reply, const std::string& replyMethod, std::string_view success, std::string_view fail) {
    if (reply.kind == SdkReply::Kind::None) return;
    Send(replyMethod, ReplyText(reply, success, fail), reply.delayFrames);
}

void AnswerPay(std::string_view argument, std::optional<SdkReply> scripted) {
    // With exceptions switched off, a malformed argument gives a value that is not an object: the
    // order id stays empty and the payment is still answered.
    const nlohmann::json order = nlohmann::json::parse(argument, nullptr, false);
    std::string orderId;
    if (order.is_object() && order.contains("orderId") && order["orderId"].is_string())
        orderId = order["orderId"].get<std::string>();
    S().lastOrderId = orderId;
    // The lambda holds its own copy of the order id, because a store presenter may confirm frames
    // later, when another payment has already changed lastOrderId.
    auto reply = [orderId](SdkReply r) {
        const std::string id = r.orderId.value_or(orderId);
        Answer(r, "payResult", Result("success", {{"orderId", id}}),
               Result("fail", {{"orderId", id}, {"msg", "The payment was cancelled."}}));
    };
    // A script wins over the store presenter, and without either the payment succeeds.
    if (scripted) return reply(*scripted);
    if (S().storePresenter) {
        S().storePresenter(std::string(argument), [reply](bool confirmed) {
            reply(SdkReply{confirmed ? SdkReply::Kind::Success : SdkReply::Kind::Fail});
        });
        return;
    }
    reply(SdkReply{});
}

// Only queues the messages; a caller that ends an open video resets openVideo itself beforehand.
void EndOpenVideo(const std::string& unit, SdkVideoEnd end, int delayFrames) {
    switch (end) {
    case SdkVideoEnd::Completed:
        // Both messages fall due in the same frame, and the queue keeps their order, so the reward
        // arrives before the close.
        Send("adRewardUserEarnedReward", unit, delayFrames);
        Send("onADRewardClosed", unit, delayFrames);
        break;
    case SdkVideoEnd::Skipped: Send("onADRewardClosed", unit, delayFrames); break;
    case SdkVideoEnd::Failed: Send("onADRewardFailedToShow", unit, delayFrames); break;
    }
}

void Show(const std::string& unit, std::optional<SdkReply> scripted) {
    if (S().interstitialUnits.count(unit)) {
        // For an interstitial only None has an effect of its own (no close message); every other
        // scripted kind, Fail included, closes it after the scripted delay.
        if (scripted && scripted->kind == SdkReply::Kind::None) return;
        if (!scripted && S().interstitialPresenter) {
            S().interstitialPresenter(unit, [unit] { Send("onADInterstitialClosed", unit, 1); });
            return;
        }
        Send("onADInterstitialClosed", unit, scripted ? scripted->delayFrames : 1);
        return;
    }
    // A unit the SDK was never told about, or a second video over an open one, fails to show.
    if (unit.empty() || S().openVideo) {
        Send("onADRewardFailedToShow", unit, 1);
        return;
    }
    if (scripted) {
        switch (scripted->kind) {
        // The video stays open without its presenter being called, until EndVideo ends it. The
        // other scripted kinds queue their outcome and never set openVideo.
        case SdkReply::Kind::None: S().openVideo = unit; return;
        case SdkReply::Kind::Success: EndOpenVideo(unit, SdkVideoEnd::Completed, scripted->delayFrames); return;
        case SdkReply::Kind::Skip: EndOpenVideo(unit, SdkVideoEnd::Skipped, scripted->delayFrames); return;
        default: EndOpenVideo(unit, SdkVideoEnd::Failed, scripted->delayFrames); return;
        }
    }
    // Set before the presenter runs, because the presenter may call done at once and done ignores
    // a unit that is not open.
    S().openVideo = unit;
    if (S().videoPresenter) {
        S().videoPresenter(unit, [unit](SdkVideoEnd end) {
            // A repeated done, or one that comes after EndVideo, finds no matching open unit and
            // sends nothing.
            if (S().openVideo != unit) return;
            S().openVideo.reset();
            EndOpenVideo(unit, end, 1);
        });
    }
}

// Adds to the units already known; text that is not JSON and entries without a string "unitID" are
// skipped silently.
void RegisterAds(std::string_view description) {
    const nlohmann::json j = nlohmann::json::parse(description, nullptr, false);
    if (!j.is_object() || !j.contains("interstitial") || !j["interstitial"].is_array()) return;
    for (const auto& entry : j["interstitial"]) {
        if (entry.is_object() && entry.contains("unitID") && entry["unitID"].is_string())
            S().interstitialUnits.insert(entry["unitID"].get<std::string>());
    }
}

void Handle(std::string_view method, std::string_view argument) {
    // Taken before the method is looked at, so a queued script is used up even by a call that has
    // no answer, such as "OBInitADs".
    std::optional<SdkReply> scripted = TakeScript(method);
    const std::string arg(argument);
    if (method == "OBLogin") {
        Answer(scripted.value_or(SdkReply{}), "loginResult",
               Result("success", {{"uid", "100001"}, {"token", "local-session"}}),
               Result("fail", {{"msg", "The login was cancelled."}}));
    } else if (method == "OBPay") {
        AnswerPay(argument, scripted);
    } else if (method == "OBExit") {
        Answer(scripted.value_or(SdkReply{}), "exitResult", Result("success"), Result("fail"));
    } else if (method == "OBLogout") {
        // This reply is a bare code, not a JSON object like the other default answers.
        Answer(scripted.value_or(SdkReply{}), "logoutResult", "0", "1");
    } else if (method == "OBInitADs") {
        RegisterAds(argument);
    } else if (method == "OBADShow") {
        Show(arg, scripted);
    } else if (method == "OBLoadInterstitial") {
        if (!scripted || scripted->kind != SdkReply::Kind::None)
            Send("onADInterstitialLoaded", arg, scripted ? scripted->delayFrames : 1);
    }
    // "OBSubmitRoleInfo", "OBADHide" and "OBADDestory" have no answer.
}

void Record(std::string_view method, std::string_view argument, bool uiThread) {
    // Recorded before it is handled, so a presenter that runs inside Handle already finds the call
    // in calls(). The uiThread flag is only noted; no thread is switched.
    S().calls.push_back({std::string(method), std::string(argument), uiThread});
    Handle(method, argument);
}

// Due messages go to the bridge object at the start of a frame, before any script runs.
void Deliver() {
    if (S().pending.empty() || S().delivering) return;
    S().delivering = true;
    const int now = Time::frameCount();
    std::vector<Message> due;
    // Messages for later frames stay in front and the due ones gather behind, both in the order
    // they were sent. Due messages therefore go out by sending order, not by dueFrame.
    auto split = std::stable_partition(S().pending.begin(), S().pending.end(),
                                       [now](const Message& m) { return m.dueFrame > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(S().pending.end()));
    S().pending.erase(split, S().pending.end());
    // The due messages were moved to a local list because a receiver may call the SDK again, and
    // that appends to pending during this loop.
    for (const Message& m : due) {
        // Looked up again for each message, since an earlier one may have created or destroyed the
        // object. A message without a receiver is dropped, not retried.
        GameObject* receiver = GameObject::Find(PublisherSdk::RECEIVER);
        if (!receiver || receiver->SendMessage(m.method, m.text) == 0)
            Log::Warning("PublisherSdk - No receiver for {0}", m.method);
    }
    S().delivering = false;
}

// The initializer does the work: it subscribes both handlers during static initialization, and the
// value itself is not read.
[[maybe_unused]] const bool hooked = [] {
    Engine::hooks().sampleInput.Subscribe(Deliver).Detach();
    Engine::initialized().Subscribe([] { PublisherSdk::Reset(); }).Detach();
    return true;
}();

} // namespace

void PublisherSdk::Call(std::string_view method, std::string_view argument) { Record(method, argument, false); }

void PublisherSdk::RunOnUiThread(std::string_view method, std::string_view argument) {
    Record(method, argument, true);
}

// Scripts for this answer are queued under "init", and the event is not added to calls().
void PublisherSdk::BridgeCreated() {
    std::optional<SdkReply> scripted = TakeScript("init");
    Answer(scripted.value_or(SdkReply{}), "initResult", Result("success", {{"msg", "initialized"}}),
           Result("fail", {{"msg", "The SDK could not start."}}));
}

// Refers to the live list, so a later call or ClearCalls can invalidate references to its
// elements.
const std::vector<SdkCall>& PublisherSdk::calls() { return S().calls; }

std::vector<std::string> PublisherSdk::callMethods() {
    std::vector<std::string> out;
    for (const SdkCall& c : S().calls) out.push_back(c.method);
    return out;
}

void PublisherSdk::ClearCalls() { S().calls.clear(); }

void PublisherSdk::ScriptNextReply(std::string_view method, SdkReply reply) {
    S().scripts[std::string(method)].push_back(std::move(reply));
}

std::optional<std::string> PublisherSdk::openVideo() { return S().openVideo; }

bool PublisherSdk::EndVideo(SdkVideoEnd end, int delayFrames) {
    if (!S().openVideo) return false;
    // Copied first, because the reset below destroys the stored string.
    const std::string unit = *S().openVideo;
    S().openVideo.reset();
    EndOpenVideo(unit, end, delayFrames);
    return true;
}

std::string PublisherSdk::lastOrderId() { return S().lastOrderId; }

void PublisherSdk::SetVideoPresenter(VideoPresenter presenter) { S().videoPresenter = std::move(presenter); }
void PublisherSdk::SetStorePresenter(StorePresenter presenter) { S().storePresenter = std::move(presenter); }
void PublisherSdk::SetInterstitialPresenter(InterstitialPresenter presenter) {
    S().interstitialPresenter = std::move(presenter);
}

int PublisherSdk::pendingReplies() { return static_cast<int>(S().pending.size()); }

void PublisherSdk::Reset() { S() = State{}; }

} // namespace engine
