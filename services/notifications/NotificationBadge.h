#pragma once
// A marker of something new (a red dot) on a button or toggle while a named badge is
// pending, cleared when the player presses that button or toggle. Badges are named by
// key and kept in the preference store, so a badge given on one screen shows on every
// badge with the same key until it is cleared.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class FieldVisitor;
class Toggle;
} // namespace engine

class NotificationBadge : public engine::Script {
public:
    static constexpr std::string_view PP_ALL_BADGE_KEYS = "all_badge_keys";

    static inline engine::Event<const std::string&> AddBadgeRequestEvent;
    static inline engine::Event<const std::string&> RemoveBadgeRequestEvent;

    static void AddBadge(const std::string& badgeKey);
    static void RemoveBadge(const std::string& badgeKey);
    static bool HasBadge(std::string_view badgeKey);
    static std::vector<std::string> GetAllBadgeKeys();
    static void DismissAllBadges();
    static void AddToAllBadgeKeys(const std::string& badgeKey);
    static void RemoveFromAllBadgeKeys(const std::string& badgeKey);

    void GiveBadge() { AddBadge(_badgeKey); }
    void ClearBadge() { RemoveBadge(_badgeKey); }
    // Shows the marker exactly while the badge is pending.
    void ToggleNotification();

    void VisitFields(engine::FieldVisitor& v);

    engine::Ref<engine::GameObject> _badgeObject;
    std::string _badgeKey = "badge_unique_key";
    bool _clearBadgeOnUiInteract = true;
    engine::Ref<engine::Button> _attachedButton;
    engine::Ref<engine::Toggle> _attachedToggle;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventTokenList listening_;
};
