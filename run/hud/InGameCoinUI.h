#pragma once
// The run's coin counter: the coins picked up in this run (not the balance),
// polled every 0.2 s of real time so it follows even while the game is paused.
#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Text.h"

class InGameCoinUI : public engine::Script {
public:
    static constexpr float POLL_SECONDS = 0.2f;

    engine::Ref<engine::Text> _coinAmountText;
    int _cachedCoinAmount = 0;

    void UpdateCoinUI();

    void VisitFields(engine::FieldVisitor& v) { v.Field("_coinAmountText", _coinAmountText); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    static int RunCoins();
    float _sincePoll = 0.0f;
};
