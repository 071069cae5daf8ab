/*
 * Two scripts for random records bought as lootboxes. The first keeps a button's price, enabled
 * state and badge in step with the coins and unlocks it listens to while enabled, and hands a
 * click to the reward panel, which does the buying. The second counts taps on the box, replaying a
 * shake until a randomly drawn count is used up, then plays the opening. They share no state.
 */
#include "progression/collection/Lootboxes.h"

#include <string>

#include "economy/CurrencyManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Random.h"
#include "progression/collection/InventoryPanel.h"
#include "progression/collection/RewardPanel.h"
#include "progression/equippables/EquippableManager.h"
#include "ui/PanelManager.h"

ENGINE_REGISTER_TYPE(Quillrun::LootboxButtonUI, "LootboxButtonUI", engine::Script, ENGINE_METHOD(OnOpenLootboxClick),
                     ENGINE_METHOD(OnShowInventoryClicked))
ENGINE_REGISTER_TYPE(Quillrun::LootAnimationHandler, "LootAnimationHandler", engine::Script, ENGINE_METHOD(Tapped))

namespace Quillrun {

void LootboxButtonUI::VisitFields(engine::FieldVisitor& v) {
    v.Field("_lootboxButton", _lootboxButton);
    v.Field("_lootboxNotification", _lootboxNotification);
    v.Field("_lootboxPriceText", _lootboxPriceText);
    v.Field("_type", _type);
}

void LootboxButtonUI::OnEnable() {
    // The handler reads _type when the event fires, so SetLootboxType can change the kind without
    // subscribing again.
    _listeners += EquippableManager::equippableUnlocked.Subscribe([this](EquippableType type, BaseEquippableData*) {
        if (type == _type) UpdateUI();
    });
    _listeners += Tolvane::CurrencyManager::coinsChanged.Subscribe([this](int) { UpdateUI(); });
    // Catches up on coins and unlocks that changed while the button was disabled and not
    // listening.
    UpdateUI();
}

void LootboxButtonUI::OnDisable() { _listeners.Clear(); }

void LootboxButtonUI::UpdateUI() {
    const int price = EquippableManager::GetLootboxPrice(_type);
    const bool available = Tolvane::CurrencyManager::CheckCoins(price) && !EquippableManager::CanRecieveLootbox(_type);
    if (engine::Text* text = _lootboxPriceText.Get()) text->text = std::to_string(price);
    // The button and its badge take the same flag, so the badge never shows on a button that can't
    // be pressed.
    if (engine::Button* button = _lootboxButton.Get()) button->interactable = available;
    if (engine::GameObject* badge = _lootboxNotification.Get()) badge->SetActive(available);
}

void LootboxButtonUI::SetLootboxType(EquippableType type) {
    if (type == _type) return;
    _type = type;
    UpdateUI();
}

void LootboxButtonUI::OnOpenLootboxClick() {
    RewardPanel* panel = Tolvane::UI::PanelManager::Get<RewardPanel>();
    if (!panel) {
        engine::Log::Error("[LootboxButtonUI] - Unable to Get lootbox. Character Handler instance could not be found");
        return;
    }
    panel->BuyRandomLootbox(_type);
}

void LootboxButtonUI::OnShowInventoryClicked() {
    InventoryPanel* panel = Tolvane::UI::PanelManager::Get<InventoryPanel>();
    if (!panel) {
        engine::Log::Error(
            "[MainMenuPanel] - Unable to Show character inventory panel, Could not find our inventory panel instance");
        return;
    }
    panel->Show();
    panel->SetInventoryType(_type);
}

void LootAnimationHandler::VisitFields(engine::FieldVisitor& v) {
    v.Field("minRetries", minRetries);
    v.Field("maxRetries", maxRetries);
    v.Field("anim", anim);
    v.Field("particles", particles);
}

void LootAnimationHandler::OnEnable() {
    anim = gameObject()->GetComponent<engine::Animation>();
    // Enabling the box again forgets the OPENED state, so the next tap draws a new count.
    openCount = NOT_DRAWN;
}

void LootAnimationHandler::Tapped() {
    // The count is drawn on the first tap and then kept. With a draw of 3, taps one to three shake
    // the box (tappedCount 0, 1, 2) and the fourth opens it.
    if (openCount == NOT_DRAWN) openCount = engine::Random::Range(minRetries, maxRetries);
    if (tappedCount < openCount) {
        if (engine::Animation* a = anim.Get()) a->Play("LootBoxAnim");
        if (engine::ParticleSystem* p = particles.Get()) p->Emit(SHAKE_PARTICLES);
        ++tappedCount;
        return;
    }
    tappedCount = 0;
    // OPENED is below zero, so tappedCount 0 is never less than it: further taps skip the shake
    // and the draw and play the opening again.
    openCount = OPENED;
    if (engine::Animation* a = anim.Get()) a->Play("LootBoxAnimOpen");
}

} // namespace Quillrun
