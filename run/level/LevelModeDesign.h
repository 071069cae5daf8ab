#pragma once
// Which level world a level plays in: rows of an exclusive upper bound on the level
// within its hundred and the world template (whose root carries a LevelWorldLoader).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Quillrun {

struct LevelWorldLoaderReference {
    int level = 0;
    engine::Ref<engine::GameObject> worldLoaderObj;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("level", level);
        v.Field("worldLoaderObj", worldLoaderObj);
    }
};

class LevelModeDesign : public Tolvane::ScriptableObjectSingleton<LevelModeDesign> {
public:
    std::vector<LevelWorldLoaderReference> levelBalances;

    // The row for a level: the first row but the last whose level is above the level
    // within its hundred, else the last row; -1 when there are no rows.
    int RowIndexFor(int level) const;

    void VisitFields(engine::FieldVisitor& v) { v.Field("levelBalances", levelBalances); }
};

} // namespace Quillrun
