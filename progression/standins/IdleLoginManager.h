#pragma once
// STAND-IN: the idle (offline) reward's prompt, as far as the SDK's start-up asks
// for it. It records each check and opens nothing; the retention rewards replace it.
#include <vector>

#include "services/state/State.h"

class IdleLoginManager {
public:
    static void CheckToggleUI(Tolvane::StateManagement::State state) { checks().push_back(state); }
    static std::vector<Tolvane::StateManagement::State>& checks() {
        static std::vector<Tolvane::StateManagement::State> recorded;
        return recorded;
    }
};
