#include "engine/platform/Stores.h"

#include "engine/platform/PreferenceStore.h"

namespace engine {

bool Stores::FlushAll() { return PlayerPrefs::Flush(); }

} // namespace engine
