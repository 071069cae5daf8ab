/*
 * Registers CanvasScaler with the type registry, as a kind of Behaviour.
 */
#include "engine/gui/CanvasScaler.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::CanvasScaler, "engine.CanvasScaler", engine::Behaviour)
