/*
 * Picks a random heaven floor template for callers that reach the loader through its static
 * instance; the car and plane lists are public fields with no picker here.
 */
#include "run/world/SpecialWorldLoader.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Random.h"

ENGINE_REGISTER_TYPE(Quillrun::SpecialWorldLoader, "Quillrun.SpecialWorldLoader", engine::Script)

namespace Quillrun {

engine::GameObject* SpecialWorldLoader::GetHeavenFloors() {
    // Must precede the pick, since an empty list has no valid index.
    if (heavenFloors.empty()) {
        engine::Log::Warning("[SpecialWorldLoader] no heaven floors to choose from");
        return nullptr;
    }
    const int i = engine::Random::Range(0, static_cast<int>(heavenFloors.size()));
    return heavenFloors[static_cast<std::size_t>(i)].Get();
}

void SpecialWorldLoader::VisitFields(engine::FieldVisitor& v) {
    v.Field("heavenFloors", heavenFloors);
    v.Field("carFloors", carFloors);
    v.Field("planeFloors", planeFloors);
}

} // namespace Quillrun
