#pragma once
// STAND-IN: the run's power-up switchboard, as far as the power-up bar needs
// it. It records which power-up was asked for; the dashes and the bike
// themselves arrive with the whole run.
#include "engine/core/Event.h"

class PowerUpController {
public:
    enum class PowerUp { TinyDash, SuperDash, Bike };
    static inline engine::Event<PowerUp> started;

    static PowerUpController* instance() {
        static PowerUpController switchboard;
        return &switchboard;
    }
    void DoTinyDash() { started.Raise(PowerUp::TinyDash); }
    void DoSuperDash() { started.Raise(PowerUp::SuperDash); }
    void DoBike() { started.Raise(PowerUp::Bike); }
};
