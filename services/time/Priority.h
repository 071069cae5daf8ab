#pragma once
// Levels of time-scale requests and of the drawing order of screen transitions.
#include <cstdint>

#include "engine/data/Enum.h"

namespace Tolvane {

enum class Priority : std::int32_t { None = -1, Lowest = 0, Low = 3, Medium = 6, High = 9, Highest = 12 };
ENGINE_ENUM(Priority, "Tolvane.Priority", None, Lowest, Low, Medium, High, Highest)

} // namespace Tolvane
