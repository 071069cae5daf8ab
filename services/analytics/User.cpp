/*
 * Serves one shared player profile and works out its values on demand. current() builds the
 * profile through Make on first use and keeps it until ResetForTests destroys it, which leaves
 * earlier references dangling. The getters here store nothing: each call reads its source again.
 */
#include "services/analytics/User.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/RemoteSettings.h"
#include "services/analytics/GameAnalytics.h"
#include "services/save/GameSave.h"

ENGINE_REGISTER_TYPE(Tolvane::User, "Tolvane.User", void)

namespace Tolvane {

namespace {

std::unique_ptr<User>& instance() {
    static std::unique_ptr<User> user;
    return user;
}

std::unique_ptr<User> Make() {
    std::string name = engine::AppInfo::productName();
    // Only spaces are dropped, so a product "Quill Run" looks up "QuillRunUser".
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    name += "User";
    const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
    if (!type) return std::make_unique<User>();
    std::unique_ptr<engine::Object> made = type->Create();
    if (auto* user = dynamic_cast<User*>(made.get())) {
        // The cast has succeeded, so ownership moves to the typed pointer; without the release two
        // owners would delete one object. On a failed cast, made still destroys it.
        made.release();
        return std::unique_ptr<User>(user);
    }
    engine::Log::Error("User: the class {0} does not derive from User; using the plain profile", name);
    return std::make_unique<User>();
}

} // namespace

User& User::current() {
    if (!instance()) instance() = Make();
    return *instance();
}

void User::ResetForTests() { instance().reset(); }

float User::totalSpent() const { return GameSave::GetFloat("TotalRealMoneySpent", 0.0f); }

int User::spendTier() const {
    const float spent = totalSpent();
    // The bounds are strict: 20 gives 2, 5 gives 3 and 0 gives 0. The remote value replaces the
    // result only when it is the larger number.
    const int tier = spent > 20 ? 1 : spent > 5 ? 2 : spent > 0 ? 3 : 0;
    return std::max(tier, engine::RemoteSettings::GetInt("iap_tier", 0));
}

int User::clickedAds() const { return GameSave::GetInt("RewardVideoWatchedCount", 0); }
int User::retentionTier() const { return engine::RemoteSettings::GetInt("retention_tier", 0); }

float User::levelProgress() const {
    const int unlocked = unlockedLevels();
    // The cast comes before the division, so 3 of 4 gives 0.75, not 0.
    return unlocked > 0 ? static_cast<float>(currentLevel()) / static_cast<float>(unlocked) : 0.0f;
}

int User::currentCoins() const { return GameAnalytics::Balance(GameAnalytics::ITEM_COIN); }
int User::currentGems() const { return GameAnalytics::Balance(GameAnalytics::ITEM_GEM); }
int User::totalCoinsSpent() const { return engine::PlayerPrefs::GetInt("TotalCoinsSpent", 0); }
int User::totalGemsSpent() const { return engine::PlayerPrefs::GetInt("TotalGemsSpent", 0); }

} // namespace Tolvane
