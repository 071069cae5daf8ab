/*
 * Routes calls that carry an equippable kind to the manager of that kind and gathers the managers'
 * events into shared ones tagged with the kind. The managers are built together on the first
 * GetBase call, so no explicit set-up is needed beforehand. Most queries go through Known, which
 * turns a value outside the four kinds into a logged error and a null manager. Each query then
 * picks its own empty answer. A new kind has to be added to Init and to each switch below.
 */
#include "progression/equippables/EquippableManager.h"

#include "services/game/BalanceSettings.h"

namespace {

// Connects the events before handing the manager to the map. Moving the unique_ptr leaves the
// manager at the same address, so the subscriptions stay valid. The handlers take auto* because
// each kind's events carry their own record type, which converts to the base pointer on the
// forwarding call.
template <class M> void Register(EquippableType type, std::vector<engine::EventToken>& tokens,
                                 std::map<EquippableType, std::unique_ptr<EquippableManagerBase>>& managers) {
    auto made = std::make_unique<M>();
    tokens.push_back(made->dataUnlocked.Subscribe([type](auto* d) { EquippableManager::OnEquippableUnlocked(type, d); }));
    tokens.push_back(
        made->dataLevelledUp.Subscribe([type](auto* d) { EquippableManager::OnEquippableLevelled(type, d); }));
    tokens.push_back(
        made->selectedDataChange.Subscribe([type](auto* d) { EquippableManager::OnSelectedEquippableChanged(type, d); }));
    managers[type] = std::move(made);
}

} // namespace

void EquippableManager::Init() {
    // A filled map means the work is done. Without this check every GetBase call would replace the
    // managers and subscribe again.
    if (!_managers.empty()) return;
    Register<CharacterManager>(EquippableType::Character, _tokens, _managers);
    Register<PetManager>(EquippableType::Pet, _tokens, _managers);
    Register<InkPetManager>(EquippableType::Ink, _tokens, _managers);
    Register<MountManager>(EquippableType::Mount, _tokens, _managers);
}

EquippableManagerBase* EquippableManager::GetBase(EquippableType type) {
    Init();
    const auto it = _managers.find(type);
    if (it == _managers.end()) {
        engine::Log::Error("Unable to Get Manager of type '{0}', It is missing from our dict", engine::EnumName(type));
        return nullptr;
    }
    return it->second.get();
}

namespace {

// The manager of a known kind; a value outside the four logs the operation's message.
EquippableManagerBase* Known(EquippableType type, std::string_view message) {
    // There is no default case, so a value outside the enum falls through to the error, and a
    // compiler that checks enum switches can point out a kind not listed.
    switch (type) {
    case EquippableType::Character:
    case EquippableType::Pet:
    case EquippableType::Ink:
    case EquippableType::Mount: return EquippableManager::GetBase(type);
    }
    engine::Log::Error(message, engine::EnumName(type));
    return nullptr;
}

} // namespace

BaseEquippableData* EquippableManager::GetActiveData(EquippableType type) {
    auto* m = Known(type, "[EquippableManager] - Unable to get active data of type {0}. Are we missing a case?");
    return m ? m->activeRecord() : nullptr;
}

int EquippableManager::GetActiveDataID(EquippableType type) {
    auto* m = Known(type, "[EquippableManager] - Unable to get active data ID of type {0}. Are we missing a case?");
    // No kind gives -1, which the managers also use for "no record".
    return m ? m->activeId() : -1;
}

BaseEquippableData* EquippableManager::GetSelectedData(EquippableType type) {
    auto* m = Known(type, "[EquippableManager] - Unable to get selected data of type {0}. Are we missing a case?");
    return m ? m->selectedRecord() : nullptr;
}

std::optional<std::vector<BaseEquippableData*>> EquippableManager::GetAllData(EquippableType type) {
    auto* m = Known(type, "[EquippableManager] - Unable to get data of type {0}. Are we missing a case?");
    // An unknown kind gives nullopt, while a known kind without records gives an empty list;
    // callers can tell the two apart.
    if (!m) return std::nullopt;
    return m->records();
}

BaseEquippableData* EquippableManager::GetRandomLockedData(EquippableType type) {
    auto* m = Known(type, "[EquippableManager] - Unable to get locked data of type {0}. Are we missing a case?");
    return m ? m->randomLocked() : nullptr;
}

BaseEquippableData* EquippableManager::QueryDatabase(EquippableType type, const Predicate& predicate) {
    auto* m = Known(type, "[EquippableManager] - Unable to Query Database of type {0}. Are we missing a case?");
    if (!m) return nullptr;
    // The first match in table order wins, so a predicate that fits several records depends on
    // that order.
    for (BaseEquippableData* r : m->records()) {
        if (predicate(*r)) return r;
    }
    return nullptr;
}

