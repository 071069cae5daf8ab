#pragma once
// STAND-IN: the cloud copy of the game save, as far as the local caches need
// it. When a server copy replaces the local save file, gameSaveUpdated goes
// out and every cache that read the save reloads. The real sync replaces this.
#include "engine/core/Event.h"

namespace Tolvane {

class GameSaveSync {
public:
    static inline engine::Event<> gameSaveUpdated;
};

} // namespace Tolvane
