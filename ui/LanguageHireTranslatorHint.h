#pragma once
// A hint button that asks players to help translate the game; hidden in the
// languages that need no help.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class FieldVisitor;
}

namespace Tolvane {

class LanguageHireTranslatorHint : public engine::Script {
public:
    engine::Ref<engine::GameObject> _hintButton;
    // Where volunteers write to; configuration.
    std::string contactAddress = "translate@quillrun.example";

    // Posts the appeal as a notice (bound to the button).
    void OnHintClick();
    void Refresh();
    void VisitFields(engine::FieldVisitor& v);

protected:
    void Awake() override;
    void Start() override { Refresh(); }
    void OnDestroy() override { languageToken_.Release(); }

private:
    engine::EventToken languageToken_;
};

} // namespace Tolvane
