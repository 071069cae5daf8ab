#include "progression/trials/EquippableTrialManager.h"

void EquippableTrialManager::Init() {
    if (_initialized) return;
    _initialized = true;
}

void EquippableTrialManager::ShowTrialPanel(Completion onComplete) {
    Init();
    if (uiEnabledEvent.HasSubscribers()) {
        uiEnabledEvent.Raise(std::move(onComplete));
        return;
    }
    if (onComplete) onComplete();
}

void EquippableTrialManager::ResetForTests() { _initialized = false; }
