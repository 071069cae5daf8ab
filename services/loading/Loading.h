#pragma once
// A request for the please-wait overlay (what to show, an optional cancel, a hide
// test) and the static calls that show and hide it. The requests go to the
// `LoadingManager` facade; the one overlay panel of the UI follows its events.
#include <functional>
#include <string>

namespace Tolvane::UI {

class Loading {
public:
    std::string content;                  // empty: the default word
    std::string extraText;                // text of the second label
    std::string cancelButtonText;         // empty: the default button term
    std::function<void()> cancelCallback; // a cancel button shows only when set
    float timeout = 0.0f;                 // read by nothing
    std::function<bool(float secondsShown)> checkHidePredicate;
    bool hasProgressBar = true;

    // Hands this request to the overlay.
    void Show() const;

    // Shows a request with this content and cancel (progress bar on), or hides.
    static void Toggle(bool show, std::string content = {}, std::function<void()> cancelCallback = {});
    static void Display(std::string content = {}, std::function<void()> cancelCallback = {}) {
        Toggle(true, std::move(content), std::move(cancelCallback));
    }
    static void Hide();
    static void Hide(float waitTime);
    static void SetProgress(float progress);
};

} // namespace Tolvane::UI
