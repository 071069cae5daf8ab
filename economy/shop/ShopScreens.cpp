/*
 * Shop slots, panels and buttons turn clicks into ShopManager calls and redraw themselves from its
 * events. Opening or closing goes through ShopManager::ToggleUI, whose uiToggled event reaches the
 * holder, the kind panels and the show buttons, so they change together without knowing each
 * other. A slot buys its record and answers with a dialog; when a balance is too low, that dialog
 * has the QuickShop format, which QuickShopPanel notices by polling the dialog panel and fills
 * with offers for the missing currency. Callbacks hold engine::Ref handles and check them, because
 * the object may be destroyed before the event or payment arrives.
 */
#include "economy/shop/ShopScreens.h"

#include <algorithm>
#include <memory>

#include "economy/AdsManager.h"
#include "economy/RewardListItems.h"
#include "economy/billing/BillingManager.h"
#include "economy/shop/ShopManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "services/game/GameManager.h"
#include "services/localization/LocalizeUtils.h"
#include "services/state/StateManager.h"
#include "ui/MessagePanel.h"

ENGINE_REGISTER_TYPE(Tolvane::ShopItemSlot, "Tolvane.ShopItemSlot", engine::Script, ENGINE_METHOD(OnPurchaseClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::QuickShopSlot, "Tolvane.UI.QuickShopSlot", Tolvane::ShopItemSlot,
                     ENGINE_METHOD(OnClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::ShopBuyButton, "Tolvane.UI.ShopBuyButton", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::ShopHolderPanel, "Tolvane.UI.ShopHolderPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnCloseClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::ShopPanel, "Tolvane.UI.ShopPanel", Tolvane::UI::Panel)
ENGINE_REGISTER_TYPE(Tolvane::UI::HideWhenAdsRemoved, "Tolvane.UI.HideWhenAdsRemoved", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::ShopShowButton, "Tolvane.UI.ShopShowButton", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::ShopShowToggle, "Tolvane.UI.ShopShowToggle", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::QuickShopPanel, "Tolvane.UI.QuickShopPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnCloseClick))

namespace Tolvane {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    // An unset or destroyed reference is skipped, so a slot layout may leave out markers it has no
    // use for.
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

UI::MessagePtr NewMessage(UI::MessageFormat format, std::string title, std::string content) {
    auto m = std::make_shared<UI::Message>();
    m->format = format;
    m->title = std::move(title);
    m->content = std::move(content);
    return m;
}
} // namespace

// --- shop slot --------------------------------------------------------------------------

void ShopItemSlot::VisitFields(engine::FieldVisitor& v) {
    v.Field("_iconImage", _iconImage);
    v.Field("_productNameText", _productNameText);
    v.Field("_costAmountText", _costAmountText);
    v.Field("_videoAdGO", _videoAdGO);
    v.Field("_coinIconGO", _coinIconGO);
    v.Field("_gemIconGO", _gemIconGO);
    v.Field("_extraCurrencyIconGO", _extraCurrencyIconGO);
    v.Field("_descriptionLabel", _descriptionLabel);
    v.Field("_slotScale", _slotScale);
    v.Field("_lockMaskGO", _lockMaskGO);
}

void ShopItemSlot::Set(ShopItem sItem) {
    ItemSlot::Set(std::move(sItem));
    // The scale is applied before the record check, so a slot without a record is sized like the
    // others.
    transform()->SetLocalScale(_slotScale);
    // Read from the item member, as sItem has been moved away by now.
    const ShopData* data = item.shopData();
    if (!data) return;
    if (engine::Text* t = _productNameText.Get()) t->text = LocalizeUtils::Get(TermCategory::Shop, data->name);
    SetIcon(data);
    SetConfirmText(data);
    if (engine::Text* t = _descriptionLabel.Get()) {
        t->text = LocalizeUtils::Get(TermCategory::Shop, data->description);
        // The suffix is joined to the translated description, so a record described as "500 gems"
        // reads "500 gems + No Forced Ads" in English.
        if (data->noAds)
            t->text += LocalizeUtils::GetFormat(TermCategory::Default, " + {0}",
                                                LocalizeUtils::Get(TermCategory::Shop, "No Forced Ads"));
    }
}

void ShopItemSlot::SetIcon(const ShopData* data) {
    if (engine::Image* image = _iconImage.Get()) image->sprite = data->iconSprite();
}

// Slots are filled again with other records, so the branches switch markers off as well as on; a
// marker left alone would still show the previous record's price kind.
void ShopItemSlot::SetConfirmText(const ShopData* data) {
    const ItemType cost = data->costType();
    if (cost == ItemType::RewardedVideo) {
        if (engine::Text* t = _costAmountText.Get()) t->text.clear();
        SetActive(_videoAdGO, true);
        for (auto* marker : {&_coinIconGO, &_gemIconGO, &_extraCurrencyIconGO}) SetActive(*marker, false);
        return;
    }
    if (engine::Text* t = _costAmountText.Get()) t->text = data->costFullString();
    SetActive(_videoAdGO, false);
    // For Money all three comparisons are false, which hides each currency icon: the price text
    // carries its own currency. A cost kind outside this list leaves the icons as they were.
    if (cost == ItemType::Coin || cost == ItemType::Gem || cost == ItemType::ExtraCurrency || cost == ItemType::Money) {
        SetActive(_coinIconGO, cost == ItemType::Coin);
        SetActive(_gemIconGO, cost == ItemType::Gem);
        SetActive(_extraCurrencyIconGO, cost == ItemType::ExtraCurrency);
    }
}

// Takes the opposite sense to QuickShopSlot::ToggleLock: true here hides the mask, true there
// shows it.
void ShopItemSlot::ToggleUnlock(bool isUnlock) { SetActive(_lockMaskGO, !isUnlock); }

void ShopItemSlot::OnPurchaseClick() { Purchase(); }

void ShopItemSlot::Purchase() {
    // The slot may be gone when a late payment answers.
    engine::Ref<ShopItemSlot> self(this);
    // ShopManager grants the item before it calls back, so if the slot is gone only the dialog is
    // lost, not the purchase.
    ShopManager::TryPurchase(
        item.shopData(),
        [self] {
            if (ShopItemSlot* s = self.Get()) s->OnPurchaseSucceed();
        },
        [self] {
            if (ShopItemSlot* s = self.Get()) s->OnPurchaseFailed();
        });
}

void ShopItemSlot::OnPurchaseSucceed() {
    const ShopData* data = item.shopData();
    if (!data) return;
    // Cancelled before the reward dialog is shown, so the call concerns an earlier message and not
    // the new one. QuickShopSlot uses the opposite order for its own reason.
    UI::MessageManager::CancelLastMessage();
    const bool video = data->costType() == ItemType::RewardedVideo;
    auto m = NewMessage(UI::MessageFormat::Reward,
                        LocalizeUtils::Get(TermCategory::Shop, video ? "Thanks For Watching" : "Purchase Succeed"),
                        LocalizeUtils::GetFormat(TermCategory::Shop, "Received {0}.",
                                                 data->item ? data->item->localizedString() : std::string()));
    if (data->item) m->rewardItemList.push_back(ToRewardListItem(*data->item));
    m->Show();
}

void ShopItemSlot::OnPurchaseFailed() {
    const ShopData* data = item.shopData();
    if (!data) return;
    switch (data->costType()) {
    // An unfinished or unavailable video gets no dialog from the slot.
    case ItemType::RewardedVideo: return;
    case ItemType::Money:
        NewMessage(UI::MessageFormat::Notice, LocalizeUtils::Get(TermCategory::Shop, "Purchase Failed"),
                   LocalizeUtils::Get(TermCategory::Shop, "Please try again later, or contact us for assistance."))
            ->Show();
        return;
    default: {
        auto m = NewMessage(UI::MessageFormat::QuickShop, {}, {});
        // QuickShopPanel::Follow opens only for a message that has both the QuickShop format and a
        // cost. The kind travels as an int and is cast back there: a price of 300 gems is sent as
        // the Gem value with amount 300. The title stays empty because the panel writes its own.
        m->cost = UI::RewardListItem{static_cast<int>(data->costType()), data->cost.amount(), {}};
        m->Show();
    }
    }
}

namespace UI {

// --- quick-shop slot --------------------------------------------------------------------

void QuickShopSlot::VisitFields(engine::FieldVisitor& v) {
    ShopItemSlot::VisitFields(v);
    v.Field("_amountLabel", _amountLabel);
    v.Field("_watchVideoButtonGO", _watchVideoButtonGO);
    v.Field("_buyButtonGO", _buyButtonGO);
}

void QuickShopSlot::Set(ShopItem sItem) {
    ShopItemSlot::Set(std::move(sItem));
    const ShopData* data = item.shopData();
    if (!data) return;
    if (engine::Text* t = _amountLabel.Get()) t->text = LocalizeUtils::GetFormat(TermCategory::Default, "x{0}", item.amount());
    const bool video = data->costType() == ItemType::RewardedVideo;
    // Exactly one of the two buttons is on, and both are set each time because the slot may have
    // held a record of the other sort before.
    SetActive(_buyButtonGO, !video);
    SetActive(_watchVideoButtonGO, video);
}

void QuickShopSlot::ToggleLock(bool isLock) { SetActive(_lockMaskGO, isLock); }

void QuickShopSlot::OnClick() {
    const float now = engine::Time::realtimeSinceStartup();
    // The guard counts from the last accepted click, since a refused one returns before the time
    // is stored. If the guard were 0.5 seconds, after a click at 10.0 one at 10.2 would be dropped
    // and one at 10.6 accepted. The first click finds no stored time and passes.
    if (_lastClickedTime && *_lastClickedTime > now - CLICK_GUARD_SECONDS) return;
    _lastClickedTime = now;
    Purchase();
}

void QuickShopSlot::OnPurchaseSucceed() {
    const ShopData* data = item.shopData();
    // An InventoryDraw purchase ends without a reward dialog; its item has already been granted by
    // ShopManager.
    if (!data || data->itemType() == ItemType::InventoryDraw) return;
    auto m = NewMessage(MessageFormat::Reward, LocalizeUtils::Get(TermCategory::Shop, "Purchase Succeed"), {});
    const ItemType kind = data->itemType();
    // During play the text is just the amount; elsewhere it is the item's full localized wording.
    const std::string shown = data->item ? (StateManagement::StateManager::Get() == StateManagement::State::Game
                                                ? data->item->amountString()
                                                : data->item->localizedString())
                                         : std::string();
    m->content = LocalizeUtils::GetFormat(TermCategory::Shop, "Received {0}.", shown);
    if (StateManagement::StateManager::Get() == StateManagement::State::Game) {
        // Both ways of leaving the dialog resume the game, so it cannot stay halted because the
        // player cancelled instead of confirming. For coins and gems no callback is attached.
        if (kind != ItemType::Coin && kind != ItemType::Gem) {
            m->confirmCallback = [] { GameSpeedManager::Resume(); };
            m->cancelCallback = [] { GameSpeedManager::Resume(); };
        }
    } else if (MessagePtr current = MessagePanel::currentMessage()) {
        m->confirmCallback = current->quickShopSuccessCallback;
        m->cancelCallback = current->quickShopSuccessCallback;
    }
    if (data->item) m->rewardItemList.push_back(ToRewardListItem(*data->item));
    MessageManager::Show(m);
    // The quick-shop dialog that the new one sent to the queue does not come back.
    MessageManager::CancelLastMessage();
}

// --- buy button -------------------------------------------------------------------------

void ShopBuyButton::VisitFields(engine::FieldVisitor& v) {
    v.Field("_shopDataId", _shopDataId);
    v.Field("_productId", _productId);
    v.Field("_item", _item);
    v.Field("_closeShopOnPurchaseSucceed", _closeShopOnPurchaseSucceed);
}

void ShopBuyButton::Awake() {
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        _click = button->onClick.Subscribe([ref = engine::Ref<ShopBuyButton>(this)] {
            if (ShopBuyButton* b = ref.Get()) b->OnClick();
        });
}

void ShopBuyButton::OnClick() {
    // Clicks are ignored while a store purchase is running, so a second one is not started on top
    // of it.
    if (BillingManager::isPurchasing()) return;
    engine::Ref<ShopBuyButton> self(this);
    auto succeed = [self] {
        if (ShopBuyButton* b = self.Get()) b->OnPurchaseSucceed();
    };
    // A record id wins over a product id, and 0 means no record. The product route goes directly
    // to BillingManager without passing through ShopManager, so ShopManager::Complete does not run
    // for it.
    if (_shopDataId != 0) {
        ShopManager::TryPurchase(ShopDatabase::GetData(_shopDataId), succeed);
    } else if (!_productId.empty()) {
        BillingManager::Purchase(_productId, succeed, {});
    } else {
        engine::Log::Error("ShopBuyButton:OnClick - {0} names neither a shop record nor a product; nothing is bought",
                           gameObject()->name);
    }
}

void ShopBuyButton::OnPurchaseSucceed() {
    // The kind only labels the uiToggled event here; closing returns to the remembered state
    // whatever kind is passed.
    if (_closeShopOnPurchaseSucceed) ShopManager::ToggleUI(_item.type(), false);
}

// --- holder and kind panels -------------------------------------------------------------

void ShopHolderPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_tabToggles", _tabToggles);
    v.Field("_shopPanels", _shopPanels);
}

void ShopHolderPanel::Init() {
    Panel::Init();
    _toggled = ShopManager::uiToggled.Subscribe([ref = engine::Ref<ShopHolderPanel>(this)](ItemType kind, bool show) {
        if (ShopHolderPanel* p = ref.Get()) p->OnToggled(kind, show);
    });
    // The kind panels are initialised and reset by the holder, which gives them their own
    // uiToggled subscriptions even while they are hidden.
    for (auto& panel : _shopPanels)
        if (Panel* p = panel.Get()) p->Init();
}

void ShopHolderPanel::Reset() {
    // Released first so that no toggle can reach the holder while it and its panels are being
    // reset.
    _toggled.Release();
    Panel::Reset();
    for (auto& panel : _shopPanels)
        if (Panel* p = panel.Get()) p->Reset();
}

void ShopHolderPanel::OnCloseClick() {
    // The shop stays open while a store purchase is pending.
    if (!BillingManager::isPurchasing()) ShopManager::ToggleUI(_shownKind, false);
}

void ShopHolderPanel::OnToggled(ItemType itemType, bool show) {
    Panel::Toggle(show);
    if (!show) return;
    // Stored only on show, so OnCloseClick names the kind that was opened last.
    _shownKind = itemType;
    // The tabs are set without notifying because ShopShowToggle answers a tab switched on by
    // calling ToggleUI, which would raise uiToggled again from inside its own handler.
    for (ShopShowToggle* tab : gameObject()->GetComponentsInChildren<ShopShowToggle>(false))
        if (auto* toggle = tab->gameObject()->GetComponent<engine::Toggle>())
            toggle->SetIsOnWithoutNotify(tab->itemType() == itemType);
}

void ShopPanel::VisitFields(engine::FieldVisitor& v) {
    SlotPanel::VisitFields(v);
    v.Field("_itemType", _itemType);
}

void ShopPanel::Init() {
    Panel::Init();
    _toggled = ShopManager::uiToggled.Subscribe([ref = engine::Ref<ShopPanel>(this)](ItemType kind, bool show) {
        if (ShopPanel* p = ref.Get()) p->Toggle(kind, show);
    });
    // A purchase may make a shown record owned.
    _purchased = ShopManager::purchaseCompleted.Subscribe([ref = engine::Ref<ShopPanel>(this)](const ShopData*) {
        if (ShopPanel* p = ref.Get(); p && p->gameObject()->activeInHierarchy())
            p->InitSlots(ShopManager::GetShopItems(p->_itemType));
    });
}

void ShopPanel::Reset() {
    _toggled.Release();
    _purchased.Release();
    Panel::Reset();
}

void ShopPanel::InitSlot(int, Slot<ShopItem>* itemSlot, const ShopItem& item) {
    itemSlot->Set(item);
    const ShopData* data = item.shopData();
    // Ownership is judged by item kind: once ads are removed, a RemoveAds record is locked, while
    // a coin pack that also has noAds stays on sale.
    const bool owned = data && data->itemType() == ItemType::RemoveAds && AdsManager::removedAd();
    if (auto* slot = dynamic_cast<ShopItemSlot*>(itemSlot)) slot->ToggleUnlock(!owned);
}

void HideWhenAdsRemoved::Awake() {
    // The check covers ads removed before this object woke, the subscription covers a removal
    // later on. Nothing here shows the object again.
    if (AdsManager::removedAd()) gameObject()->SetActive(false);
    _removed = AdsManager::adRemoved.Subscribe([ref = engine::Ref<HideWhenAdsRemoved>(this)] {
        if (HideWhenAdsRemoved* h = ref.Get()) h->gameObject()->SetActive(false);
    });
}

void ShopPanel::Toggle(ItemType itemType, bool show) {
    // Each kind panel receives each toggle, so opening gems also hides the coin panel, and a close
    // hides them all. Slots are filled on each opening, which keeps the ownership masks current.
    const bool mine = itemType == _itemType && show;
    Panel::Toggle(mine);
    if (mine) InitSlots(ShopManager::GetShopItems(_itemType));
}

void ShopPanel::OnBackClick() {
    if (!BillingManager::isPurchasing()) ShopManager::ToggleUI(_itemType, false);
}

// --- show button and toggle -------------------------------------------------------------

void ShopShowButton::VisitFields(engine::FieldVisitor& v) {
    v.Field("_itemType", _itemType);
    v.Field("_lastOpenedShopType", _lastOpenedShopType);
}

void ShopShowButton::Awake() {
    engine::Ref<ShopShowButton> self(this);
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        _click = button->onClick.Subscribe([self] {
            if (ShopShowButton* b = self.Get()) b->OnClick();
        });
    _toggled = ShopManager::uiToggled.Subscribe([self](ItemType kind, bool show) {
        // Follows openings from any source, not just this button, so a button of kind None reopens
        // whichever shop was last seen.
        if (ShopShowButton* b = self.Get(); b && show) b->_lastOpenedShopType = kind;
    });
}

void ShopShowButton::OnDestroy() { _toggled.Release(); }

void ShopShowButton::OnClick() {
    ShopManager::ToggleUI(_itemType == ItemType::None ? _lastOpenedShopType : _itemType, true);
}

void ShopShowToggle::Awake() {
    if (auto* toggle = gameObject()->GetComponent<engine::Toggle>())
        _changed = toggle->onValueChanged.Subscribe([ref = engine::Ref<ShopShowToggle>(this)](bool on) {
            // Moving between tabs switches one off and another on; reacting only to the second
            // opens one shop, not two.
            if (ShopShowToggle* t = ref.Get(); t && on) ShopManager::ToggleUI(t->_itemType, true);
        });
}

// --- quick shop -------------------------------------------------------------------------

void QuickShopPanel::VisitFields(engine::FieldVisitor& v) {
    SlotPanel::VisitFields(v);
    v.Field("_titleLabel", _titleLabel);
    v.Field("_contentGO", _contentGO);
}

void QuickShopPanel::Init() { Panel::Init(); }

void QuickShopPanel::Reset() { Panel::Reset(); }

// Picks offers in two passes: first one record per way of paying, in the order below, then the
// rest in record order until the slots are full. For gems, with records costing Money, Money,
// RewardedVideo and Coin, the first pass takes the third, first and fourth, and the second adds
// the second if MAX_SLOTS allows.
std::vector<ShopItem> QuickShopPanel::OffersFor(ItemType itemType) {
    const std::vector<ShopItem>& all = ShopManager::GetShopItems(itemType);
    std::vector<ShopItem> offers;
    std::vector<bool> taken(all.size(), false);
    for (ItemType price : {ItemType::RewardedVideo, ItemType::Money, ItemType::Gem, ItemType::Coin}) {
        // Records paid with the missing currency itself are no help to a player who has run out of
        // it; the second pass leaves them out too.
        if (price == itemType) continue;
        // Stops at the first match, so among records with the same price kind the earliest is
        // offered. A kind nobody uses adds nothing.
        for (std::size_t i = 0; i < all.size(); ++i)
            if (!taken[i] && all[i].shopData()->costType() == price) {
                taken[i] = true;
                offers.push_back(all[i]);
                break;
            }
    }
    for (std::size_t i = 0; i < all.size() && offers.size() < MAX_SLOTS; ++i)
        if (!taken[i] && all[i].shopData()->costType() != itemType) offers.push_back(all[i]);
    // The first pass does not look at the limit and can find up to four offers, so the list is cut
    // here, dropping the last price kinds first.
    if (offers.size() > MAX_SLOTS) offers.resize(MAX_SLOTS);
    return offers;
}

void QuickShopPanel::InitSlot(int, Slot<ShopItem>* itemSlot, const ShopItem& item) {
    itemSlot->Set(item);
    auto* slot = dynamic_cast<ShopItemSlot*>(itemSlot);
    // The qualified call uses ShopItemSlot's own SetIcon even where the slot's class overrides it,
    // so the offer shows its record's icon. It must follow Set, which may have put another one
    // there.
    if (slot && item.shopData()) slot->ShopItemSlot::SetIcon(item.shopData());
}

void QuickShopPanel::Update() { Follow(); }

void QuickShopPanel::Follow() {
    // Shown exactly while a QuickShop dialog is the dialog panel's current one.
    MessagePtr current = MessagePanel::isInstanceShown() ? MessagePanel::currentMessage() : nullptr;
    const bool show = current && current->format == MessageFormat::QuickShop && current->cost;
    SetActive(_contentGO, show);
    if (!show) {
        // Forgetting the message here makes the next opening fill the slots again.
        _filledFor.reset();
        return;
    }
    // This runs on each Update, so the slots are filled once per message rather than once per
    // frame. The weak pointer does not keep a closed message alive, and once that message is
    // destroyed it cannot match a new one.
    if (_filledFor.lock() == current) return;
    _filledFor = current;
    const auto kind = static_cast<ItemType>(current->cost->itemType);
    if (engine::Text* t = _titleLabel.Get())
        t->text = LocalizeUtils::GetFormat(TermCategory::Shop, "Not Enough {0}!",
                                           LocalizeUtils::Get(TermCategory::Shop, engine::EnumName(kind)));
    InitSlots(OffersFor(kind));
}

void QuickShopPanel::OnCloseClick() {
    // The panel does not hide itself: it cancels the dialog, and Follow hides the content once
    // that dialog is no longer the current one.
    if (MessagePanel* panel = MessagePanel::instance()) panel->OnCancelClick();
}

} // namespace UI
} // namespace Tolvane
