#pragma once
// The input system's data and holder: RebindableInputDataSO describes one
// rebindable input (authored data; nothing reads it yet), and InputManager is the
// preset singleton the input system hangs off (it has no members of its own).
#include <string>
#include <vector>

#include "engine/data/Resources.h"
#include "foundation/singletons/PresetSingleton.h"
#include "services/input/InputTypes.h"

namespace Tolvane::InputSystem {

class RebindableInputDataSO : public engine::DataAsset {
public:
    std::string AccessKeyName;
    std::string Category;
    RebindableType RebindableDataType = RebindableType::Button;
    std::vector<std::string> ButtonListenAxes;
    std::vector<std::string> AxisListenAxes;
    bool IsAxisInverted = false;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("AccessKeyName", AccessKeyName);
        v.Field("Category", Category);
        v.Field("RebindableDataType", RebindableDataType);
        v.Field("ButtonListenAxes", ButtonListenAxes);
        v.Field("AxisListenAxes", AxisListenAxes);
        v.Field("IsAxisInverted", IsAxisInverted);
    }
};

class InputManager : public PresetSingleton<InputManager> {};

} // namespace Tolvane::InputSystem
