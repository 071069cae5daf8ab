/*
 * Builds a full-screen overlay in code and reports its end through one of two callbacks. Show
 * hands both callbacks to the controller and starts its countdown; the countdown, the F1 key and
 * the object's destruction all end in Settle, where the first to arrive decides the outcome.
 */
#include "economy/ads/AdsSimulator.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"
#include "services/time/TimeManager.h"

ENGINE_REGISTER_TYPE(Tolvane::AdsSimulatorController, "Tolvane.AdsSimulatorController", engine::Script)

namespace Tolvane {

namespace {
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    // Corner-to-corner anchors with a zero size delta make the child fill its parent at any screen
    // size.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return go;
}

engine::Text* Label(engine::GameObject* go, std::string text, int size, engine::TextAnchor alignment) {
    auto* label = go->AddComponent<engine::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->alignment = alignment;
    label->color = engine::Color::white();
    label->raycastTarget = false;
    return label;
}
} // namespace

engine::GameObject* AdsSimulator::Show(std::function<void()> onCompleted, std::function<void()> onCancelled) {
    engine::GameObject* root = engine::GameObject::Create("AdsSimulator");
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = SORTING_ORDER;
    auto* controller = root->AddComponent<AdsSimulatorController>();
    controller->SetCancelledCallback(std::move(onCancelled));
    controller->SetCompletedCallback(std::move(onCompleted));

    auto* background = Child(root, "Background")->AddComponent<engine::Image>();
    background->color = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Label(Child(root, "Title"), "Ad Simulator (Press F1 to skip)", 38, engine::TextAnchor::MiddleCenter);
    engine::GameObject* count = Child(root, "Count");
    auto* countRect = count->GetComponent<engine::RectTransform>();
    // Insets the stretched rectangle by 24 at the bottom and 32 at the right, which keeps the
    // lower-right number off the screen's edges.
    countRect->SetOffsetMin({0, 24});
    countRect->SetOffsetMax({-32, 0});
    controller->SetCountText(Label(count, "", 64, engine::TextAnchor::LowerRight));

    // Hosted by the time service, so it counts in real time whatever the time scale.
    TimeManager::Start(controller->Countdown());
    return root;
}

engine::Routine AdsSimulatorController::Countdown() {
    // The time service can outlive this overlay, so the routine looks itself up through a Ref
    // after each wait instead of using `this`.
    engine::Ref<AdsSimulatorController> self(this);
    _count = COUNTDOWN_START;
    while (true) {
        if (engine::Text* t = _countText.Get()) t->text = std::to_string(_count);
        co_await engine::WaitForSecondsRealtime(1.0f);
        AdsSimulatorController* live = self.Get();
        if (!live || live->isBeingDestroyed() || live->_settled) co_return;
        // From 3 the texts are 3, 2, 1 and 0; the decrement to -1 completes, four seconds after
        // the start.
        if (--live->_count < 0) {
            live->Settle(true);
            engine::Destroy(live->gameObject());
            co_return;
        }
    }
}

void AdsSimulatorController::Update() {
    if (_settled || !engine::Input::GetKeyUp(engine::KeyCode::F1)) return;
    engine::Log::Info("AdsSimulatorController - Cancelled");
    engine::Destroy(gameObject());
    Settle(false);
}

void AdsSimulatorController::OnDestroy() {
    // Covers a teardown before any outcome; after a completion or F1 the flag is already set and
    // nothing more is reported.
    if (!_settled) Settle(false);
}

void AdsSimulatorController::Settle(bool completed) {
    if (_settled) return;
    // Set before the callback runs, so a callback that leads back here finds the outcome settled
    // and returns.
    _settled = true;
    auto callback = completed ? std::move(_completed) : std::move(_cancelled);
    if (callback) callback();
}

} // namespace Tolvane
