/*
 * Registers two components without fields or methods, by name alone.
 */
#include "samples/sdk/DemoComponents.h"

#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TestCompression, "TestCompression", engine::Script)
ENGINE_REGISTER_TYPE(VetriskDemo, "VetriskDemo", engine::Script)
