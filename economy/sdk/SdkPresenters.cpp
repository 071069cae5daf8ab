/*
 * Supplies the windows that stand in for the SDK's own video, store and interstitial screens.
 * InstallForWindow hands three presenters to PublisherSdk, which calls them with a request and a
 * done callback. Each presenter builds its screen, returns at once and reports through done when
 * the player answers or the time is up.
 */
#include "economy/sdk/SdkPresenters.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "economy/ads/AdsSimulator.h"
#include "engine/core/Format.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/platform/PublisherSdk.h"
#include "services/time/TimeManager.h"
#include "ui/Message.h"

namespace Tolvane {

namespace {

// Text that is not a JSON object still opens the dialog, with "this product" and a price of 0.00.
// Each member is checked for presence and type first, because reading a missing key of a const
// object is undefined and a wrong type would throw.
void ShowStoreDialog(const std::string& orderJson, std::function<void(bool)> done) {
    const nlohmann::json order = nlohmann::json::parse(orderJson, nullptr, false);
    std::string name = "this product";
    int price = 0;
    if (order.is_object()) {
        if (order.contains("productName") && order["productName"].is_string())
            name = order["productName"].get<std::string>();
        if (order.contains("totalPrice") && order["totalPrice"].is_number_integer())
            price = order["totalPrice"].get<int>();
    }
    // Shared by the copies of the answer lambda held by the two buttons, so that both see the same
    // flag.
    auto answered = std::make_shared<bool>(false);
    auto answer = [answered, done](bool confirmed) {
        // Lets only the first answer through. The flag is set before done runs, so an answer given
        // from inside done is ignored as well.
        if (*answered) return;
        *answered = true;
        done(confirmed);
    };
    auto message = std::make_shared<UI::Message>();
    message->format = UI::MessageFormat::Confirm;
    message->title = "Test Store";
    // The price is split into whole units and a two-digit rest: 1499 becomes 14.99, and 5 becomes
    // 0.05.
    message->content = engine::Format("Buy {0} for {1}.{2:00}?\nThis is a test store: nothing is charged.", name,
                                      price / 100, price % 100);
    message->confirmButtonText = "Buy";
    message->cancelButtonText = "Cancel";
    message->confirmCallback = [answer] { answer(true); };
    message->cancelCallback = [answer] { answer(false); };
    message->dontStackMessage = true;
    message->Show();
}

void ShowInterstitial(const std::string&, std::function<void()> done) {
    engine::GameObject* root = engine::GameObject::Create("InterstitialSimulator");
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = AdsSimulator::SORTING_ORDER;
    auto* background = engine::GameObject::Create("Background");
    background->transform()->SetParent(root->transform(), false);
    auto* rect = background->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no size difference stretch the image over the whole canvas.
    // The label below uses the same layout and is created second, so it is drawn over the
    // background.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    background->AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.2f, 0.25f, 0.96f);
    auto* label = engine::GameObject::Create("Label");
    label->transform()->SetParent(root->transform(), false);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->SetAnchors({0, 0}, {1, 1});
    labelRect->SetSizeDelta({0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Interstitial Ad Simulator";
    text->fontSize = 34;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = engine::Color::white();
    // A weak handle, because the overlay may be destroyed before the timer fires.
    engine::Ref<engine::GameObject> overlay(root);
    TimeManager::Invoke(
        [overlay, done] {
            if (engine::GameObject* go = overlay.Get()) engine::Destroy(go);
            // Called even when the overlay is already gone, so the requester still gets its
            // answer.
            done();
        },
        SdkPresenters::INTERSTITIAL_SECONDS);
}

} // namespace

void SdkPresenters::InstallForWindow() {
    // The unit id is ignored: every video request shows the same simulator, whose two callbacks
    // become the ends Completed and Skipped.
    engine::PublisherSdk::SetVideoPresenter([](const std::string&, std::function<void(engine::SdkVideoEnd)> done) {
        AdsSimulator::Show([done] { done(engine::SdkVideoEnd::Completed); },
                           [done] { done(engine::SdkVideoEnd::Skipped); });
    });
    engine::PublisherSdk::SetStorePresenter(ShowStoreDialog);
    engine::PublisherSdk::SetInterstitialPresenter(ShowInterstitial);
}

} // namespace Tolvane
