#pragma once
// What every collected pickup shows and sounds: a copy of its effect where it was, and
// the "coin" sound group.
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace Quillrun::PickupEffects {
void Collected(const engine::Ref<engine::GameObject>& fx, engine::Vector3 at);
} // namespace Quillrun::PickupEffects
