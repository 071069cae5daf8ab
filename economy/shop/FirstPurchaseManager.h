#pragma once
// The first-purchase bonus: a fixed bundle that a player who has spent any
// real money collects once per save; the game-save flag "FirstPurchasedObtained"
// records that it was collected.
#include <string_view>
#include <vector>

#include "economy/SerializableItem.h"
#include "engine/core/Event.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Tolvane {

class FirstPurchaseSettings : public ScriptableObjectSingleton<FirstPurchaseSettings> {
public:
    std::vector<SerializableItem> rewards;
    bool hidePanelAfterCollect = false;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("rewards", rewards);
        v.Field("hidePanelAfterCollect", hidePanelAfterCollect);
    }
};

class FirstPurchaseManager {
public:
    static constexpr std::string_view GS_FIRST_PURCHASE_OBTAINED = "FirstPurchasedObtained";

    static inline engine::Event<bool> uiToggled;
    static inline engine::Event<> rewardObtained;

    static const FirstPurchaseSettings& _settings() { return FirstPurchaseSettings::current(); }
    static bool isRewardObtained();

    static void ToggleUI(bool doShow) { uiToggled.Raise(doShow); }
    // Grants the bonus once, when real money was spent; the items and the flag
    // are written in the same frame, so they reach the disk together.
    static void Reward();
};

} // namespace Tolvane
