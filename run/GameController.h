#pragma once
// STAND-IN for the run controller, as far as the boot needs it: it registers
// itself, puts the app into the menu at start-up, and ends a run by reloading
// "Main". The run subsystem replaces this with the real controller.
#include "foundation/singletons/SimpleSingleton.h"

class GameController : public Tolvane::SimpleSingleton<GameController> {
public:
    static inline int gameCount = 0;
    int cachedCoinCount = 0;
    int cachedGemCount = 0;

    // Ends the run and loads the active scene again by its build index.
    void LoadMainScene();

protected:
    void Start() override;
};
