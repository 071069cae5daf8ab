#pragma once
// Sorts every renderer under its object as one unit: among the other renderers of a
// camera they take the group's sorting layer and order, and keep their own order only
// against one another.
#include <cstddef>

#include "engine/core/Component.h"

namespace engine {

class FieldVisitor;

class SortingGroup : public Behaviour {
public:
    SortingGroup();
    ~SortingGroup() override;

    int sortingLayerID = 0;
    int sortingOrder = 0;

    // How many groups exist: the draw skips looking for groups while there are none.
    static std::size_t liveCount();
    void VisitFields(FieldVisitor& v);
};

} // namespace engine
