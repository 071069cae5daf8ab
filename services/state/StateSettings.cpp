/*
 * Registers the state settings asset with the engine under its type name.
 */
#include "services/state/StateSettings.h"

ENGINE_REGISTER_TYPE(Tolvane::StateSettings, "Tolvane.StateSettings", engine::DataAsset)
