#include "economy/CurrencyDisplays.h"

#include "economy/CurrencyManager.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CoinText, "CoinText", engine::Script)
ENGINE_REGISTER_TYPE(GemText, "GemText", engine::Script)

std::string CoinText::Format(int val, bool readable) {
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

void CoinText::Start() { UpdateText(CurrencyManager::coinCount()); }

void GemText::UpdateText(int val) {
    if (_text) _text->text = std::to_string(val);
}

void GemText::Start() {
    _text = GetComponent<engine::Text>();
    _changed = CurrencyManager::gemsChanged.Subscribe([this](int balance) { UpdateText(balance); });
    UpdateText(CurrencyManager::gemCount());
}
