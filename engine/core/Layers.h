#pragma once
// Layer indices 0..31 with their names, and bit masks over them.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t v) : value(v) {}
    constexpr operator std::uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }

    static constexpr int COUNT = 32;
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    // Names the layer (build.json "layers" does this at start); false when out of range.
    static bool SetLayerName(int layer, std::string name);
    // Back to the defaults: 0 "Default", 5 "UI"; every pair of layers collides again.
    static void ResetNames();

    // The project's layer matrix (build.json "ignoredLayerCollisions"), which the 2D
    // physics world starts from: false when out of range.
    static bool SetDefaultIgnore(int layer1, int layer2);
    // The layers that `layer` collides with at start (all when none is ignored).
    static std::uint32_t DefaultCollisionMask(int layer);
};

} // namespace engine
