#pragma once
// Counters of the balances: each owns one text, shows the balance when it
// comes up and follows the change events afterwards.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldVisitor.h"
#include "engine/gui/Text.h"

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
