/*
 * Registers the rebindable-input asset and the input manager script with the engine under their
 * full names.
 */
#include "services/input/InputManager.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::InputSystem::RebindableInputDataSO, "Tolvane.InputSystem.RebindableInputDataSO",
                     engine::DataAsset)
ENGINE_REGISTER_TYPE(Tolvane::InputSystem::InputManager, "Tolvane.InputSystem.InputManager", engine::Script)
