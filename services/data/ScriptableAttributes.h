/*
 * Holds plain option structs with defaults, where constructors set the common options and the rest
 * are assigned afterwards.
 */
#pragma once
// Marks for the authoring tools' table and tree views of data-asset classes and
// fields; nothing at run time reads them.
#include <string>

namespace Tolvane::ScriptableCSV {

// No constructor takes order, so it stays 0 until it is assigned.
struct ScriptableCSVAttribute {
    int order = 0;
    std::string displayName;
    bool showAddRemove = false;
    ScriptableCSVAttribute() = default;
    explicit ScriptableCSVAttribute(std::string name) : displayName(std::move(name)) {}
    ScriptableCSVAttribute(std::string name, bool addRemove) : displayName(std::move(name)), showAddRemove(addRemove) {}
};

struct ScriptableCSVColumnAttribute {
    bool allowToggleVisibility = true;
    bool allowSorting = true;
    float minWidth = 20.0f;
    float maxWidth = 1000000.0f;
    ScriptableCSVColumnAttribute() = default;
    // Two-argument calls are told apart by type alone: (50.0f, 200.0f) sets widths and (true,
    // false) sets the toggles. Plain integers such as (50, 200) convert equally well to both and
    // do not compile.
    ScriptableCSVColumnAttribute(float min, float max) : minWidth(min), maxWidth(max) {}
    ScriptableCSVColumnAttribute(bool toggle, bool sorting) : allowToggleVisibility(toggle), allowSorting(sorting) {}
    ScriptableCSVColumnAttribute(bool toggle, bool sorting, float min, float max)
        : allowToggleVisibility(toggle), allowSorting(sorting), minWidth(min), maxWidth(max) {}
};

// Has no options; its presence is the whole mark.
struct HideInScriptableCSVAttribute {};

} // namespace Tolvane::ScriptableCSV

namespace Tolvane::ScriptableTreeView {

struct ScriptableTreeViewAttribute {
    int order = 0;
    std::string displayName;
    ScriptableTreeViewAttribute() = default;
    explicit ScriptableTreeViewAttribute(std::string name) : displayName(std::move(name)) {}
};

} // namespace Tolvane::ScriptableTreeView
