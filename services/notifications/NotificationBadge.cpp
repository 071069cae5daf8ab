/*
 * Keeps pending badges in the preference store and shows or hides each component's marker to
 * match. A badge is pending while its key exists; a second entry lists the pending keys so that
 * they can be dismissed together. AddBadge and RemoveBadge update both entries and then raise a
 * static event, on which enabled components read the store again. The store is therefore the only
 * shared state, and it has to be written before the event is raised.
 */
#include "services/notifications/NotificationBadge.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/gui/Toggle.h"
#include "engine/platform/PreferenceStore.h"

ENGINE_REGISTER_TYPE(NotificationBadge, "NotificationBadge", engine::Script, ENGINE_METHOD(GiveBadge),
                     ENGINE_METHOD(ClearBadge))

using engine::PlayerPrefs;

namespace {

// Writes the whole list as one text, such as "k1|k2". Nothing is escaped, so a badge key must not
// contain '|'.
void WriteKeys(const std::vector<std::string>& keys) {
    std::string joined;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i) joined += '|';
        joined += keys[i];
    }
    PlayerPrefs::SetString(NotificationBadge::PP_ALL_BADGE_KEYS, joined);
}

} // namespace

void NotificationBadge::AddBadge(const std::string& badgeKey) {
    if (!PlayerPrefs::HasKey(badgeKey)) PlayerPrefs::SetInt(badgeKey, 1);
    AddToAllBadgeKeys(badgeKey);
    // Raised last, because subscribers answer by calling HasBadge and would otherwise still see
    // the old state. It is raised for a badge that was already pending too.
    AddBadgeRequestEvent.Raise(badgeKey);
}

void NotificationBadge::RemoveBadge(const std::string& badgeKey) {
    // A badge that is not pending changes nothing and raises no event, so clearing twice is
    // harmless.
    if (!PlayerPrefs::HasKey(badgeKey)) return;
    PlayerPrefs::DeleteKey(badgeKey);
    RemoveFromAllBadgeKeys(badgeKey);
    RemoveBadgeRequestEvent.Raise(badgeKey);
}

bool NotificationBadge::HasBadge(std::string_view badgeKey) { return PlayerPrefs::HasKey(badgeKey); }

std::vector<std::string> NotificationBadge::GetAllBadgeKeys() {
    if (!PlayerPrefs::HasKey(PP_ALL_BADGE_KEYS)) return {};
    const std::string text = PlayerPrefs::GetString(PP_ALL_BADGE_KEYS);
    std::vector<std::string> keys;
    // For "k1|k2" the first pass finds the bar at 2 and takes "k1"; the second starts at 3, finds
    // no bar, takes the rest and stops.
    for (std::size_t start = 0;;) {
        const std::size_t bar = text.find('|', start);
        keys.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return keys;
}

void NotificationBadge::DismissAllBadges() {
    // The loop walks its own copy of the list, so RemoveBadge can rewrite the stored one on each
    // step.
    for (const auto& key : GetAllBadgeKeys()) RemoveBadge(key);
}

void NotificationBadge::AddToAllBadgeKeys(const std::string& badgeKey) {
    auto keys = GetAllBadgeKeys();
    if (std::find(keys.begin(), keys.end(), badgeKey) != keys.end()) return;
    keys.push_back(badgeKey);
    WriteKeys(keys);
}

void NotificationBadge::RemoveFromAllBadgeKeys(const std::string& badgeKey) {
    auto keys = GetAllBadgeKeys();
    auto it = std::find(keys.begin(), keys.end(), badgeKey);
    if (it == keys.end()) return;
    keys.erase(it);
    WriteKeys(keys);
}

void NotificationBadge::ToggleNotification() {
    if (auto* marker = _badgeObject.Get()) marker->SetActive(HasBadge(_badgeKey));
}

void NotificationBadge::OnEnable() {
    // The event's key is ignored: any badge change makes this component check its own key again,
    // which costs one lookup and cannot leave the marker out of step.
    auto refresh = [this](const std::string&) { ToggleNotification(); };
    listening_.Add(AddBadgeRequestEvent.Subscribe(refresh));
    listening_.Add(RemoveBadgeRequestEvent.Subscribe(refresh));
    // Catches up with changes made while this component was disabled and not subscribed.
    ToggleNotification();
    if (!_clearBadgeOnUiInteract) return;
    _attachedButton = gameObject()->GetComponent<engine::Button>();
    _attachedToggle = gameObject()->GetComponent<engine::Toggle>();
    if (auto* button = _attachedButton.Get()) listening_.Add(button->onClick.Subscribe([this] { ClearBadge(); }));
    if (auto* toggle = _attachedToggle.Get()) {
        listening_.Add(toggle->onValueChanged.Subscribe([this](bool) { ClearBadge(); }));
    }
}

// Drops the store events and the button and toggle handlers together, so enabling again does not
// subscribe twice.
void NotificationBadge::OnDisable() { listening_.Clear(); }

void NotificationBadge::VisitFields(engine::FieldVisitor& v) {
    v.Field("_badgeObject", _badgeObject);
    v.Field("_badgeKey", _badgeKey);
    v.Field("_clearBadgeOnUiInteract", _clearBadgeOnUiInteract);
}
