#pragma once
// A count that moves on with every change of what makes up a subtree: an object added
// to, taken from or moved in the hierarchy, (de)activated or given another transform, a
// renderer switched on or off. A follower that keeps pointers into a subtree (a
// renderer group's parts) trusts them only while the count stands still; a change of
// placement alone (Transform::subtreeVersion) does not move it.
#include "engine/core/SceneChanges.h"

namespace engine {

using StructureChanges = ChangeCount<struct StructureChangeKind>;

} // namespace engine
