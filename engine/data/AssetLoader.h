#pragma once
// Reads and writes the asset JSON format (scenes, templates, record assets):
//
//   { "objects": [                              // a scene; a template has one "root" object
//       { "id": 1, "name": "Menu", "tag": "Untagged", "layer": 5, "active": true,
//         "transform": { "position": [0, 2, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1] },
//         "components": [
//           { "id": 2, "type": "Tolvane.UI.Button", "enabled": true,
//             "fields": { "label": {"ref": 3}, "icon": {"asset": "Sprites/Play"},
//                         "onClick": [{"target": 2, "method": "OnPlayClick", "arg": 1}] } } ],
//         "children": [ ... ] },
//       { "template": "Prefabs/Coin", "id": 10, "name": "Coin A",
//         "transform": { "position": [4, 0, 0] },
//         "overrides": [ { "path": "", "type": "Coin", "fields": { "value": 5 } } ] } ] }
//
//   { "type": "Tolvane.StateSettings", "fields": { "debugMode": true } }   // record asset
//
// "rotation" takes euler degrees [x, y, z] or a quaternion [x, y, z, w]. A {"ref": id}
// to a GameObject id used for a component field takes that object's component of the
// field's type. Errors name the file, the object path and the field; the rest loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"

namespace engine {

class TypeInfo;

class AssetLoader {
public:
    // Levels of "children" below a root object that a scene or template may nest.
    // Deeper objects are not built (one error names the file), so a hostile or broken
    // file cannot exhaust the stack of the loader or of the hierarchy walks after it.
    static constexpr int MAX_CHILD_DEPTH = 100;

    // A template from JSON text; `file` names it in errors. Null when unusable.
    static std::unique_ptr<ObjectTemplate> ParseTemplate(std::string_view text, const std::string& file);
    // A record asset; `expected` (may be null) is used when "type" is absent and must
    // match otherwise. Null when unusable.
    static std::unique_ptr<Object> ParseRecord(std::string_view text, const std::string& file,
                                               const TypeInfo* expected = nullptr);
    // Builds the scene's objects into `scene` (as roots) without running callbacks;
    // returns the roots made, in file order. False when the file is unusable.
    static bool BuildScene(std::string_view text, const std::string& file, Scene& scene,
                           std::vector<GameObject*>& roots);

    // Field values of an object as JSON (references as {"ref": instanceId}, assets as
    // {"asset": path}).
    static nlohmann::ordered_json DumpFields(Object& object);
    // The object tree as JSON in the scene format (for debugging and tests).
    static nlohmann::ordered_json DumpObject(GameObject& object);

    // Copies a subtree (not attached anywhere, no callbacks run): fields copied,
    // references into the subtree remapped. Used by Instantiate.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& original);
    // Copies a record's fields onto another object of the same type.
    static void CopyFields(const Object& from, Object& to);
};

} // namespace engine
