/*
 * Carries progress from static calls to a panel through two events, so callers need no pointer to
 * the panel. The display calls build a ProgressBarData and raise it; the panel, subscribed from
 * Init to Reset or destruction, keeps a copy and draws it until the clear event arrives.
 */
#pragma once
// A titled progress bar any code can show, update in place and clear through the
// static facade ProgressBar; the one ProgressBarPanel listens and draws it.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Text.h"
#include "ui/Panel.h"

namespace Tolvane {

// The complete state of the bar. Each display call replaces all of it, so an update has to pass
// the title, text and callback again.
struct ProgressBarData {
    ProgressBarData() = default;
    ProgressBarData(std::string title, std::string descriptor, bool isCancellable, std::function<void()> onCancel,
                    float normalizedProgress)
        : Title(std::move(title)), Descriptor(std::move(descriptor)), NormalizedProgress(normalizedProgress),
          IsCancellable(isCancellable), OnCancelEvent(std::move(onCancel)) {}

    std::string Title;
    std::string Descriptor;
    // Goes to the image's fill amount as it is, without clamping: 3 of 12 steps is 0.25.
    float NormalizedProgress = 0.0f;
    bool IsCancellable = false;
    std::function<void()> OnCancelEvent;
};

class ProgressBar {
public:
    // Listeners receive a reference to a temporary that ends with the raise; one that needs the
    // data later must copy it.
    static inline engine::Event<const ProgressBarData&> progressBarShown;
    static inline engine::Event<> progressBarCleared;

    // Following a cancellable display, this call hides the button and drops the earlier callback.
    static void DisplayProgressBar(std::string title, std::string descriptor, float normalizedProgress) {
        progressBarShown.Raise(ProgressBarData(std::move(title), std::move(descriptor), false, {}, normalizedProgress));
    }
    static void DisplayCancellableProgressBar(std::string title, std::string descriptor,
                                              std::function<void()> onCancelAction, float normalizedProgress) {
        progressBarShown.Raise(ProgressBarData(std::move(title), std::move(descriptor), true, std::move(onCancelAction),
                                               normalizedProgress));
    }
    static void ClearProgressBar() { progressBarCleared.Raise(); }
};

class ProgressBarPanel : public UI::SingletonPanel<ProgressBarPanel> {
public:
    using UI::SingletonPanel<ProgressBarPanel>::Show;
    void Init() override;
    void Reset() override;
    void OnDestroy() override { tokens_.Clear(); }
    // Declaring this overload would hide the inherited Show() by name; the using declaration above
    // keeps both callable.
    void Show(const ProgressBarData& data);
    void Clear();
    void OnCancelButtonClick();
    void Prewarm() {}

    const ProgressBarData& progressData() const { return _progressData; }

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_titleText", _titleText);
        v.Field("_descriptorText", _descriptorText);
        v.Field("_progressImage", _progressImage);
        v.Field("_cancelButtonGO", _cancelButtonGO);
    }

    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _descriptorText;
    engine::Ref<engine::Image> _progressImage;
    engine::Ref<engine::GameObject> _cancelButtonGO;

private:
    // Kept after the event because the cancel click comes later and needs the callback.
    ProgressBarData _progressData;
    engine::EventTokenList tokens_;
};

} // namespace Tolvane
