#include "economy/VetriskManager.h"

void VetriskManager::SetLoggedIn() {
    if (isLoggedIn) return;
    isLoggedIn = true;
    loginSucceed.Raise();
}
