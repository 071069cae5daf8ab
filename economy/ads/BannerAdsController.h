#pragma once
// Shows or hides the banner by app state: a designer lists the states that
// carry a banner and the placement of each; every other state hides it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/Singleton.h"
#include "services/state/State.h"

namespace Tolvane {

struct BannerAdsPlacement {
    StateManagement::State state = StateManagement::State::None;
    std::string placementId;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("state", state);
        v.Field("placementId", placementId);
    }
};

class BannerAdsController : public PersistentSingleton<BannerAdsController> {
public:
    std::vector<BannerAdsPlacement> _placements;

    void VisitFields(engine::FieldVisitor& v) { v.Field("_placements", _placements); }

    void OnStateChanged(StateManagement::State state);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::map<StateManagement::State, std::string> _placementsDict;
    engine::EventToken _stateToken;
};

// Settings of the banner's area; the banner this build registers is drawn by the SDK.
class BannerAdsScaler : public engine::Script {
public:
    float _scale = 0.9f;
    float _offset = 42.0f;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_scale", _scale);
        v.Field("_offset", _offset);
    }
};

} // namespace Tolvane
