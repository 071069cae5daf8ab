#include "engine/core/ComponentPool.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine::detail {

// Memory checkers see through the pool only when it is off (QUILLRUN_COMPONENT_POOL=OFF).
#ifdef QUILLRUN_NO_COMPONENT_POOL
void* AllocateComponent(std::size_t size) { return ::operator new(size); }
void FreeComponent(void* p, std::size_t) noexcept { ::operator delete(p); }
#else
namespace {

constexpr std::size_t GRANULE = 16;
constexpr std::size_t MAX_POOLED = 1024;
constexpr std::size_t PER_BLOCK = 128;

struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
};

// Blocks live for the process: freed slots are reused, never returned. The table is
// deliberately never destroyed, because components may still be freed while the
// process-wide scene state is torn down at exit.
std::array<SizeClass, MAX_POOLED / GRANULE + 1>& Classes() {
    static auto* classes = new std::array<SizeClass, MAX_POOLED / GRANULE + 1>();
    return *classes;
}

std::size_t ClassOf(std::size_t size) { return (size + GRANULE - 1) / GRANULE; }

} // namespace

void* AllocateComponent(std::size_t size) {
    if (size > MAX_POOLED) return ::operator new(size);
    SizeClass& c = Classes()[ClassOf(size)];
    if (!c.free) {
        const std::size_t slot = ClassOf(size) * GRANULE;
        auto block = std::make_unique<std::byte[]>(slot * PER_BLOCK);
        for (std::size_t i = PER_BLOCK; i-- > 0;) {
            auto* node = reinterpret_cast<FreeNode*>(block.get() + i * slot);
            node->next = c.free;
            c.free = node;
        }
        c.blocks.push_back(std::move(block));
    }
    FreeNode* node = c.free;
    c.free = node->next;
    return node;
}

void FreeComponent(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size > MAX_POOLED) {
        ::operator delete(p);
        return;
    }
    auto* node = static_cast<FreeNode*>(p);
    SizeClass& c = Classes()[ClassOf(size)];
    node->next = c.free;
    c.free = node;
}
#endif

} // namespace engine::detail
