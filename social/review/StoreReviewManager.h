#pragma once
// StoreReviewManager: opens the game's page in the platform's app store and asks the
// platform's rating dialog for a rating with the game's nine texts.
// StoreReviewButton: a button that opens the store page.
// EtceteraComboSettings: the texts and schedule of a review request (settings asset).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "foundation/singletons/ScriptableObjectSingleton.h"

namespace Tolvane {

class StoreReviewManager {
public:
    static constexpr const char* ANDROID_STORE_LINK = "market://details?id=";
    static void OpenStore();
    // The nine texts in the dialog's order (title, message, low- and high-rating
    // messages, then the postpone, refuse, rate, cancel and feedback buttons).
    static std::vector<std::string> RatingTexts();
    static void RequestRating();
};

class StoreReviewButton : public engine::Script {
public:
    void OnClick() { StoreReviewManager::OpenStore(); }

protected:
    void Awake() override;

private:
    engine::EventToken _clickToken;
};

class EtceteraComboSettings : public ScriptableObjectSingleton<EtceteraComboSettings> {
public:
    std::string askReviewTitle = "Enjoying {0}?";
    std::string askReviewContext = "Let us know what you like about the game.";
    std::string appIdIOS = "6400000000";
    bool scheduleAskReview = true;
    int launchesUntilAskReview = 10;
    int hoursUntilFirstAskReview = 24;
    int hoursBetweenAskReview = 72;
    void VisitFields(engine::FieldVisitor& v);
};

} // namespace Tolvane
