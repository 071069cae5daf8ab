/*
 * Keeps the owned counts in one in-memory map that is filled from the game save on first use and
 * written back whole after a change. Reads and changes of the counts go through Owned(), which
 * loads them when needed, and Store() follows each change. A replaced save empties the cache, so
 * the next access reads the new counts. Names and sprites come from the settings asset, and
 * ConsumableItem feeds its grants into Add.
 */
#include "economy/Consumables.h"

#include <climits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "services/analytics/GameAnalytics.h"
#include "services/save/GameSave.h"
#include "services/save/GameSaveSync.h"

ENGINE_REGISTER_TYPE(Tolvane::ConsumableSettings, "Tolvane.ConsumableSettings", engine::DataAsset)
ENGINE_ITEM_CLASS(Tolvane::ConsumableItem, "Tolvane.ConsumableItem")

namespace Tolvane {

namespace {
// An empty `counts` means not read yet, which differs from a map that was read and has no entries.
struct OwnedCache {
    std::optional<std::map<int, int>> counts;
    engine::EventToken saveReplaced;
};
OwnedCache& Cache() {
    static OwnedCache cache;
    return cache;
}
} // namespace

std::map<int, int>& ConsumableManager::Owned() {
    OwnedCache& cache = Cache();
    if (!cache.counts) {
        cache.counts = GameSave::GetIntDictionary(GS_OWNED_CONSUMABLES);
        // A server copy that replaces the save brings its own counts.
        if (!cache.saveReplaced) cache.saveReplaced = GameSaveSync::gameSaveUpdated.Subscribe([] { ResetForTests(); });
    }
    return *cache.counts;
}

const std::map<int, int>& ConsumableManager::ownedConsumables() { return Owned(); }

// Drops only the counts and keeps the subscription, so the reload does not subscribe a second
// time. References handed out by ownedConsumables() end here.
void ConsumableManager::ResetForTests() { Cache().counts.reset(); }

void ConsumableManager::Store() { GameSave::SetIntDictionary(GS_OWNED_CONSUMABLES, Owned(), SyncPolicy::AutoSync); }

// Ids start at 1, so id 3 reads index 2; 0, negative ids and ids past the list give an empty
// string.
std::string ConsumableManager::GetName(int id) {
    const auto& names = ConsumableSettings::current().names;
    return id >= 1 && id <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(id - 1)] : std::string();
}

engine::Sprite* ConsumableManager::GetSprite(int id) {
    const auto& sprites = ConsumableSettings::current().sprites;
    return id >= 1 && id <= static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(id - 1)].Get()
                                                             : nullptr;
}

int ConsumableManager::GetAmount(int id) {
    const auto& owned = Owned();
    // Looks up with find, because operator[] would add a zero entry for an id that was never
    // owned.
    auto found = owned.find(id);
    return found == owned.end() ? 0 : found->second;
}

void ConsumableManager::Add(int id, int amount) {
    int& count = Owned()[id];
    // Summed in 64 bits, so the clamp sees the true value: 2147483647 + 1 stays 2147483647 rather
    // than overflowing.
    const long long sum = static_cast<long long>(count) + amount;
    count = sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    Store();
}

void ConsumableManager::Add(int id, int amount, std::string_view eventName) {
    Add(id, amount);
    GameAnalytics::AcquireConsumable(GetName(id), eventName);
}

ConsumableItem ConsumableManager::GetItem(int id) { return ConsumableItem(id, 1); }

void ConsumableManager::Consume(int id) {
    if (!CheckAmount(id)) {
        engine::Log::Error("Not enough consumable with ID={0}, please use Check() before using Consume().", id);
        return;
    }
    --Owned()[id];
    Store();
}

void ConsumableManager::Consume(int id, std::function<void()> onSucceed, std::function<void()> onFailed) {
    if (!CheckAmount(id)) {
        engine::Log::Error("Not enough consumable with ID={0}.", id);
        if (onFailed) onFailed();
        return;
    }
    --Owned()[id];
    Store();
    // Called after the store, so the callback already sees the reduced count.
    if (onSucceed) onSucceed();
}

std::string ConsumableItem::ToString() const {
    return engine::Format("[ConsumableItem: id={0}, amount={1}]", _id, amount());
}

std::string ConsumableItem::iconSprite() const {
    engine::Sprite* sprite = ConsumableManager::GetSprite(_id);
    return sprite ? engine::Resources::PathOf(sprite) : std::string();
}

bool ConsumableItem::Obtain() {
    ConsumableManager::Add(_id, amount() > 1 ? amount() : 1);
    return true;
}

bool ConsumableItem::Obtain(std::string_view eventName) {
    ConsumableManager::Add(_id, amount() > 1 ? amount() : 1, eventName);
    return true;
}

} // namespace Tolvane
