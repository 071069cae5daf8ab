/*
 * Connects the first-purchase offer, the energy display, the energy info panel and the energy shop
 * to their managers. Managers announce changes and open or close requests as events; the screens
 * subscribe, redraw themselves and send clicks back as manager calls. Handlers hold weak
 * references, so an event that arrives after a screen is gone does nothing. Panels that are opened
 * by an event subscribe in Init and release in Reset, so they can be reached while hidden.
 */
#include "economy/shop/BonusScreens.h"

#include <memory>

#include "economy/AdsManager.h"
#include "economy/shop/Energy.h"
#include "economy/shop/FirstPurchaseManager.h"
#include "economy/shop/ShopManager.h"
#include "economy/shop/ShopScreens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/platform/MobileServices.h"
#include "engine/platform/PreferenceStore.h"
#include "foundation/time/DateTimeUtils.h"
#include "services/analytics/GameAnalytics.h"
#include "services/localization/LocalizeUtils.h"
#include "services/notifications/NotificationsManager.h"
#include "ui/Message.h"

// The listed methods can be called by name. AskForEnableNotification depends on this, because
// EnergyInfoPanel starts it through Invoke with its name as text.
ENGINE_REGISTER_TYPE(Tolvane::UI::FirstPurchaseButton, "Tolvane.UI.FirstPurchaseButton", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::FirstPurchasePanel, "Tolvane.UI.FirstPurchasePanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnGoPurchaseClick), ENGINE_METHOD(OnCollectClick), ENGINE_METHOD(OnCloseClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::EnergiesPanel, "Tolvane.UI.EnergiesPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnEnergyClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::EnergyInfoPanel, "Tolvane.UI.EnergyInfoPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnVideoAdClick), ENGINE_METHOD(OnShopClick), ENGINE_METHOD(OnCloseClick),
                     ENGINE_METHOD(AskForEnableNotification), ENGINE_METHOD(OnUnlimitedEnergiesClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::EnergyShopPanel, "Tolvane.UI.EnergyShopPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnCloseClick))

namespace Tolvane::UI {

namespace {
// An unset or destroyed reference is skipped, so a layout may leave out these objects.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

// Gives an empty text when no time is left, so the labels go blank and do not show zero.
std::string RegenText() {
    const TimeSpan span = EnergyManager::regenTimeSpan();
    return span.totalSeconds() <= 0 ? std::string() : DateTimeUtils::ToDisplayString(span, false);
}

// Calls `tick` now and then every second of scaled time while the component lives.
template <class T> engine::Routine EverySecond(engine::Ref<T> self, void (T::*tick)()) {
    // The reference is looked up again after each wait, which ends the loop once the component is
    // gone. The tick comes before the wait, so a label is filled at once and not a second late.
    while (T* t = self.Get()) {
        (t->*tick)();
        co_await engine::WaitForSeconds(1.0f);
    }
}
} // namespace

// --- first purchase ---------------------------------------------------------------------

void FirstPurchaseButton::VisitFields(engine::FieldVisitor& v) {
    v.Field("_notificationIconGO", _notificationIconGO);
    v.Field("_hintGO", _hintGO);
    v.Field("_hintChance", _hintChance);
}

void FirstPurchaseButton::Awake() {
    engine::Ref<FirstPurchaseButton> self(this);
    // The button is optional; without one the object still follows the purchase events.
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        _click = button->onClick.Subscribe([self] {
            if (FirstPurchaseButton* b = self.Get()) b->OnClick();
        });
    _totalChanged = ShopManager::totalRealMoneySpentChanged.Subscribe([self] {
        if (FirstPurchaseButton* b = self.Get()) b->Check();
    });
    _obtained = FirstPurchaseManager::rewardObtained.Subscribe([self] {
        if (FirstPurchaseButton* b = self.Get()) b->RefreshVisible();
    });
    // Runs last because it may switch this object off. The two manager subscriptions are then in
    // place and go on working while it is inactive; they end in OnDestroy, not on disable.
    RefreshVisible();
}

void FirstPurchaseButton::OnDestroy() {
    _totalChanged.Release();
    _obtained.Release();
}

void FirstPurchaseButton::RefreshVisible() { gameObject()->SetActive(!FirstPurchaseManager::isRewardObtained()); }

// Runs when the total of real money spent changes. Until the first payment the hint is drawn by
// chance anew each time; the notification icon appears once something has been paid.
void FirstPurchaseButton::Check() {
    const bool paid = ShopManager::hasPaidRealMoney();
    if (_hintGO && !paid) {
        std::uniform_real_distribution<float> draw(0.0f, 1.0f);
        // The draw lies between 0 and 1, so a _hintChance of 0.25 shows the hint about one time in
        // four, and 0 never shows it.
        SetActive(_hintGO, draw(_hintRandom) < _hintChance);
    }
    SetActive(_notificationIconGO, paid);
}

void FirstPurchaseButton::OnClick() { FirstPurchaseManager::ToggleUI(true); }

void FirstPurchasePanel::VisitFields(engine::FieldVisitor& v) {
    // The base visits its own fields first; without this call they would be left out.
    Panel::VisitFields(v);
    v.Field("_shopItemType", _shopItemType);
    v.Field("_goPurchaseButtonGO", _goPurchaseButtonGO);
    v.Field("_collectButtonGO", _collectButtonGO);
}

void FirstPurchasePanel::Init() {
    Panel::Init();
    engine::Ref<FirstPurchasePanel> self(this);
    _toggled = FirstPurchaseManager::uiToggled.Subscribe([self](bool show) {
        if (FirstPurchasePanel* p = self.Get()) p->Toggle(show);
    });
    // Listens to the shop as well, because a payment made there changes which button this panel
    // has to show.
    _shopToggled = ShopManager::uiToggled.Subscribe([self](ItemType kind, bool show) {
        if (FirstPurchasePanel* p = self.Get()) p->CheckPurchased(kind, show);
    });
}

void FirstPurchasePanel::Reset() {
    _toggled.Release();
    _shopToggled.Release();
    Panel::Reset();
}

// The buttons are set at each opening, so they reflect payments made while the panel was hidden.
void FirstPurchasePanel::Toggle(bool show) {
    Panel::Toggle(show);
    if (show) SetButtons();
}

// Exactly one of the two buttons is active: go and purchase before the first payment, collect
// after it.
void FirstPurchasePanel::SetButtons() {
    const bool paid = ShopManager::hasPaidRealMoney();
    SetActive(_goPurchaseButtonGO, !paid);
    SetActive(_collectButtonGO, paid);
}

// Acts when a shop of any kind closes over the open panel, the moment at which the player may just
// have paid.
void FirstPurchasePanel::CheckPurchased(ItemType, bool show) {
    if (!show && isShown()) SetButtons();
}

void FirstPurchasePanel::OnGoPurchaseClick() {
    ShopManager::ToggleUI(_shopItemType, true);
    Hide();
}

void FirstPurchasePanel::OnCollectClick() {
    // The panel hides before the reward is given, so whatever Reward sets off runs with the panel
    // already closed.
    if (FirstPurchaseManager::_settings().hidePanelAfterCollect) Hide();
    FirstPurchaseManager::Reward();
}

// --- energies ---------------------------------------------------------------------------

void EnergiesPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_energyBar", _energyBar);
    v.Field("_energyLabel", _energyLabel);
    v.Field("_regenTimeLabel", _regenTimeLabel);
}

void EnergiesPanel::Awake() {
    // With unlimited energy there is nothing to count, so the panel hides itself.
    if (EnergyManager::isUnlimitedEngergy()) Hide();
    _changed = EnergyManager::energyChangedEvent.Subscribe([ref = engine::Ref<EnergiesPanel>(this)](int count, int max) {
        if (EnergiesPanel* p = ref.Get()) p->SetEnergies(count, max);
    });
    // Asks for the current values to be announced. It has to follow the subscription, or this
    // panel would miss them and keep the layout's text.
    EnergyManager::OnEnergyChanged();
}

void EnergiesPanel::OnDestroy() { _changed.Release(); }

void EnergiesPanel::OnEnable() {
    // No countdown runs with unlimited energy, since there is no refill to wait for.
    if (!EnergyManager::isUnlimitedEngergy())
        StartRoutine(EverySecond(engine::Ref<EnergiesPanel>(this), &EnergiesPanel::SetRegenTimeSpan));
}

void EnergiesPanel::OnDisable() {}

// Shows either the count or the refill time: the count label while energy is left, the time label
// at zero.
void EnergiesPanel::SetEnergies(int count, int max) {
    if (engine::Text* t = _energyLabel.Get()) {
        t->gameObject()->SetActive(count > 0);
        t->text = LocalizeUtils::GetFormat(TermCategory::Default, "{0}/{1}", count, max);
    }
    if (engine::Text* t = _regenTimeLabel.Get()) t->gameObject()->SetActive(count <= 0);
    if (engine::Image* bar = _energyBar.Get()) {
        // A count of 3 out of 5 fills 0.6 of the bar, and 7 out of 5 is held at 1. A max of 0
        // gives an empty bar and avoids the division.
        const float fill = max > 0 ? std::clamp(float(count) / float(max), 0.0f, 1.0f) : 0.0f;
        // An image of the filled type has its own fill amount; any other is narrowed by scaling
        // its width.
        if (bar->type == engine::Image::Type::Filled)
            bar->SetFillAmount(fill);
        else
            bar->transform()->SetLocalScale({fill, 1, 1});
    }
}

void EnergiesPanel::SetRegenTimeSpan() {
    if (engine::Text* t = _regenTimeLabel.Get()) t->text = RegenText();
}

void EnergiesPanel::OnEnergyClick() {
    // With full energy the click does nothing, as there is nothing to refill.
    if (EnergyManager::energyCount() < EnergyManager::maxEnergy()) EnergyManager::ShowInfoPanel();
}

void EnergyInfoPanel::VisitFields(engine::FieldVisitor& v) {
    Panel::VisitFields(v);
    v.Field("_regenTimeText", _regenTimeText);
    v.Field("_unlimitedEnergyPriceText", _unlimitedEnergyPriceText);
    v.Field("_unlimitedEnergyButtonGO", _unlimitedEnergyButtonGO);
}

void EnergyInfoPanel::Init() {
    Panel::Init();
    _toggled = EnergyManager::energyInfoToggledEvent.Subscribe([ref = engine::Ref<EnergyInfoPanel>(this)](bool show) {
        if (EnergyInfoPanel* p = ref.Get()) p->Toggle(show);
    });
}

void EnergyInfoPanel::Reset() {
    _toggled.Release();
    Panel::Reset();
}

void EnergyInfoPanel::OnEnable() {
    StartRoutine(EverySecond(engine::Ref<EnergyInfoPanel>(this), &EnergyInfoPanel::SetRegenTimeSpan));
}

void EnergyInfoPanel::OnDisable() {}

void EnergyInfoPanel::SetRegenTimeSpan() {
    if (engine::Text* t = _regenTimeText.Get()) t->text = RegenText();
}

void EnergyInfoPanel::Toggle(bool show) {
    Panel::Toggle(show);
    if (!show) return;
    // This block runs at the first opening only, as the key is set to 1 at its end. The
    // notification question is therefore scheduled at most once, even if the player declines.
    if (engine::PlayerPrefs::GetInt(PREFS_ENERGY_INFO_SHOWN, 0) != 1) {
        // Delayed by one second, so the question appears after the panel and not together with it.
        if (!NotificationsManager::isEnabled()) Invoke("AskForEnableNotification", 1.0f);
        GameAnalytics::OfferRewardedVideoAd("");
        GameAnalytics::OpenPremiumStore();
        engine::PlayerPrefs::SetInt(PREFS_ENERGY_INFO_SHOWN, 1);
    }
    engine::Log::Info("EnergyInfoPanel:Toggle - purchasing initialized={0}",
                      engine::MobileServices::isPurchasingInitialized() ? "True" : "False");
    // Checked at each opening, so a start that did not succeed is tried again next time. The log
    // lines around it show the state before and after.
    if (!engine::MobileServices::isPurchasingInitialized()) engine::MobileServices::InitPurchasing();
    engine::Log::Info("EnergyInfoPanel:Toggle - purchasing initialized={0}",
                      engine::MobileServices::isPurchasingInitialized() ? "True" : "False");
}

void EnergyInfoPanel::AskForEnableNotification() {
    auto m = std::make_shared<Message>();
    m->format = MessageFormat::Decision;
    m->title = LocalizeUtils::Get(TermCategory::Notification, "Enable Notification?");
    m->content = LocalizeUtils::Get(TermCategory::Notification, "We will notify you when your energy is refilled.");
    // The layout's three buttons: switch on, or decline (the settings keep the switch).
    m->confirmButtonText = "Turn On";
    // This button has no callback, so declining changes nothing.
    m->extraButtonText = "Not Now";
    // Toggle flips the setting. The question is scheduled only while notifications are off, so the
    // flip turns them on.
    m->confirmCallback = [] { NotificationsManager::Toggle(); };
    m->Show();
}

void EnergyInfoPanel::OnVideoAdClick() {
    if (AdsManager::IsRewardedVideoAvailable(AdTag::Energy)) {
        // The energy is added in the callback handed to the ad, not on the click itself.
        AdsManager::ShowRewardedVideo(AdTag::Energy, [] { EnergyManager::AddEnergy(VIDEO_ENERGIES); });
        return;
    }
    auto m = std::make_shared<Message>();
    m->title = "No Ads";
    m->content = "Sorry, no ads are currently available. Come back later.";
    m->Show();
}

void EnergyInfoPanel::OnShopClick() { EnergyShopManager::ToggleUI(true); }

// --- energy shop ------------------------------------------------------------------------

void EnergyShopPanel::Init() {
    Panel::Init();
    // The event carries the items along with the flag, so the panel keeps no list of its own and
    // rebuilds its slots at each opening.
    _toggled = EnergyShopManager::uiToggled.Subscribe(
        [ref = engine::Ref<EnergyShopPanel>(this)](bool show, const std::vector<const Item*>& items) {
            EnergyShopPanel* p = ref.Get();
            if (!p) return;
            // Naming the class calls the base version directly, past any override further down.
            p->Panel::Toggle(show);
            if (!show) return;
            std::vector<ShopItem> slots;
            // Items of another type are skipped, so a slot's index counts only the items kept.
            // InitSlot picks its description by that index.
            for (const Item* item : items)
                if (auto* shopItem = dynamic_cast<const ShopItem*>(item)) slots.push_back(*shopItem);
            p->InitSlots(slots);
        });
}

void EnergyShopPanel::Reset() {
    _toggled.Release();
    Panel::Reset();
}

// Closes through the manager, whose event then comes back to the handler in Init and hides the
// panel.
void EnergyShopPanel::OnCloseClick() { EnergyShopManager::ToggleUI(false); }

void EnergyShopPanel::VisitFields(engine::FieldVisitor& v) {
    SlotPanel::VisitFields(v);
    v.Field("_energyIcon", _energyIcon);
}

void EnergyShopPanel::InitSlot(int index, Slot<ShopItem>* itemSlot, const ShopItem& item) {
    // Fills the slot in the general way first; the energy texts below then replace what it wrote.
    itemSlot->Set(item);
    auto* slot = dynamic_cast<ShopItemSlot*>(itemSlot);
    const ShopData* data = item.shopData();
    // Another slot class, or an item without shop data, keeps its general look.
    if (!slot || !data) return;
    // In the manager's order: the video refill, the gem top-up, the full refill.
    static constexpr const char* DESCRIPTIONS[] = {"Watch a video, once a day.", "A quick top-up.", "A full refill."};
    // The shared energy icon is only a fallback for a slot whose image has no sprite yet.
    if (engine::Image* icon = slot->_iconImage.Get(); icon && !icon->sprite) icon->sprite = _energyIcon;
    if (engine::Text* name = slot->_productNameText.Get())
        name->text = LocalizeUtils::GetFormat(TermCategory::Shop, "{0} Energies", item.amount());
    // The range check protects the three-entry table; a fourth item would keep the description it
    // already has.
    if (engine::Text* description = slot->_descriptionLabel.Get(); description && index >= 0 && index < 3)
        description->text = LocalizeUtils::Get(TermCategory::Shop, DESCRIPTIONS[index]);
}

} // namespace Tolvane::UI
