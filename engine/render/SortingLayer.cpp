/*
 * Holds one process-wide list of layer names in which a layer's position is its id, so lookups
 * search or index that list.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default", "UI"};
    return names;
}
} // namespace

int SortingLayer::NameToID(std::string_view name) {
    const auto& names = Names();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? 0 : static_cast<int>(it - names.begin());
}

std::string SortingLayer::IDToName(int id) {
    const auto& names = Names();
    return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(id)] : std::string();
}

const std::vector<std::string>& SortingLayer::layers() { return Names(); }

// Strips "Default" wherever it stands before putting it first: {"Fx", "Default", "UI"} becomes
// Default 0, Fx 1, UI 2.
void SortingLayer::SetLayers(std::vector<std::string> names) {
    std::erase(names, std::string("Default"));
    names.insert(names.begin(), "Default");
    Names() = std::move(names);
}

} // namespace engine
