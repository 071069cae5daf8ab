/*
 * Sends the player to the store page or to the rating dialog, building the link or the texts at
 * the moment of the call. A click on StoreReviewButton reaches OpenStore through OnClick;
 * RequestRating passes the result of RatingTexts straight to the dialog.
 */
#include "social/review/StoreReviewManager.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/NativeServices.h"
#include "engine/platform/ShareScreen.h"
#include "services/localization/LocalizeUtils.h"

ENGINE_REGISTER_TYPE(Tolvane::StoreReviewButton, "Tolvane.StoreReviewButton", engine::Script, ENGINE_METHOD(OnClick))
ENGINE_REGISTER_TYPE(Tolvane::EtceteraComboSettings, "Tolvane.EtceteraComboSettings", engine::DataAsset)

namespace Tolvane {

// Android appends the package identifier to its store link, the iPhone the number from the
// settings asset; on other platforms nothing opens.
void StoreReviewManager::OpenStore() {
    switch (engine::AppInfo::platform()) {
    case engine::PlatformKind::Android:
        engine::NativeServices::OpenUrl(std::string(ANDROID_STORE_LINK) + engine::AppInfo::packageIdentifier());
        break;
    case engine::PlatformKind::IPhone:
        engine::NativeServices::OpenUrl("https://apps.apple.com/app/id" + EtceteraComboSettings::current().appIdIOS);
        break;
    default:
        break;
    }
}

std::vector<std::string> StoreReviewManager::RatingTexts() {
    // The product name is translated first and then put into the first two texts, so a game called
    // Foo asks "Loving Foo?" in English. The dialog receives a plain list in which only the
    // position tells the texts apart, so their order must stay.
    const std::string game = LocalizeUtils::Get(TermCategory::Social, engine::AppInfo::productName());
    return {
        LocalizeUtils::GetFormat(TermCategory::Review, "Loving {0}?", game),
        LocalizeUtils::GetFormat(TermCategory::Review, "How would you rate {0}?", game),
        LocalizeUtils::Get(TermCategory::Review, "That was bad. Would you like to give us some feedback instead?"),
        LocalizeUtils::Get(TermCategory::Review, "Awesome! Let's do it!"),
        LocalizeUtils::Get(TermCategory::Button, "Not Now"),
        LocalizeUtils::Get(TermCategory::Button, "Don't Ask Again"),
        LocalizeUtils::Get(TermCategory::Button, "Rate Now!"),
        LocalizeUtils::Get(TermCategory::Button, "Cancel"),
        LocalizeUtils::Get(TermCategory::Button, "Send Feedback"),
    };
}

void StoreReviewManager::RequestRating() { engine::StoreRating::Show(RatingTexts()); }

void StoreReviewButton::Awake() {
    // Without a Button on the same object nothing is subscribed.
    if (engine::Button* button = gameObject()->GetComponent<engine::Button>())
        _clickToken = button->onClick.Subscribe([this] { OnClick(); });
}

// A member reaches the visitor only if it is listed here.
void EtceteraComboSettings::VisitFields(engine::FieldVisitor& v) {
    v.Field("askReviewTitle", askReviewTitle);
    v.Field("askReviewContext", askReviewContext);
    v.Field("appIdIOS", appIdIOS);
    v.Field("scheduleAskReview", scheduleAskReview);
    v.Field("launchesUntilAskReview", launchesUntilAskReview);
    v.Field("hoursUntilFirstAskReview", hoursUntilFirstAskReview);
    v.Field("hoursBetweenAskReview", hoursBetweenAskReview);
}

} // namespace Tolvane
