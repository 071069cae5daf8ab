/*
 * Registers each object in the slot table on construction and erases it on destruction.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
int nextInstanceId = 1;
} // namespace

Object::Object() : id_(detail::objectSlots.value.Insert(this)), instanceId_(nextInstanceId++) {}

Object::~Object() { detail::objectSlots.value.Erase(id_); }

} // namespace engine
