#pragma once
// ShareCardButton: the replay panel's picture share. It takes a share card of the
// character with the player's best distance and display name, then hands the card to
// the share screen; each completed picture share counts for ShareAI.
#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"

namespace Tolvane {

class ShareCardButton : public engine::Script {
public:
    void OnClick();
    void VisitFields(engine::FieldVisitor&) {}

private:
    bool _taking = false;
    float _takenAt = 0;
};

} // namespace Tolvane
