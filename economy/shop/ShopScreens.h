#pragma once
// The shop's screens: a slot per shop record (name, icon, description, price
// and its currency or video marker) that buys through ShopManager and reports
// the outcome in a dialog; the quick-shop slot of the QuickShop dialog; the
// holder with a panel per item kind and its tabs; and the buttons and toggles
// that open the shop or buy one record or product.
#include <optional>
#include <vector>

#include "economy/SerializableItem.h"
#include "economy/shop/ShopData.h"
#include "engine/core/Component.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/math/Vector3.h"
#include "ui/Message.h"
#include "ui/Panel.h"
#include "ui/Slot.h"
#include "ui/SlotPanel.h"

namespace Tolvane {

class ShopItemSlot : public UI::ItemSlot<ShopItem> {
public:
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _productNameText;
    engine::Ref<engine::Text> _costAmountText;
    engine::Ref<engine::GameObject> _videoAdGO;
    engine::Ref<engine::GameObject> _coinIconGO, _gemIconGO, _extraCurrencyIconGO;
    engine::Ref<engine::Text> _descriptionLabel;
    engine::Vector3 _slotScale{1, 1, 1};
    engine::Ref<engine::GameObject> _lockMaskGO;

    void Set(ShopItem sItem) override;
    virtual void SetIcon(const ShopData* data);
    void SetConfirmText(const ShopData* data);
    void ToggleUnlock(bool isUnlock);
    void OnPurchaseClick();
    virtual void OnPurchaseSucceed();
    virtual void OnPurchaseFailed();

    void VisitFields(engine::FieldVisitor& v);

protected:
    // Buys this slot's record with its own success and failure steps.
    void Purchase();
};

namespace UI {

class QuickShopSlot : public ShopItemSlot {
public:
    // A click within this many real seconds of the last accepted one (on any quick-shop slot) is ignored.
    static constexpr float CLICK_GUARD_SECONDS = 2.0f;

    engine::Ref<engine::Text> _amountLabel;
    engine::Ref<engine::GameObject> _watchVideoButtonGO;
    engine::Ref<engine::GameObject> _buyButtonGO;

    void Set(ShopItem sItem) override;
    void SetIcon(const ShopData*) override {}
    void ToggleLock(bool isLock);
    void OnClick();
    void OnPurchaseSucceed() override;

    void VisitFields(engine::FieldVisitor& v);
    static void ResetForTests() { _lastClickedTime.reset(); }

private:
    // Unset until the first accepted click, so the first click of a process always counts.
    static inline std::optional<float> _lastClickedTime;
};

// Buys one record (or, with no record, one store product) from a button.
class ShopBuyButton : public engine::Script {
public:
    int _shopDataId = 0;
    std::string _productId;
    SerializableItem _item;
    bool _closeShopOnPurchaseSucceed = true;

    void OnClick();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;

private:
    void OnPurchaseSucceed();
    engine::EventToken _click;
};

class ShopHolderPanel : public Panel {
public:
    std::vector<engine::Ref<engine::Toggle>> _tabToggles;
    std::vector<engine::Ref<Panel>> _shopPanels;

    void Init() override;
    void Reset() override;
    // Closes the shop at the kind shown (the holder's close button).
    void OnCloseClick();
    void OnBackClick() override { OnCloseClick(); }
    void VisitFields(engine::FieldVisitor& v);

private:
    void OnToggled(ItemType itemType, bool show);
    engine::EventToken _toggled;
    ItemType _shownKind = ItemType::Coin;
};

// One item kind's records as slots, filled from the shop manager each time it is shown.
class ShopPanel : public SlotPanel<ShopItem> {
public:
    ItemType _itemType = ItemType::Coin;

    void Init() override;
    void Reset() override;
    void Toggle(ItemType itemType, bool show);
    using Panel::Toggle;
    void OnBackClick() override;
    void VisitFields(engine::FieldVisitor& v);
    // What is owned for good (ad removal once ads are removed) shows locked, so it is not bought twice.
    void InitSlot(int index, Slot<ShopItem>* itemSlot, const ShopItem& item) override;

private:
    engine::EventToken _toggled;
    engine::EventToken _purchased;
};

// Hides its object while forced ads are removed: the menu's remove-ads button is not
// offered again once bought.
class HideWhenAdsRemoved : public engine::Script {
protected:
    void Awake() override;

private:
    engine::EventToken _removed;
};

class ShopShowButton : public engine::Script {
public:
    // None opens the kind opened last.
    ItemType _itemType = ItemType::Coin;
    ItemType _lastOpenedShopType = ItemType::Coin;

    void OnClick();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventToken _click, _toggled;
};

class ShopShowToggle : public engine::Script {
public:
    ItemType _itemType = ItemType::Coin;
    ItemType itemType() const { return _itemType; }
    void VisitFields(engine::FieldVisitor& v) { v.Field("_itemType", _itemType); }

protected:
    void Awake() override;

private:
    engine::EventToken _changed;
};

// The quick shop under a QuickShop dialog: slots for the missing currency. Its
// object stays active to follow the dialog panel; the content shows exactly
// while a QuickShop dialog is the current one.
class QuickShopPanel : public SlotPanel<ShopItem> {
public:
    static constexpr std::size_t MAX_SLOTS = 3;

    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::GameObject> _contentGO;

    void Init() override;
    void Reset() override;
    void OnBackClick() override { OnCloseClick(); }
    // Closes the QuickShop dialog, which hides this panel.
    void OnCloseClick();
    void VisitFields(engine::FieldVisitor& v);

    // The records offered for a missing kind: one per price kind first (video,
    // money, gems, coins), then the rest in table order.
    static std::vector<ShopItem> OffersFor(ItemType itemType);
    // A quick-shop slot keeps the icon it was placed with: one template serves
    // every offer here, so the panel places each offer's icon in it.
    void InitSlot(int index, Slot<ShopItem>* itemSlot, const ShopItem& item) override;

protected:
    void Update() override;

private:
    void Follow();
    engine::EventToken _shown;
    std::weak_ptr<Message> _filledFor;
};

} // namespace UI
} // namespace Tolvane
