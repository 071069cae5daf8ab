#pragma once
// STAND-IN: the phone's share screen, which this build does not have. A share of an
// image file or of a text is recorded and ends on a later frame as a test scripts it
// (completed by default, or cancelled, or never).
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ShareScreenRequest {
    std::string imagePath; // empty for a text share
    std::string title;
    std::string text;
    std::string link;
    std::string hashTags;
    bool operator==(const ShareScreenRequest&) const = default;
};

class ShareScreen {
public:
    enum class Outcome { Completed, Cancelled, None };
    // `done` hears true when the player completed the share, false when cancelled.
    static void Show(ShareScreenRequest request, std::function<void(bool completed)> done);

    static void ScriptNextOutcome(Outcome outcome, int delayFrames = 1);
    static const std::vector<ShareScreenRequest>& requests();
    static void Reset();
};

// STAND-IN: the phone's store-rating dialog; it records each request's texts (title,
// message, low- and high-rating messages, then the postpone, refuse, rate, cancel and
// feedback buttons) and never shows anything.
class StoreRating {
public:
    static constexpr int TEXT_COUNT = 9;
    static void Show(std::vector<std::string> texts);
    static const std::vector<std::vector<std::string>>& requests();
    static void Reset();
};

} // namespace engine
