#pragma once
// Settings of the client of the maker's server: its base address, the game's
// id there, and the switches for offline play and request logs. The address
// is configuration of the build, empty unless the asset names one.
#include <string>

#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Tolvane {

class ServerSettings : public ScriptableObjectSingleton<ServerSettings> {
public:
    // Base address: an HTTP address ending with "/", or empty when no server is configured.
    std::string domain;
    int gameId = 5;
    bool getTimeFromServer = false;
    // No request is sent while set.
    bool offlineMode = false;
    // Logs requests and replies.
    bool debugMode = false;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("domain", domain);
        v.Field("gameId", gameId);
        v.Field("getTimeFromServer", getTimeFromServer);
        v.Field("offlineMode", offlineMode);
        v.Field("debugMode", debugMode);
    }
};

} // namespace Tolvane
