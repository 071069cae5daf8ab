#pragma once
// Consumables: one-shot power-ups owned in counted units by id (1 tiny dash,
// 2 super dash, 3 bike). ConsumableManager keeps the owned counts in the game
// save under "OwnedConsumables"; ConsumableSettings gives each id its name and
// icon; ConsumableItem grants a consumable through a reward or stored item.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "economy/Item.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Tolvane {

class ConsumableSettings : public ScriptableObjectSingleton<ConsumableSettings> {
public:
    // Entry n-1 describes id n.
    std::vector<std::string> names;
    std::vector<engine::Ref<engine::Sprite>> sprites;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("names", names);
        v.Field("sprites", sprites);
    }
};

class ConsumableItem;

class ConsumableManager {
public:
    static constexpr std::string_view GS_OWNED_CONSUMABLES = "OwnedConsumables";
    static inline engine::Event<bool> uiToggled;

    static std::string GetName(int id);
    static engine::Sprite* GetSprite(int id);
    static int GetAmount(int id);
    static bool CheckAmount(int id) { return GetAmount(id) > 0; }
    // Any sign is taken; the count saturates at the 32-bit limits.
    static void Add(int id, int amount);
    static void Add(int id, std::string_view eventName) { Add(id, 1, eventName); }
    static void Add(int id, int amount, std::string_view eventName);
    static ConsumableItem GetItem(int id);
    static void Consume(int id);
    static void Consume(int id, std::function<void()> onSucceed, std::function<void()> onFailed);
    static void ToggleUI(bool doShow) { uiToggled.Raise(doShow); }

    static const std::map<int, int>& ownedConsumables();
    // Forgets the counts read, as a new process would (tests).
    static void ResetForTests();

private:
    static std::map<int, int>& Owned();
    static void Store();
};

class ConsumableItem : public ItemOf<ConsumableItem> {
public:
    ConsumableItem() = default;
    ConsumableItem(int id, int amount) : _id(id) { this->amount(amount); }

    std::string ToString() const override;
    std::string iconSprite() const override;
    bool canBeDoubled() const override { return true; }
    void SetId(int value) override { _id = value; }
    using Item::SetId;
    bool isObtainable() const override { return true; }
    // Grants the item's amount of units (at least one).
    bool Obtain() override;
    bool Obtain(std::string_view eventName) override;

    int id() const { return _id; }
    void id(int value) { _id = value; }
    std::string name() const { return ConsumableManager::GetName(_id); }

private:
    int _id = 0;
};

} // namespace Tolvane
