#pragma once
// STAND-IN for the authored sorting layers: renderers' and canvases' layers by
// name and id from a fixed list, "Default" id 0 and "UI" id 1, until the build's
// data names the layers (SetLayers replaces the list).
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
