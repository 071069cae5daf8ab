/*
 * Wires the click and the manager's event in Awake, then sets the badge on enabling, after that
 * event or every second.
 */
#include "progression/retention/BadgeButton.h"

#include "progression/retention/RetentionCommon.h"

namespace Tolvane::Retention {

void BadgeButton::Awake() {
    _click = OnButtonClick(this, &BadgeButton::OnClick);
    if (engine::Event<>* changed = BadgeChanged()) {
        engine::Ref<BadgeButton> self(this);
        _changed = changed->Subscribe([self] {
            if (BadgeButton* b = self.Get()) b->Refresh();
        });
    }
}

void BadgeButton::OnEnable() {
    if (RefreshesEverySecond())
        StartRoutine(EverySecond(engine::Ref<BadgeButton>(this), &BadgeButton::Refresh));
    else
        Refresh();
}

// Awake makes both subscriptions, so they outlast a disable and are released here.
void BadgeButton::OnDestroy() {
    _click.Release();
    _changed.Release();
}

void BadgeButton::Refresh() { SetActive(_notificationIconGO, HasBadge()); }

} // namespace Tolvane::Retention
