/*
 * Registers the settings type as a data asset; the header defines its fields.
 */
#include "services/online/ServerSettings.h"

ENGINE_REGISTER_TYPE(Tolvane::ServerSettings, "Tolvane.ServerSettings", engine::DataAsset)
