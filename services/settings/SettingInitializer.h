#pragma once
// Makes sure the settings service has loaded and applied everything when a scene that
// holds it starts; it stays in place.
#include "engine/core/Component.h"

namespace Tolvane {

class SettingInitializer : public engine::Script {
protected:
    void Awake() override;
};

} // namespace Tolvane
