/*
 * Passes alerts to a registered presenter or answers them itself, and records links that pass a
 * scheme check. The presenter and the links share one state, so ResetForTests drops both.
 */
#include "engine/platform/NativeServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    NativeServices::AlertPresenter presenter;
    std::vector<std::string> opened;
};

State& state() {
    static State s;
    return s;
}

// The substr call stops at the end of the text, so a text shorter than the prefix compares
// unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

} // namespace

void NativeServices::ShowAlert(NativeAlert alert) {
    if (state().presenter) {
        state().presenter(std::move(alert));
        // The alert has been moved into the presenter, which now has to call onClosed.
        return;
    }
    Log::Info("NativeServices: alert \"{0}\" - \"{1}\" answered with button {2}", alert.title, alert.message,
              alert.defaultButton);
    if (alert.onClosed) alert.onClosed(alert.defaultButton);
}

void NativeServices::SetAlertPresenter(AlertPresenter presenter) { state().presenter = std::move(presenter); }

bool NativeServices::OpenUrl(std::string_view url) {
    // Checked on the scheme only: the link is recorded, never executed.
    if (!StartsWith(url, "https://") && !StartsWith(url, "market://")) {
        Log::Error("NativeServices: refused to open link '{0}' (only https: and market: links)", url);
        return false;
    }
    Log::Info("NativeServices: open link {0}", url);
    state().opened.emplace_back(url);
    return true;
}

const std::vector<std::string>& NativeServices::openedUrls() { return state().opened; }

void NativeServices::Quit() { Engine::RequestQuit(); }

void NativeServices::ResetForTests() { state() = State{}; }

} // namespace engine
