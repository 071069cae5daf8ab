#pragma once
// Small components around the current language: LanguageChanger forces one language
// once per install; LanguagePositioner moves its object to a position chosen by
// language when it starts.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "services/localization/LocalizeUtils.h"

namespace engine {
class FieldVisitor;
}

namespace Tolvane {

class LanguageChanger : public engine::Script {
public:
    static constexpr std::string_view PREF_LANGUAGE_CHANGED = "LanguageChanged";

    bool _followScriptingSymbol = false;
    Language _lanuage = Language::English;
    bool _setOnlyOnce = true;

    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
};

struct LanguagePosition {
    Language language = Language::English;
    engine::Vector3 localPosition;
    void VisitFields(engine::FieldVisitor& v);
};

class LanguagePositioner : public engine::Script {
public:
    std::vector<LanguagePosition> languagePositions;

    // The first entry of the current language sets the local position; none: as authored.
    void Reposition();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Start() override { Reposition(); }
};

} // namespace Tolvane
