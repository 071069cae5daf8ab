#pragma once
// Storage for components: objects of one size class are carved from shared
// blocks, so the scripts a frame pass walks sit close together in memory.
#include <cstddef>

namespace engine::detail {

void* AllocateComponent(std::size_t size);
void FreeComponent(void* p, std::size_t size) noexcept;

} // namespace engine::detail
