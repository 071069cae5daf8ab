/*
 * Keeps one process-wide count of living sorting groups, raised by the constructor and lowered by
 * the destructor, and hands a group's layer and order to the field visitor.
 */
#include "engine/render/SortingGroup.h"

#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(engine::SortingGroup, "engine.SortingGroup", engine::Behaviour)

namespace engine {

namespace {
std::size_t& Live() {
    static std::size_t live = 0;
    return live;
}
} // namespace

SortingGroup::SortingGroup() { ++Live(); }
SortingGroup::~SortingGroup() { --Live(); }

std::size_t SortingGroup::liveCount() { return Live(); }

void SortingGroup::VisitFields(FieldVisitor& v) {
    v.Field("sortingLayerID", sortingLayerID);
    v.Field("sortingOrder", sortingOrder);
}

} // namespace engine
