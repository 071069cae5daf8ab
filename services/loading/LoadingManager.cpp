/*
 * Turns loading requests into static events and supplies random hint lines. The Loading calls
 * forward to LoadingManager, which notes the time of each show and raises the matching event; Hide
 * compares against that time and may put itself off through TimeManager. The hint part stands
 * apart: it reads its text resource on first use and keeps the lines until ResetForTests.
 */
#include "services/loading/LoadingManager.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/math/Random.h"
#include "services/localization/LocalizeUtils.h"
#include "services/time/TimeManager.h"

namespace Tolvane::UI {

void Loading::Show() const { LoadingManager::Show(*this); }

void Loading::Toggle(bool show, std::string content, std::function<void()> cancelCallback) {
    if (!show) {
        LoadingManager::Hide();
        return;
    }
    Loading request;
    request.content = std::move(content);
    request.cancelCallback = std::move(cancelCallback);
    LoadingManager::Show(request);
}

void Loading::Hide() { LoadingManager::Hide(); }
void Loading::Hide(float waitTime) { LoadingManager::Hide(waitTime); }
void Loading::SetProgress(float progress) { LoadingManager::SetProgress(progress); }

void LoadingManager::Show(const Loading& loading) {
    _lastShownTime = engine::Time::unscaledTime();
    loadingShown.Raise(loading);
}

void LoadingManager::Hide() {
    const float now = engine::Time::unscaledTime();
    // Shown at 10.0 and hidden at 10.2, the call is retried after 0.31 s, at about 10.51. The
    // extra 0.01 s carries the retry past the 0.5 s limit, so it does not postpone itself again.
    if (now < _lastShownTime + 0.5f) {
        // Postponed, never lost: the retry tests again against the latest show.
        TimeManager::Invoke([] { Hide(); }, _lastShownTime + 0.51f - now);
        return;
    }
    onLoadingHidden.Raise();
}

void LoadingManager::Hide(float waitTime) {
    TimeManager::Invoke([] { Hide(); }, waitTime);
}

void LoadingManager::SetProgress(float progress) { loadingPogressUpdated.Raise(progress); }

void LoadingManager::SetContent(const std::string& content) { loadingContentUpdated.Raise(content); }

} // namespace Tolvane::UI

namespace Tolvane {

namespace {

// An unset optional means not loaded yet, which an empty list could not tell apart from a resource
// without hints.
std::optional<std::vector<std::string>>& hints() {
    static std::optional<std::vector<std::string>> list;
    return list;
}

const std::vector<std::string>& HintList() {
    auto& list = hints();
    if (list) return *list;
    // Set before the load, so a missing resource is remembered as an empty list and is neither
    // loaded nor warned about again.
    list.emplace();
    auto* asset = engine::Resources::Load<engine::TextAsset>(LoadingHintManager::FILENAME_LOADING_HINTS);
    if (asset) {
        // Split at line feeds only: a carriage return stays part of its line.
        std::string_view text = asset->text;
        // A last line without a line feed ends at the text size, and the step past it ends the
        // loop. A text of a, two line feeds and b gives two hints, since empty lines are skipped.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            if (end > start) list->emplace_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
    if (list->empty()) {
        engine::Log::Warning("LoadingHintManager: the text resource \"{0}\" is missing or holds no hint",
                             LoadingHintManager::FILENAME_LOADING_HINTS);
    }
    return *list;
}

} // namespace

std::string LoadingHintManager::hint() {
    const auto& list = HintList();
    // Returns before an index is drawn from an empty range.
    if (list.empty()) return {};
    const int index = engine::Random::Range(0, int(list.size()));
    return LocalizeUtils::Get(list[std::size_t(index)]);
}

int LoadingHintManager::numHints() { return int(HintList().size()); }

void LoadingHintManager::ResetForTests() { hints().reset(); }

} // namespace Tolvane
