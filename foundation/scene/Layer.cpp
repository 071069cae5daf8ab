#include "foundation/scene/Layer.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"

namespace Tolvane {

void Layer::Set(int index) {
    if (static_cast<std::uint32_t>(index) > 31u) {
        engine::Log::Error("Cannot set layer. Layer index '{0}' is out of bounds of Layer Array", index);
        return;
    }
    m_LayerIndex = index;
}

std::string Layer::GetLayerName() const { return engine::LayerMask::LayerToName(m_LayerIndex); }

void LayerUtils::SetLayerRecursively(engine::GameObject* obj, int layer) {
    if (!obj) return;
    obj->SetLayer(layer);
    for (const auto& child : obj->children()) SetLayerRecursively(child.get(), layer);
}

void LayerUtils::SetLayerRecursively(engine::GameObject* obj, std::string_view layerName) {
    SetLayerRecursively(obj, engine::LayerMask::NameToLayer(layerName));
}

} // namespace Tolvane
