#pragma once
// STAND-IN: the publisher SDK's login state, as far as the boot needs it. The
// real SDK bridge replaces this; until then nothing logs in.
#include "engine/core/Event.h"

class VetriskManager {
public:
    static inline bool isLoggedIn = false;
    static inline engine::Event<> loginSucceed;

    // Marks the login done, once per process (what the SDK's answer does).
    static void SetLoggedIn();
};
