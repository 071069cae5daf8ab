#pragma once
// The text clipboard. A process-local store until a window backend installs
// the system clipboard through SetBackend.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Clipboard {
public:
    struct Backend {
        std::function<void(std::string_view)> set;
        std::function<std::string()> get;
    };

    static void SetText(std::string_view text);
    static std::string GetText();
    // An empty backend restores the process-local store.
    static void SetBackend(Backend backend);
};

} // namespace engine
