// Badges by key in the preference store, shared by every badge component of that key.
#include "engine/gui/Button.h"
#include "engine/platform/PreferenceStore.h"
#include "services/notifications/NotificationBadge.h"
#include "tests/services/ServicesFixture.h"

namespace {

using engine::PlayerPrefs;

class NotificationBadgeTest : public ServicesTest {
protected:
    // A badge component with its marker child, on a button when asked.
    NotificationBadge* Make(const std::string& key, bool withButton) {
        auto* go = engine::GameObject::Create("Badge " + key);
        if (withButton) go->AddComponent<engine::Button>();
        auto* marker = engine::GameObject::Create("Dot");
        marker->transform()->SetParent(go->transform(), false);
        // Inactive while the key and marker are set, because the component reads its key when it
        // is enabled.
        go->SetActive(false);
        auto* badge = go->AddComponent<NotificationBadge>();
        badge->_badgeKey = key;
        badge->_badgeObject = marker;
        go->SetActive(true);
        return badge;
    }
    static bool Shown(NotificationBadge* b) { return b->_badgeObject->activeSelf(); }
};

TEST_F(NotificationBadgeTest, KeysAreListedOnceAndInOrder) {
    int added = 0;
    auto token = NotificationBadge::AddBadgeRequestEvent.Subscribe([&](const std::string&) { ++added; });
    NotificationBadge::AddBadge("shop");
    NotificationBadge::AddBadge("shop");
    NotificationBadge::AddBadge("daily");
    EXPECT_EQ(added, 2 + 1) << "raised also when already pending";
    // Both calls for shop raised the event, but the key is stored once; keys are joined with a bar
    // in the order they came.
    EXPECT_EQ(PlayerPrefs::GetString(NotificationBadge::PP_ALL_BADGE_KEYS), "shop|daily");

    int removed = 0;
    auto token2 = NotificationBadge::RemoveBadgeRequestEvent.Subscribe([&](const std::string&) { ++removed; });
    // A key that is not pending is dropped without an event.
    NotificationBadge::RemoveBadge("missing");
    EXPECT_EQ(removed, 0);
    NotificationBadge::DismissAllBadges();
    EXPECT_EQ(removed, 2);
    // The last removal leaves an empty text: a list of one empty key.
    EXPECT_EQ(NotificationBadge::GetAllBadgeKeys(), std::vector<std::string>{""});
    NotificationBadge::AddBadge("wheel");
    // The new key is appended to the empty text that was left, so an empty first key stays in
    // front of wheel.
    EXPECT_EQ(PlayerPrefs::GetString(NotificationBadge::PP_ALL_BADGE_KEYS), "|wheel");
    NotificationBadge::DismissAllBadges();
    EXPECT_FALSE(NotificationBadge::HasBadge("wheel"));
}

TEST_F(NotificationBadgeTest, ComponentsOfOneKeyShowAndClearTogether) {
    auto* menu = Make("new_pet", true);
    auto* shop = Make("new_pet", false);
    EXPECT_FALSE(Shown(menu));
    NotificationBadge::AddBadge("new_pet");
    EXPECT_TRUE(Shown(menu));
    EXPECT_TRUE(Shown(shop));

    // Clicking the button beside the menu badge removes the key itself, so the shop badge, which
    // has no button, goes dark too.
    menu->gameObject()->GetComponent<engine::Button>()->onClick.Raise();
    EXPECT_FALSE(NotificationBadge::HasBadge("new_pet"));
    EXPECT_FALSE(Shown(shop));

    // Giving a badge through one component stores the key for both. The clear then comes while
    // this object is inactive, and enabling it must bring the marker in line with the store.
    shop->GiveBadge();
    shop->gameObject()->SetActive(false);
    shop->ClearBadge();
    shop->gameObject()->SetActive(true);
    EXPECT_FALSE(Shown(shop)) << "re-reads its key when enabled";
}

} // namespace
