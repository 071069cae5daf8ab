#include "economy/shop/FirstPurchaseManager.h"

#include "economy/shop/ShopManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/SaveFile.h"
#include "services/analytics/GameAnalytics.h"
#include "services/save/GameSave.h"

ENGINE_REGISTER_TYPE(Tolvane::FirstPurchaseSettings, "Tolvane.FirstPurchaseSettings", engine::DataAsset)

namespace Tolvane {

bool FirstPurchaseManager::isRewardObtained() { return GameSave::GetBool(GS_FIRST_PURCHASE_OBTAINED, false); }

void FirstPurchaseManager::Reward() {
    if (!ShopManager::hasPaidRealMoney() || isRewardObtained()) return;
    // The flag and the items reach the disk in one write: a crash keeps both or neither.
    const engine::SaveGroup together;
    // The flag goes first: a grant that calls back into Reward finds it set.
    GameSave::SetBool(GS_FIRST_PURCHASE_OBTAINED, true, SyncPolicy::AutoSync);
    for (const SerializableItem& item : _settings().rewards) {
        SerializableItem copy = item;
        copy.Obtain("first_purchase");
    }
    rewardObtained.Raise();
    GameAnalytics::ClaimFirstPurchase();
}

} // namespace Tolvane
