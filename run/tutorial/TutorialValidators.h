#pragma once
// When the menu's lessons may start: the first after the tutorial levels are done, the
// other once endless mode is unlocked; neither while a screen that covers the menu shows
// or outside the menu.
#include "engine/data/FieldVisitor.h"
#include "ui/tutorial/TutorialValidator.h"

namespace Quillrun {

class TutorialLevelValidator : public Tolvane::TutorialValidator {
public:
    int _tutorialPassed = 3;
    bool IsValidated() override;
    void VisitFields(engine::FieldVisitor& v) { v.Field("_tutorialPassed", _tutorialPassed); }
};

class EndlessModeTutorialValidator : public Tolvane::TutorialValidator {
public:
    static constexpr int ENDLESS_LEVEL = 20; // fixed, not the tuning's unlock level
    bool IsValidated() override;
};

// The menu is free for a lesson: in the Menu state, and no screen over it.
bool MenuIsFreeForALesson();

} // namespace Quillrun
