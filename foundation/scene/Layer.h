#pragma once
// Layer: one render layer index with its bound check, bit mask and name.
// LayerUtils: layers over a subtree and layer-mask tests.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"

namespace Tolvane {

class Layer {
public:
    Layer() = default;
    // Unchecked, like a stored integer: an index of 40 stays 40.
    Layer(int index) : m_LayerIndex(index) {}
    operator int() const { return m_LayerIndex; }

    int layerIndex() const { return m_LayerIndex; }
    // Outside 0..31: logged as an error, the old index kept.
    void SetLayerIndex(int index) { Set(index); }
    void Set(int index);
    std::uint32_t mask() const { return 1u << (static_cast<std::uint32_t>(m_LayerIndex) & 31u); }
    std::string GetLayerName() const;

private:
    std::int32_t m_LayerIndex = 0;
};

class LayerUtils {
public:
    // Pre-order over the subtree, children in sibling order.
    static void SetLayerRecursively(engine::GameObject* obj, int layer);
    static void SetLayerRecursively(engine::GameObject* obj, std::string_view layerName);
    // As above, but objects that carry a T keep their layer (their children are still visited).
    template <class T> static void SetLayerRecursivelyExclude(engine::GameObject* obj, int layer) {
        if (!obj) return;
        if (!obj->GetComponent<T>()) obj->SetLayer(layer);
        for (const auto& child : obj->children()) SetLayerRecursivelyExclude<T>(child.get(), layer);
    }
    template <class T> static void SetLayerRecursivelyExclude(engine::GameObject* obj, std::string_view layerName) {
        SetLayerRecursivelyExclude<T>(obj, engine::LayerMask::NameToLayer(layerName));
    }
    // The low five bits of layerIndex select the bit.
    static bool ContainsLayer(std::uint32_t mask, int layerIndex) {
        std::uint32_t bit = 1u << (static_cast<std::uint32_t>(layerIndex) & 31u);
        return (mask | bit) == mask;
    }
};

} // namespace Tolvane
