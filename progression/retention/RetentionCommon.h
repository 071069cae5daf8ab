#pragma once
// What the retention rewards share: the countdown text of their buttons, a claim
// that pays its plain amounts at once and offers the multiplied rest for a video,
// the reward views of their rows (one child per item kind), and small scene helpers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/SerializableItem.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Random.h"
#include "engine/render/Sprite.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TimeSpan.h"

namespace Tolvane::UI {
class Panel;
}

namespace Tolvane::Retention {

// "hh:mm:ss" from one whole hour on, else "mm:ss"; a span below zero reads "00:00".
std::string CountdownText(TimeSpan span);

// The claim's plain coins and gems are credited now, in the same frame (and so the same
// save) as the timer the claim moved; the offer then credits only what a video adds.
// `onSettled` gets the totals granted and whether they were multiplied.
using OfferSettled = std::function<void(int coins, int gems, bool multiplied)>;
void PayThenOffer(int coins, int gems, float multiplier, const std::string& eventName, OfferSettled onSettled = {});

// Fills a holder with a reward's items: every child is hidden, then the child named after
// each item's kind is shown with its "Amount" text; kinds other than coins and gems show
// the item's icon sprite on "ImageIcon", or its model rendered onto "PrefabIcon". Rendered
// sprites are added to `cache`, which the caller frees with FreeSprites.
void FillRewardViews(engine::Transform* holder, const std::vector<SerializableItem>& items,
                     std::vector<std::unique_ptr<engine::Sprite>>& cache);
void FreeSprites(std::vector<std::unique_ptr<engine::Sprite>>& cache);

void SetActive(const engine::Ref<engine::GameObject>& go, bool on);
bool IsActive(const engine::Ref<engine::GameObject>& go);

// Calls `tick` now and then every second of scaled time while the component's object is active.
template <class T> engine::Routine EverySecond(engine::Ref<T> self, void (T::*tick)()) {
    while (T* t = self.Get()) {
        (t->*tick)();
        co_await engine::WaitForSeconds(1.0f);
    }
}

// Runs `onClick` of the component when the Button on its object is clicked.
template <class T> engine::EventToken OnButtonClick(T* component, void (T::*onClick)());

// Shows or hides the panel at each raise of its manager's `uiToggled`.
engine::EventToken ToggleWith(UI::Panel* panel, engine::Event<bool>& uiToggled);

// The date part of the trusted now.
DateTime Today();

// The one generator of the retention rewards' draws (coin box amounts, wheel sectors and
// turns, mission names), apart from the world's and the cosmetic ones; seeded from entropy
// once per process, and by tests that replay its sequence.
engine::SeededRandom& Draws();
void SeedDrawsForTests(int seed);

} // namespace Tolvane::Retention

#include "engine/gui/Button.h"

template <class T> engine::EventToken Tolvane::Retention::OnButtonClick(T* component, void (T::*onClick)()) {
    auto* button = component->gameObject()->template GetComponent<engine::Button>();
    if (!button) return {};
    engine::Ref<T> self(component);
    return button->onClick.Subscribe([self, onClick] {
        if (T* t = self.Get()) (t->*onClick)();
    });
}

namespace Tolvane::Retention {
// Preference int shared by the coin box and the idle reward: the reminder question is asked once in all.
inline constexpr std::string_view PREFS_HAS_ASKED_ENABLE_NOTIFICATION = "HasAskedEnableNotification";
// When notifications are off and the question was never asked: marks it asked and asks,
// titled "Enable Notification?", with `content` (both of the Message category).
void AskEnableNotificationOnce(std::string_view content);
} // namespace Tolvane::Retention
