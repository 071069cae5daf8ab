#pragma once
// STAND-IN for the character manager as far as the run needs it: the selected
// character's id and its change event. The progression subsystem replaces it.
#include "engine/core/Event.h"

namespace Quillrun {

class CharacterSelection {
public:
    static inline engine::Event<> selectedDataChange;

    static int selectedDataID() { return selectedDataID_; }
    static void Select(int id) {
        selectedDataID_ = id;
        selectedDataChange.Raise();
    }
    static void ResetForTests() { selectedDataID_ = 0; }

private:
    static inline int selectedDataID_ = 0;
};

} // namespace Quillrun
