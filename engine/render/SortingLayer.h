#pragma once
// STAND-IN until rendering lands: sorting layers of renderers and canvases, by
// name and id, with "Default" as id 0 and "UI" as id 1. Rendering replaces the
// list with the one it draws by.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // The layer's id; 0 (Default) for an unknown name.
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    static const std::vector<std::string>& layers();
    // Replaces the layer list (in drawing order); ids follow the order, Default stays 0.
    static void SetLayers(std::vector<std::string> names);
};

} // namespace engine
