#pragma once
// The power-up kinds (the HUD's buff bar, run/hud/AbilityBars.h, shows the timed ones).
#include <cstdint>

#include "engine/data/Enum.h"

namespace Quillrun {

enum class PowerUP : std::int32_t {
    Magnet = 0,
    DoubleCoin = 1,
    Bike = 2,
    SuperDash = 3,
    SuperMagnet = 4,
    Jet = 5,
    FatMode = 6,
    TinyDash = 7,
    Blackhole = 8,
};
ENGINE_ENUM(PowerUP, "PowerUP", Magnet, DoubleCoin, Bike, SuperDash, SuperMagnet, Jet, FatMode, TinyDash, Blackhole)

} // namespace Quillrun
