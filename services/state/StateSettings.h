#pragma once
// Settings of the state machines: debugMode logs every state change.
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Tolvane {

class StateSettings : public ScriptableObjectSingleton<StateSettings> {
public:
    bool debugMode = false;

    void VisitFields(engine::FieldVisitor& v) { v.Field("debugMode", debugMode); }
};

} // namespace Tolvane
