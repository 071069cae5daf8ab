/*
 * Answers whether a menu lesson may start at this moment. Both validators first ask
 * MenuIsFreeForALesson, which needs the Menu state and none of five covering panels shown, and
 * then test one progress value of their own. Nothing is cached here, so each call reads the
 * panels, the state and the progress afresh.
 */
#include "run/tutorial/TutorialValidators.h"

#include "economy/shop/ShopScreens.h"
#include "engine/data/TypeRegistry.h"
#include "progression/collection/InventoryPanel.h"
#include "progression/retention/AchievementScreen.h"
#include "progression/retention/IdleLogin.h"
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
    if (PanelManager::IsShown<IdleLoginPanel>() || PanelManager::IsShown<Tolvane::UI::MessagePanel>() ||
        PanelManager::IsShown<::RewardSubPanel>() || PanelManager::IsShown<Tolvane::UI::ShopHolderPanel>() ||
        PanelManager::IsShown<InventoryPanel>()) {
        return false;
    }
    return Tolvane::StateManagement::StateManager::Compare(Tolvane::StateManagement::State::Menu);
}

bool TutorialLevelValidator::IsValidated() {
    // An exact match, not a minimum: with the default of 3, a progress of 2 or 4 fails.
    return MenuIsFreeForALesson() && GameModeLoader::tutorialPassed() == _tutorialPassed;
}

bool EndlessModeTutorialValidator::IsValidated() {
    return MenuIsFreeForALesson() && LevelManager::highestLevel() >= ENDLESS_LEVEL;
}

} // namespace Quillrun
