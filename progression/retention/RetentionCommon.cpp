/*
 * Supplies the steps the retention rewards have in common for paying, showing and drawing.
 * PayThenOffer() pays in two parts: the base amounts at once, and from the offer's callback only
 * the difference. Reward views are filled from the items, and sprites rendered on the way go to a
 * cache the caller owns, which has to live as long as the images show them. Event handlers hold
 * Refs and check them at each call, so a destroyed object is passed over. One random generator is
 * kept between calls and shared by all users of Draws().
 */
#include "progression/retention/RetentionCommon.h"

#include <cmath>
#include <cstdio>

#include "economy/CurrencyManager.h"
#include "economy/ads/VideoAdMultiplier.h"
#include "engine/platform/SaveFile.h"
#include "engine/data/Resources.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "foundation/time/DateTimeUtils.h"
#include "progression/equippables/EquippableItem.h"
#include "ui/Panel.h"
#include "ui/render/PrefabToImage.h"

namespace Tolvane::Retention {

std::string CountdownText(TimeSpan span) {
    // Whole seconds, rounded down: 3725 seconds read "01:02:05", 125 read "02:05", and the last
    // fraction of a second already reads "00:00".
    const long long total = span.ticks() <= 0 ? 0 : span.ticks() / TimeSpan::TICKS_PER_SECOND;
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", total / 60, total % 60);
    return text;
}

void PayThenOffer(int coins, int gems, float multiplier, const std::string& eventName, OfferSettled onSettled) {
    const engine::SaveGroup together;
    if (coins > 0) CurrencyManager::AddCoins(coins, eventName);
    if (gems > 0) CurrencyManager::AddGems(gems, eventName);
    auto offer = std::make_shared<VideoAdMultiplier>();
    offer->coinAmount = coins;
    offer->gemAmount = gems;
    offer->adMultiplier = multiplier;
    offer->eventName = eventName;
    // Worked out here because the offer's callback reports only the coins. Fractions are dropped:
    // 3 gems at 1.5 make 4, so a video adds 1.
    const int multipliedGems = gems > 0 ? static_cast<int>(std::floor(static_cast<double>(multiplier) * gems)) : 0;
    // Everything is captured by value, since the callback can run after this function has
    // returned.
    offer->onComplete = [coins, gems, multipliedGems, eventName, onSettled](int finalCoins, bool multiplied) {
        int totalGems = gems;
        // The group opened above ends with the outer call, so the later credits need one of their
        // own.
        const engine::SaveGroup together;
        if (multiplied) {
            // The base is already paid, so 100 coins that end at 500 add 400. The comparison keeps
            // a multiplier below 1 from taking anything back.
            if (finalCoins > coins) CurrencyManager::AddCoins(finalCoins - coins, eventName);
            if (multipliedGems > gems) CurrencyManager::AddGems(multipliedGems - gems, eventName);
            totalGems = std::max(gems, multipliedGems);
        }
        // The larger value is passed on, so the reported coins are never below what was credited
        // at the start.
        if (onSettled) onSettled(std::max(coins, finalCoins), totalGems, multiplied);
    };
    offer->Show();
}

namespace {
engine::Image* ImageOn(engine::Transform* t) {
    if (!t) return nullptr;
    engine::GameObject* go = t->gameObject();
    if (auto* image = go->GetComponent<engine::Image>()) return image;
    return go->AddComponent<engine::Image>();
}

// Null for an item that is not equippable or has no data, in which case the caller leaves the
// model icon alone.
engine::GameObject* ModelOf(const SerializableItem& item) {
    ItemPtr concrete = item.ToItem();
    const auto* equippable = dynamic_cast<const EquippableItem*>(concrete.get());
    return equippable && equippable->data() ? equippable->data()->prefab.Get() : nullptr;
}
} // namespace

void FillRewardViews(engine::Transform* holder, const std::vector<SerializableItem>& items,
                     std::vector<std::unique_ptr<engine::Sprite>>& cache) {
    if (!holder) return;
    // Holders are filled again for other rewards, so views left from the previous one must go
    // first.
    for (int i = 0; i < holder->childCount(); ++i) holder->GetChild(i)->gameObject()->SetActive(false);
    for (const SerializableItem& item : items) {
        // One child serves each kind: a kind without a child is skipped, and a second item of the
        // same kind overwrites the first one's amount.
        engine::Transform* view = holder->Find(engine::EnumName(item.type()));
        if (!view) continue;
        view->gameObject()->SetActive(true);
        if (engine::Transform* amount = view->Find("Amount"))
            if (auto* text = amount->gameObject()->GetComponent<engine::Text>()) text->text = item.amountString();
        if (item.type() == ItemType::Coin || item.type() == ItemType::Gem) continue;
        // A named icon wins over the model. It comes from Resources and stays out of the cache, so
        // FreeSprites() does not touch it.
        const std::string sprite = item.iconSprite();
        if (!sprite.empty()) {
            if (engine::Image* image = ImageOn(view->Find("ImageIcon"))) {
                image->sprite = engine::Resources::Load<engine::Sprite>(sprite);
                image->color = engine::Color::white();
            }
            continue;
        }
        engine::GameObject* model = ModelOf(item);
        engine::Transform* prefabIcon = view->Find("PrefabIcon");
        if (!model || !prefabIcon) continue;
        std::unique_ptr<engine::Sprite> rendered =
            PrefabToImage::GetSpriteWithAlphaInstant(model, 64, 64, false, PrefabToImage::FRONT_OF_FLAT_MODEL);
        if (!rendered) continue;
        if (engine::Image* image = ImageOn(prefabIcon)) image->sprite = rendered.get();
        // The image was given a plain pointer, so the cache takes ownership to keep the sprite
        // alive. Moving the unique_ptr, or growth of the vector, does not change the sprite's
        // address.
        cache.push_back(std::move(rendered));
    }
}

// Call it once the images no longer show these sprites, since they keep pointers to them. The
// emptied cache can be filled again.
void FreeSprites(std::vector<std::unique_ptr<engine::Sprite>>& cache) {
    for (auto& sprite : cache) PrefabToImage::DestroySprite(sprite);
    cache.clear();
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.Get()) g->SetActive(on);
}

