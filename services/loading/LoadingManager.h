#pragma once
// The facade between whoever needs the loading overlay and the one panel that draws
// it: show, progress, content and hide requests go out as static events, and the
// overlay is never hidden sooner than 0.5 s after its latest show, so a quick
// operation does not make it flicker. Postponed hides run in real time on the time
// service, so they complete at time scale 0 and across scene loads.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "services/loading/Loading.h"

namespace Tolvane::UI {

class LoadingManager {
public:
    static inline engine::Event<const Loading&> loadingShown;
    static inline engine::Event<float> loadingPogressUpdated;
    static inline engine::Event<const std::string&> loadingContentUpdated;
    static inline engine::Event<> onLoadingHidden;

    static void Show(const Loading& loading);
    static void Hide();
    static void Hide(float waitTime);
    static void SetProgress(float progress);
    static void SetContent(const std::string& content);

    static float lastShownTime() { return _lastShownTime; }
    static void ResetForTests() { _lastShownTime = 0.0f; }

private:
    static inline float _lastShownTime = 0.0f;
};

} // namespace Tolvane::UI

namespace Tolvane {

// A random localised hint line for loading screens, from the text resource
// "LoadingHints" (one hint per line).
class LoadingHintManager {
public:
    static constexpr std::string_view FILENAME_LOADING_HINTS = "LoadingHints";
    // A missing or empty resource gives an empty hint (warned about once).
    static std::string hint();
    static int numHints();
    static void ResetForTests();
};

} // namespace Tolvane
