/*
 * Registers the script type and, on Awake, calls SettingManager::Init, which returns at once if
 * set-up has already run.
 */
#include "services/settings/SettingInitializer.h"

#include "engine/data/TypeRegistry.h"
#include "services/settings/SettingManager.h"

ENGINE_REGISTER_TYPE(Tolvane::SettingInitializer, "Tolvane.SettingInitializer", engine::Script)

namespace Tolvane {

void SettingInitializer::Awake() { SettingManager::Init(); }

} // namespace Tolvane
