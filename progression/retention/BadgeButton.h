#pragma once
// A retention reward's menu button: a click opens the reward's screen, and the badge
// (`_notificationIconGO`) shows while the reward has something to claim. Each button
// names its screen, what lights the badge and when to look again: after an event of its
// manager, every second while shown (readiness that comes with the clock), or both.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"

namespace Tolvane::Retention {

class BadgeButton : public engine::Script {
public:
    engine::Ref<engine::GameObject> _notificationIconGO;

    void Refresh();
    void OnClick() { Open(); }
    void VisitFields(engine::FieldVisitor& v) { v.Field("_notificationIconGO", _notificationIconGO); }

protected:
    virtual bool HasBadge() const = 0;
    virtual void Open() = 0;
    // The manager's event after which the badge may change; null when only the clock moves it.
    virtual engine::Event<>* BadgeChanged() const { return nullptr; }
    // Whether the badge is also looked at every second while the button is shown.
    virtual bool RefreshesEverySecond() const { return false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }
    void OnDestroy() override;

private:
    engine::EventToken _click, _changed;
};

} // namespace Tolvane::Retention
