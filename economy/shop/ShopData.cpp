/*
 * Turns shop table rows into ShopData records, finds records by id, product, item kind or reward,
 * and presents them as items. FeedData parses one row and returns false for a row it cannot use.
 * PostDatabaseRead then groups the records by item kind for GetDatasByItemType. ShopItem and
 * MoneyItem work through pointers to records: ShopItem forwards to the record's item, while
 * MoneyItem takes its price text from the record's cost.
 */
#include "economy/shop/ShopData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "economy/SerializableItem.h"
#include "economy/billing/BillingManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "foundation/data/DataUtils.h"
#include "services/localization/LocalizeUtils.h"

ENGINE_ITEM_CLASS(Tolvane::ShopItem, "Tolvane.ShopItem")
ENGINE_ITEM_CLASS(Tolvane::MoneyItem, "Tolvane.MoneyItem")

namespace Tolvane {

QUILLRUN_DATABASE(ShopDatabase, "ShopDatabase");

namespace {

// The view points into the row's own strings, so text that outlives the row must be copied, as
// FeedData does. A column past the end throws from at(); an absent cell reads as empty.
std::string_view Cell(const CsvCells& cells, std::size_t column) {
    const auto& cell = cells.at(column);
    return cell ? std::string_view(*cell) : std::string_view();
}

// Table numbers read the same whatever the device language; an unparsable cell is 0.
int IntCell(const CsvCells& cells, std::size_t column) { return DataUtils::TryParseInt(Cell(cells, column)).value_or(0); }

float FloatCell(const CsvCells& cells, std::size_t column) {
    // A parsed infinity or NaN also ends up as 0, since NaN would break later comparisons of
    // prices.
    const float value = DataUtils::TryParseFloat(Cell(cells, column)).value_or(0.0f);
    return std::isfinite(value) ? value : 0.0f;
}

// A kind's name in any case, or its number; empty is Money; anything else throws.
ItemType KindCell(const CsvCells& cells, std::size_t column) {
    const std::string_view text = Cell(cells, column);
    if (text.empty()) return ItemType::Money;
    // A number outside the enum goes on to the throw and is not tried as a name.
    if (auto number = DataUtils::TryParseInt(text)) {
        if (engine::EnumOf<ItemType>().IsDefined(*number)) return static_cast<ItemType>(*number);
    } else if (auto kind = engine::EnumParse<ItemType>(text, true)) {
        return *kind;
    }
    throw std::invalid_argument(engine::Format("Requested value '{0}' was not found.", text));
}

} // namespace

std::string ShopData::ToString() const {
    return engine::Format("[ShopData: id={0}, name={1}, item={2}, productId={3}, cost={4}, noAds={5}, description={6}]",
                          id, name, item ? item->ToString() : std::string("null"), productId, cost.ToString(),
                          noAds ? "True" : "False", description);
}

// Fields are assigned as they are read, so after a false return the record may be partly filled.
// Exceptions from the cell helpers end in the catch below and are logged there.
bool ShopData::FeedData(const CsvCells& cells) {
    try {
        if (cells.size() < COLUMN_COUNT)
            throw std::out_of_range(engine::Format("The row has {0} cells of the {1} needed.", cells.size(),
                                                   COLUMN_COUNT));
        // An id that cannot be parsed also reads as 0, so the check below refuses it too.
        id = IntCell(cells, 0);
        // 0 belongs to the records built in code (the energy shop) and their claim keys.
        if (id == 0) throw std::invalid_argument("The id must be a number other than 0.");
        name = std::string(Cell(cells, 1));
        const ItemType itemType = KindCell(cells, 2);
        item = SerializableItem(IntCell(cells, 4), itemType, IntCell(cells, 3)).ToItem();
        if (!item) throw std::invalid_argument(engine::Format("No item class for {0}.", engine::EnumName(itemType)));
        // Column 6 overrides column 5 when it holds text.
        productId = std::string(Cell(cells, 6).empty() ? Cell(cells, 5) : Cell(cells, 6));
        const ItemType costType = KindCell(cells, 7);
        cost = CurrencyItem(costType, FloatCell(cells, 8));
        noAds = DataUtils::GetBool(Cell(cells, 9));
        description = std::string(Cell(cells, 10));
        iconResourcePath = std::string(Cell(cells, 11));
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("{0}:FeedData - Error={1}", TYPE_NAME, e.what());
        return false;
    }
}

float ShopData::valueRate() const { return (item ? float(item->amount()) : 0.0f) / cost.floatAmount(); }

std::string ShopData::localizedName() const { return LocalizeUtils::Get(TermCategory::Shop, name); }

std::string ShopData::localizedDescription() const { return LocalizeUtils::Get(TermCategory::Shop, description); }

std::string ShopData::costFullString() const {
    // Only Money costs ask billing for a price text; the table's own text is passed along.
    if (cost.type() != ItemType::Money) return cost.amountFullString();
    return BillingManager::GetProductPriceString(productId, cost.amountFullString());
}

engine::Sprite* ShopData::iconSprite() const {
    // Loaded on first request and then cached. A failed load caches null, so the next call tries
    // again.
    if (engine::Sprite* cached = _iconSprite.Get()) return cached;
    if (iconResourcePath.empty()) return nullptr;
    engine::Sprite* sprite = engine::Resources::Load<engine::Sprite>(iconResourcePath);
    _iconSprite = sprite;
    return sprite;
}

// --- database ---------------------------------------------------------------------------

std::map<ItemType, std::vector<ShopData*>>& ShopDatabase::index() {
    static std::map<ItemType, std::vector<ShopData*>> byKind;
    return byKind;
}

ShopData* ShopDatabase::GetData(int id) { return DatabaseManager::GetData<ShopData>(id); }

ShopData* ShopDatabase::GetDataByProductId(std::string_view productId) {
    auto all = DatabaseManager::GetDatas<ShopData>();
    if (!all) return nullptr;
    for (ShopData* d : *all)
        if (d->productId == productId) return d;
    return nullptr;
}

std::vector<ShopData*> ShopDatabase::GetDatasByItemType(ItemType itemType) {
    // PostDatabaseRead fills the index, so the database must be read before the lookup. The lookup
    // uses find() because operator[] would add an empty entry for a kind without records.
    DatabaseManager::Init();
    auto it = index().find(itemType);
    return it == index().end() ? std::vector<ShopData*>() : it->second;
}

ShopData* ShopDatabase::GetDataByRewardString(std::string_view rewardString) {
    auto all = DatabaseManager::GetDatas<ShopData>();
    if (!all) return nullptr;
    for (ShopData* d : *all)
        if (d->item && d->item->typeString() == rewardString) return d;
    return nullptr;
}

ShopData* ShopDatabase::GetCheapestData(const std::vector<ShopData*>& datas) {
    // Rewarded-video costs are left out because their amount is not a price: a cost of 1 video
    // would beat 4 gems. Null entries are dropped too.
    std::vector<ShopData*> kept;
    for (ShopData* d : datas)
        if (d && d->costType() != ItemType::RewardedVideo) kept.push_back(d);
    if (kept.empty()) {
        engine::Log::Error("ShopDatabase:GetCheapestItem - not found");
        return nullptr;
    }
    // The stable sort keeps equal amounts in input order, so the earliest of them is returned.
    // Amounts are compared as plain numbers, whatever the currency.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const ShopData* a, const ShopData* b) { return a->cost.amount() < b->cost.amount(); });
    return kept.front();
}

void ShopDatabase::PostDatabaseRead() {
    // Without the clear, a second read would keep the earlier pointers beside the new ones.
    index().clear();
    for (ShopData* d : GetAll()) index()[d->itemType()].push_back(d);
}

// --- items ------------------------------------------------------------------------------

std::string ShopItem::ToString() const {
    return engine::Format("[ShopItem: shopData={0}]", shopData() ? shopData()->ToString() : std::string("null"));
}

// The record and its item may each be missing, so both are checked here and in the forwarding
// methods below, which then return an empty value or false.
int ShopItem::amount() const { return shopData() && shopData()->item ? shopData()->item->amount() : 0; }

ItemType ShopItem::type() const { return shopData() ? shopData()->itemType() : ItemType::None; }

std::string ShopItem::localizedString() const {
    return shopData() && shopData()->item ? shopData()->item->localizedString() : std::string();
}

std::string ShopItem::amountString() const {
    return shopData() && shopData()->item ? shopData()->item->amountString() : std::string();
}

std::string ShopItem::iconSprite() const {
    return shopData() && shopData()->item ? shopData()->item->iconSprite() : std::string();
}

// Changes the record's own item, so other ShopItems over the same record see the new id.
void ShopItem::SetId(int id) {
    if (shopData() && shopData()->item) shopData()->item->SetId(id);
}

// Grants the item without reading the cost, so any charge has to be made by the caller.
bool ShopItem::Obtain() { return shopData() && shopData()->item && shopData()->item->Obtain(); }

bool ShopItem::Obtain(std::string_view eventName) {
    return shopData() && shopData()->item && shopData()->item->Obtain(eventName);
}

MoneyItem::MoneyItem(int shopDataId) : ItemOf(ItemType::Money, shopDataId) {
    _shopData = ShopDatabase::GetData(shopDataId);
}

// 0 clears the record without a lookup; FeedData refuses that id for table rows.
void MoneyItem::SetId(int shopDataId) { _shopData = shopDataId != 0 ? ShopDatabase::GetData(shopDataId) : nullptr; }

std::string MoneyItem::amountString() const {
    // Without a record the item's own amount is shown, with no dollar sign.
    if (!_shopData) return NumberText(floatAmount());
    return LocalizeUtils::GetFormat(TermCategory::Default, "${0}", NumberText(_shopData->cost.floatAmount()));
}

} // namespace Tolvane
