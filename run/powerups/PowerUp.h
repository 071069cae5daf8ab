#pragma once
// The power-up kinds, and the buff bar's hooks that show a timed power-up's icon
// (the HUD's bar fills them; none set, nothing shows).
#include <cstdint>
#include <functional>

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

struct BuffBar {
    static inline std::function<void(PowerUP, float)> OnAddBuff;
    static inline std::function<void(PowerUP)> OnRemoveBuff;
    static void Show(PowerUP kind, float seconds) {
        if (OnAddBuff) OnAddBuff(kind, seconds);
    }
    static void Hide(PowerUP kind) {
        if (OnRemoveBuff) OnRemoveBuff(kind);
    }
};

} // namespace Quillrun
