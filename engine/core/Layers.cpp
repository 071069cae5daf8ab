/*
 * Holds the process-wide layer names and a 32 by 32 collision matrix, one 32-bit mask per layer.
 * Both tables are built on first use and shared by the static functions, which check layer indices
 * before touching them.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, LayerMask::COUNT>& Names() {
    static std::array<std::string, LayerMask::COUNT> names = [] {
        std::array<std::string, LayerMask::COUNT> n;
        n[0] = "Default";
        n[5] = "UI";
        return n;
    }();
    return names;
}
std::array<std::uint32_t, LayerMask::COUNT>& Matrix() {
    static std::array<std::uint32_t, LayerMask::COUNT> masks = [] {
        std::array<std::uint32_t, LayerMask::COUNT> m;
        m.fill(0xFFFFFFFFu);
        return m;
    }();
    return masks;
}
} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this an empty name would match the first
    // unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < COUNT; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) return {};
    return Names()[layer];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names) {
        // Unknown names add no bit. By default "Default" and "UI" give 1 | 32 = 33.
        const int layer = NameToLayer(n);
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) return false;
    Names()[layer] = std::move(name);
    return true;
}

void LayerMask::ResetNames() {
    auto& names = Names();
    for (auto& n : names) n.clear();
    names[0] = "Default";
    names[5] = "UI";
    Matrix().fill(0xFFFFFFFFu);
}

bool LayerMask::SetDefaultIgnore(int layer1, int layer2) {
    if (layer1 < 0 || layer1 >= COUNT || layer2 < 0 || layer2 >= COUNT) return false;
    // Clears both directions to keep the matrix symmetric: for 0 and 5, row 0 loses bit 5 and row
    // 5 loses bit 0.
    Matrix()[layer1] &= ~(1u << layer2);
    Matrix()[layer2] &= ~(1u << layer1);
    return true;
}

std::uint32_t LayerMask::DefaultCollisionMask(int layer) {
    return layer >= 0 && layer < COUNT ? Matrix()[layer] : 0u;
}

} // namespace engine