engine::EventToken ToggleWith(UI::Panel* panel, engine::Event<bool>& uiToggled) {
    engine::Ref<UI::Panel> self(panel);
    return uiToggled.Subscribe([self](bool show) {
        if (UI::Panel* p = self.Get()) p->Toggle(show);
    });
}

bool IsActive(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* g = go.Get();
    return g && g->activeSelf();
}

DateTime Today() { return DateTimeUtils::Now().date(); }

namespace {
// Draws() and SeedDrawsForTests() share this one pointer, so a seed set before the first draw is
// kept and a later one replaces the generator. A reference obtained from Draws() earlier is then
// no longer valid.
std::unique_ptr<engine::SeededRandom>& DrawsStorage() {
    static std::unique_ptr<engine::SeededRandom> draws;
    return draws;
}
} // namespace

engine::SeededRandom& Draws() {
    auto& draws = DrawsStorage();
    if (!draws) draws = std::make_unique<engine::SeededRandom>();
    return *draws;
}

void SeedDrawsForTests(int seed) { DrawsStorage() = std::make_unique<engine::SeededRandom>(seed); }

} // namespace Tolvane::Retention

#include "engine/platform/PreferenceStore.h"
#include "services/localization/LocalizeUtils.h"
#include "services/notifications/NotificationsManager.h"
#include "ui/Message.h"

namespace Tolvane::Retention {

void AskEnableNotificationOnce(std::string_view content) {
    // Returning because notifications are on does not mark the question as asked, so it can still
    // come up if they are switched off later.
    if (NotificationsManager::isEnabled() || engine::PlayerPrefs::GetInt(PREFS_HAS_ASKED_ENABLE_NOTIFICATION) == 1)
        return;
    // Stored before the message is shown, so closing it without confirming still counts as asked.
    engine::PlayerPrefs::SetInt(PREFS_HAS_ASKED_ENABLE_NOTIFICATION, 1);
    auto message = std::make_shared<UI::Message>();
    message->format = UI::MessageFormat::Confirm;
    message->title = LocalizeUtils::Get(TermCategory::Message, "Enable Notification?");
    message->content = LocalizeUtils::Get(TermCategory::Message, content);
    message->confirmCallback = [] { NotificationsManager::Toggle(); };
    message->Show();
}

} // namespace Tolvane::Retention
