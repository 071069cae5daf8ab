/*
 * Shows currency balances as text and plays the gain effect. The counters and the panel read the
 * balances when they come up, then rewrite their text from the change events of CurrencyManager.
 * Gains take another path: an obtained currency item or a direct Show call raises a static event,
 * an enabled CoinFxPanel turns the amount into an emission rate and a duration, and Play restarts
 * the burst. Subscriptions are held as tokens and released when their object is disabled or
 * destroyed.
 */
#include "economy/CurrencyDisplays.h"

#include <algorithm>

#include "economy/CurrencyItem.h"
#include "economy/CurrencyManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_TYPE(CoinText, "CoinText", engine::Script)
ENGINE_REGISTER_TYPE(GemText, "GemText", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::CurrencyPanel, "Tolvane.UI.CurrencyPanel", Tolvane::UI::Panel)
ENGINE_REGISTER_TYPE(CoinFxPanel, "CoinFxPanel", engine::Script)
ENGINE_REGISTER_TYPE(CoinFXPersistent, "CoinFXPersistent", engine::Script)

std::string CoinText::Format(int val, bool readable) {
    // The division drops the rest: 199,999,999 becomes "199M", while 99,999,999 is written in
    // full.
    if (readable && val >= 100000000) return std::to_string(val / 1000000) + "M";
    return std::to_string(val);
}

void CoinText::UpdateText(int val) {
    if (_text) _text->text = Format(val, _useReadableFormat);
}

void CoinText::Awake() {
    _text = GetComponent<engine::Text>();
    _changed = CurrencyManager::coinsChanged.Subscribe([this](int balance) { UpdateText(balance); });
}

// The stores fill the balances in their own Awake, so the first value is read here and not in this
// class's Awake.
void CoinText::Start() { UpdateText(CurrencyManager::coinCount()); }

void GemText::UpdateText(int val) {
    if (_text) _text->text = std::to_string(val);
}

void GemText::Start() {
    _text = GetComponent<engine::Text>();
    _changed = CurrencyManager::gemsChanged.Subscribe([this](int balance) { UpdateText(balance); });
    UpdateText(CurrencyManager::gemCount());
}

// ---- the three-currency panel ----

namespace Tolvane::UI {

namespace {
void Write(const engine::Ref<engine::Text>& label, int count) {
    if (engine::Text* t = label.Get()) t->text = std::to_string(count);
}
} // namespace

void CurrencyPanel::SetCoins(int count) { Write(_coinText, count); }
void CurrencyPanel::SetGems(int count) { Write(_gemsText, count); }
void CurrencyPanel::SetExtraCurrency(int count) { Write(_extraCurrencyText, count); }

void CurrencyPanel::Awake() {
    _coins = CurrencyManager::coinsChanged.Subscribe([this](int count) { SetCoins(count); });
    _gems = CurrencyManager::gemsChanged.Subscribe([this](int count) { SetGems(count); });
    _extra = CurrencyManager::extraCurrencyChanged.Subscribe([this](int count) { SetExtraCurrency(count); });
}

void CurrencyPanel::OnEnable() {
    SetCoins(CurrencyManager::coinCount());
    SetGems(CurrencyManager::gemCount());
    SetExtraCurrency(CurrencyManager::extraCurrencyCount());
}

void CurrencyPanel::Destroy() {
    _coins.Release();
    _gems.Release();
    _extra.Release();
}

} // namespace Tolvane::UI

// ---- the gain effect ----

void CoinFxPanel::ShowCoins(int coinAmount, float maxDuration) {
    if (addCoinsShown.HasSubscribers()) addCoinsShown.Raise(coinAmount, maxDuration);
}

void CoinFxPanel::ShowGems(int gemAmount, float duration) {
    if (addGemsShown.HasSubscribers()) addGemsShown.Raise(gemAmount, duration);
}

void CoinFxPanel::ShowItem(const Tolvane::Item* item) {
    if (!item) return;
    if (item->type() == Tolvane::ItemType::Coin) ShowCoins(item->amount(), 2.0f);
    if (item->type() == Tolvane::ItemType::Gem) ShowGems(item->amount(), 1.0f);
}

void CoinFxPanel::OnEnable() {
    _coinsShown = addCoinsShown.Subscribe([this](int count, float maxDuration) { OnShowCoin(count, maxDuration); });
    _gemsShown = addGemsShown.Subscribe([this](int count, float duration) { OnShowGems(count, duration); });
    _obtained = Tolvane::CurrencyItem::obtained.Subscribe([](const Tolvane::Item* item) { ShowItem(item); });
}

void CoinFxPanel::OnDisable() {
    _coinsShown.Release();
    _gemsShown.Release();
    _obtained.Release();
}

void CoinFxPanel::Play(CurrencyBurst* fx, EffectShakeHandler* shake, engine::Text* label, int count, float rate,
                       float duration) {
    // Off first, so that switching it on restarts a burst still playing.
    if (fx) fx->gameObject()->SetActive(false);
    // Set before the burst is checked, so the amount shows even when no burst is assigned.
    if (label) label->text = "+" + std::to_string(count);
    if (!fx) return;
    fx->emissionRate = rate;
    fx->duration = duration;
    // Runs past the end of emission, when the last icons are still on their way.
    if (shake) shake->shakeDuration = duration + 0.5f;
    fx->gameObject()->SetActive(true);
}

void CoinFxPanel::OnShowCoin(int count, float maxDuration) {
    if (count <= 0) return;
    // Below 20 coins the burst emits about one icon per coin within one second. From 20 on the
    // rate stays at 20 and the time grows in whole seconds, as the division is on integers: 50
    // coins give 2 s, 150 or more give 7 s. maxDuration then cuts the time.
    float rate = static_cast<float>(count);
    float duration = 1.0f;
    if (count >= MAX_RATE) {
        rate = static_cast<float>(MAX_RATE);
        duration = static_cast<float>(std::min(count, MAX_COUNTED_COINS) / MAX_RATE);
    }
    Play(coinFX.Get(), fX_EffectHandler.Get(), text.Get(), count, rate, std::min(duration, maxDuration));
}

void CoinFxPanel::OnShowGems(int count, float duration) {
    if (count <= 0) return;
    // Spreads the gems over the given time, up to 20 a second: 10 in 1 s emits 10, 60 in 2 s would
    // be 30 and becomes 20. A duration of zero or less skips the division.
    const float rate = duration > 0.0f ? std::min(static_cast<float>(count) / duration, static_cast<float>(MAX_RATE))
                                       : static_cast<float>(MAX_RATE);
    Play(_gemFX.Get(), _gemEffectHandler.Get(), _gemAmountText.Get(), count, rate, duration);
}

// ---- the effect's canvas ----

void CoinFXPersistent::OnEnable() {
    if (!myCanvas) myCanvas = GetComponent<engine::Canvas>();
    _sceneLoaded = engine::SceneManager::sceneLoaded().Subscribe(
        [this](engine::Scene* scene, engine::LoadSceneMode mode) { UpdateCanvasCam(scene, mode); });
}

// The canvas outlives the scene whose camera it used, so each load points it at the camera that is
// main now.
void CoinFXPersistent::UpdateCanvasCam(engine::Scene*, engine::LoadSceneMode) {
    if (engine::Canvas* canvas = myCanvas.Get()) canvas->worldCamera = engine::Camera::main();
}