std::optional<std::vector<BaseEquippableData*>> EquippableManager::QueryManyDatabase(EquippableType type,
                                                                                     const Predicate& predicate) {
    auto* m = Known(type, "[EquippableManager] - Unable to Query Database of type {0}. Are we missing a case?");
    if (!m) return std::nullopt;
    std::vector<BaseEquippableData*> out;
    for (BaseEquippableData* r : m->records()) {
        if (predicate(*r)) out.push_back(r);
    }
    return out;
}

// Reads the balance settings on each call, so a changed setting applies to the next purchase. The
// managers' lootboxCost overrides read the same fields; change both together.
int EquippableManager::GetLootboxPrice(EquippableType type) {
    const Quillrun::BalanceSettings& b = Quillrun::BalanceSettings::current();
    switch (type) {
    case EquippableType::Character: return b.CHARACTER_LOOT_BOX_PRICE;
    case EquippableType::Pet: return b.PET_LOOT_BOX_PRICE;
    case EquippableType::Ink: return b.INK_PET_LOOT_BOX_PRICE;
    case EquippableType::Mount: return b.MOUNT_LOOT_BOX_PRICE;
    }
    engine::Log::Error("Do not have cost for RewardType='{0}', Did we forget to add one?", engine::EnumName(type));
    return 0;
}

// True means nothing is left to win, and BuyRandomLootbox stops on it before spending. With 12
// records, 11 owned gives false and 12 gives true.
bool EquippableManager::CanRecieveLootbox(EquippableType type) {
    switch (type) {
    case EquippableType::Character:
    case EquippableType::Pet:
    case EquippableType::Ink:
    case EquippableType::Mount: {
        EquippableManagerBase* m = GetBase(type);
        return m && m->hasOwnedAll();
    }
    }
    engine::Log::Error("Do not have a check if all items are unlocked for RewardType='{0}', Did we forget to add one?",
                       engine::EnumName(type));
    return false;
}

void EquippableManager::OnEquippableUnlocked(EquippableType type, BaseEquippableData* data) {
    if (equippableUnlocked.HasSubscribers()) equippableUnlocked.Raise(type, data);
}
void EquippableManager::OnEquippableLevelled(EquippableType type, BaseEquippableData* data) {
    if (equippableLevelled.HasSubscribers()) equippableLevelled.Raise(type, data);
}
void EquippableManager::OnSelectedEquippableChanged(EquippableType type, BaseEquippableData* data) {
    if (selectedEquippableChanged.HasSubscribers()) selectedEquippableChanged.Raise(type, data);
}
// Register connects no manager event to this one. A trial started through SetSelected is announced
// as selectedEquippableChanged.
void EquippableManager::OnTrialEquippableSet(EquippableType type, BaseEquippableData* data) {
    if (trialEquippableSet.HasSubscribers()) trialEquippableSet.Raise(type, data);
}

void EquippableManager::ResetForTests() {
    // The subscriptions are dropped first, while the managers that own the events still exist.
    // Pointers from GetBase or instance() dangle afterwards; the next GetBase call builds new
    // managers, which read their state from preferences again.
    _tokens.clear();
    _managers.clear();
}

int CharacterManager::lootboxCost() const { return Quillrun::BalanceSettings::current().CHARACTER_LOOT_BOX_PRICE; }
int PetManager::lootboxCost() const { return Quillrun::BalanceSettings::current().PET_LOOT_BOX_PRICE; }
int InkPetManager::lootboxCost() const { return Quillrun::BalanceSettings::current().INK_PET_LOOT_BOX_PRICE; }
int MountManager::lootboxCost() const { return Quillrun::BalanceSettings::current().MOUNT_LOOT_BOX_PRICE; }

// The cast is unchecked and holds because Init registers a CharacterManager under this very kind.
// The same pairing must hold for the three below.
CharacterManager* CharacterManager::instance() {
    return static_cast<CharacterManager*>(EquippableManager::GetBase(EquippableType::Character));
}
PetManager* PetManager::instance() { return static_cast<PetManager*>(EquippableManager::GetBase(EquippableType::Pet)); }
InkPetManager* InkPetManager::instance() {
    return static_cast<InkPetManager*>(EquippableManager::GetBase(EquippableType::Ink));
}
MountManager* MountManager::instance() {
    return static_cast<MountManager*>(EquippableManager::GetBase(EquippableType::Mount));
}
