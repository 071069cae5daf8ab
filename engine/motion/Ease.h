#pragma once
// The ease curves every animated value in the game uses: linear, spring and the
// Penner set (in, out, in-out of quad to elastic). Stored by number in presets and
// settings, so the numbers never change.
#include <cstdint>

#include "engine/data/Enum.h"

namespace engine {

enum class Ease : std::int32_t {
    EaseInQuad = 0,
    EaseOutQuad = 1,
    EaseInOutQuad = 2,
    EaseInCubic = 3,
    EaseOutCubic = 4,
    EaseInOutCubic = 5,
    EaseInQuart = 6,
    EaseOutQuart = 7,
    EaseInOutQuart = 8,
    EaseInQuint = 9,
    EaseOutQuint = 10,
    EaseInOutQuint = 11,
    EaseInSine = 12,
    EaseOutSine = 13,
    EaseInOutSine = 14,
    EaseInExpo = 15,
    EaseOutExpo = 16,
    EaseInOutExpo = 17,
    EaseInCirc = 18,
    EaseOutCirc = 19,
    EaseInOutCirc = 20,
    Linear = 21,
    Spring = 22,
    EaseInBounce = 23,
    EaseOutBounce = 24,
    EaseInOutBounce = 25,
    EaseInBack = 26,
    EaseOutBack = 27,
    EaseInOutBack = 28,
    EaseInElastic = 29,
    EaseOutElastic = 30,
    EaseInOutElastic = 31,
};
ENGINE_ENUM(Ease, "Tolvane.Ease", EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInCubic, EaseOutCubic, EaseInOutCubic,
            EaseInQuart, EaseOutQuart, EaseInOutQuart, EaseInQuint, EaseOutQuint, EaseInOutQuint, EaseInSine,
            EaseOutSine, EaseInOutSine, EaseInExpo, EaseOutExpo, EaseInOutExpo, EaseInCirc, EaseOutCirc, EaseInOutCirc,
            Linear, Spring, EaseInBounce, EaseOutBounce, EaseInOutBounce, EaseInBack, EaseOutBack, EaseInOutBack,
            EaseInElastic, EaseOutElastic, EaseInOutElastic)

inline constexpr int EASE_KIND_COUNT = 32;

// (start, end, progress 0..1) -> eased value.
using EaseFunction = float (*)(float start, float end, float t);

// The curve of a kind; null for a number outside the 32 kinds.
EaseFunction GetEaseFunction(Ease ease);
inline EaseFunction GetEaseFunction(int ease) { return GetEaseFunction(static_cast<Ease>(ease)); }

// The curve's shape from 0 to 1 (0 at t = 0 and 1 at t = 1 for all but the exponential
// kinds, which keep their 2^-10 offsets); t outside 0..1 for a bad kind.
float EaseProgress(Ease ease, float t);

// start..end along the kind's curve; linear for a bad kind. Written so t = 0 gives start
// and a shape of 1 gives end exactly, with no rounding from end - start.
float EaseValue(Ease ease, float start, float end, float t);

} // namespace engine
