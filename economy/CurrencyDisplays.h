#pragma once
// Counters of the balances and the gain effect. Each counter owns one text,
// shows the balance when it comes up and follows the change events afterwards.
// CoinFxPanel plays the coin or gem gain effect whenever currency is obtained
// as an item or a feature asks for it; CoinFXPersistent keeps the effect's
// canvas across scene loads.
#include <string>

#include "economy/CoinFx.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Text.h"
#include "foundation/singletons/Singleton.h"
#include "ui/Panel.h"

namespace Tolvane {
class Item;
}

// The coin balance; from 100,000,000 on, readable as whole millions ("123M").
class CoinText : public engine::Script {
public:
    bool _useReadableFormat = true;
    engine::Ref<engine::Text> _text;

    void UpdateText(int val);
    static std::string Format(int val, bool readable);

    void VisitFields(engine::FieldVisitor& v) { v.Field("_useReadableFormat", _useReadableFormat); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _changed.Release(); }

private:
    engine::EventToken _changed;
};

// The gem balance in plain digits.
class GemText : public engine::Script {
public:
    engine::Ref<engine::Text> _text;
    void UpdateText(int val);

protected:
    void Start() override;
    void OnDestroy() override { _changed.Release(); }

private:
    engine::EventToken _changed;
};

namespace Tolvane::UI {

// All three balances in plain digits, each time the panel is enabled and on every change.
class CurrencyPanel : public Panel {
public:
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::Text> _gemsText;
    engine::Ref<engine::Text> _extraCurrencyText;

    void SetCoins(int count);
    void SetGems(int count);
    void SetExtraCurrency(int count);
    // Removes the panel's listeners from the change events.
    void Destroy();

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_coinText", _coinText);
        v.Field("_gemsText", _gemsText);
        v.Field("_extraCurrencyText", _extraCurrencyText);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { Destroy(); }

private:
    engine::EventToken _coins, _gems, _extra;
};

} // namespace Tolvane::UI

// The coin and gem gain effects: a burst of icons flying into the counter,
// labelled "+" and the amount, with the counter shaken while it lasts.
class CoinFxPanel : public engine::Script {
public:
    static constexpr int MAX_RATE = 20;
    static constexpr int MAX_COUNTED_COINS = 150;

    static inline engine::Event<int, float> addCoinsShown;
    static inline engine::Event<int, float> addGemsShown;

    engine::Ref<CurrencyBurst> coinFX;
    engine::Ref<EffectShakeHandler> fX_EffectHandler;
    engine::Ref<engine::Text> text;
    engine::Ref<CurrencyBurst> _gemFX;
    engine::Ref<EffectShakeHandler> _gemEffectHandler;
    engine::Ref<engine::Text> _gemAmountText;

    static void ShowCoins(int coinAmount, float maxDuration);
    static void ShowGems(int gemAmount, float duration);
    // A coin item shows up to 2 s of coins, a gem item 1 s of gems; other kinds nothing.
    static void ShowItem(const Tolvane::Item* item);

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("coinFX", coinFX);
        v.Field("fX_EffectHandler", fX_EffectHandler);
        v.Field("text", text);
        v.Field("_gemFX", _gemFX);
        v.Field("_gemEffectHandler", _gemEffectHandler);
        v.Field("_gemAmountText", _gemAmountText);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShowCoin(int count, float maxDuration);
    void OnShowGems(int count, float duration);
    static void Play(CurrencyBurst* fx, EffectShakeHandler* shake, engine::Text* label, int count, float rate,
                     float duration);
    engine::EventToken _coinsShown, _gemsShown, _obtained;
};

// Keeps the gain effect's canvas across scene loads, drawn for the current main camera.
class CoinFXPersistent : public Tolvane::PersistentSingleton<CoinFXPersistent> {
public:
    engine::Ref<engine::Canvas> myCanvas;

    void UpdateCanvasCam(engine::Scene* scene, engine::LoadSceneMode mode);

    void VisitFields(engine::FieldVisitor& v) { v.Field("myCanvas", myCanvas); }

protected:
    void OnEnable() override;
    void OnDisable() override { _sceneLoaded.Release(); }

private:
    engine::EventToken _sceneLoaded;
};
