#include "run/tutorial/TutorialValidators.h"

#include "economy/shop/ShopScreens.h"
#include "engine/data/TypeRegistry.h"
#include "run/GameModeLoader.h"
#include "run/level/LevelManager.h"
#include "services/state/StateManager.h"
#include "ui/MessagePanel.h"
#include "ui/PanelManager.h"

ENGINE_REGISTER_TYPE(Quillrun::TutorialLevelValidator, "TutorialLevelValidator", Tolvane::TutorialValidator)
ENGINE_REGISTER_TYPE(Quillrun::EndlessModeTutorialValidator, "EndlessModeTutorialValidator", Tolvane::TutorialValidator)

namespace Quillrun {

bool MenuIsFreeForALesson() {
    using Tolvane::UI::PanelManager;
    // The idle-reward, reward-tab and collection screens are not built yet; the message and
    // shop screens are.
    if (PanelManager::IsShown<Tolvane::UI::MessagePanel>() || PanelManager::IsShown<Tolvane::UI::ShopHolderPanel>()) {
        return false;
    }
    return Tolvane::StateManagement::StateManager::Compare(Tolvane::StateManagement::State::Menu);
}

bool TutorialLevelValidator::IsValidated() {
    return MenuIsFreeForALesson() && GameModeLoader::tutorialPassed() == _tutorialPassed;
}

bool EndlessModeTutorialValidator::IsValidated() {
    return MenuIsFreeForALesson() && LevelManager::highestLevel() >= ENDLESS_LEVEL;
}

} // namespace Quillrun
