/*
 * Routes text to and from an installed backend, or to a string held here while the matching
 * callback is empty. A callback is copied out under the mutex and called after unlocking.
 */
#include "engine/platform/Clipboard.h"

#include <mutex>

namespace engine {

namespace {

struct ClipboardState {
    std::mutex mutex;
    std::string text;
    Clipboard::Backend backend;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

} // namespace

void Clipboard::SetText(std::string_view text) {
    auto& s = State();
    std::function<void(std::string_view)> set;
    {
        std::lock_guard lock(s.mutex);
        if (!s.backend.set) {
            s.text = std::string(text);
            return;
        }
        // The copy lets the call run unlocked, so a backend that calls Clipboard again does not
        // lock this mutex twice.
        set = s.backend.set;
    }
    set(text);
}

std::string Clipboard::GetText() {
    auto& s = State();
    std::function<std::string()> get;
    {
        std::lock_guard lock(s.mutex);
        if (!s.backend.get) return s.text;
        get = s.backend.get;
    }
    return get();
}

void Clipboard::SetBackend(Backend backend) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.backend = std::move(backend);
}

} // namespace engine
