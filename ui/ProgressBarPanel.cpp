/*
 * Draws what the ProgressBar events carry. Init subscribes and starts out cleared, Show stores the
 * data and fills the widgets, and Clear empties both and deactivates the object.
 */
#include "ui/ProgressBarPanel.h"

#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Tolvane::ProgressBarPanel, "Tolvane.ProgressBarPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnCancelButtonClick))

namespace Tolvane {

void ProgressBarPanel::Init() {
    UI::SingletonPanel<ProgressBarPanel>::Init();
    // Dropping the old tokens first keeps a repeated Init from handling each event twice.
    tokens_.Clear();
    const engine::Ref<ProgressBarPanel> self(this);
    tokens_ += ProgressBar::progressBarShown.Subscribe([self](const ProgressBarData& d) {
        if (ProgressBarPanel* p = self.Get()) p->Show(d);
    });
    tokens_ += ProgressBar::progressBarCleared.Subscribe([self] {
        if (ProgressBarPanel* p = self.Get()) p->Clear();
    });
    Clear();
}

void ProgressBarPanel::Reset() {
    Panel::Reset();
    tokens_.Clear();
}

void ProgressBarPanel::Show(const ProgressBarData& data) {
    _progressData = data;
    if (engine::Text* t = _titleText.Get()) t->text = data.Title;
    if (engine::Text* t = _descriptorText.Get()) t->text = data.Descriptor;
    if (engine::Image* i = _progressImage.Get()) i->fillAmount = data.NormalizedProgress;
    if (engine::GameObject* b = _cancelButtonGO.Get()) b->SetActive(data.IsCancellable);
    // Activated directly and not through Toggle, so the bar never enters the back-key stack and
    // the shown time stays unchanged.
    gameObject()->SetActive(true);
}

void ProgressBarPanel::Clear() {
    _progressData = ProgressBarData();
    if (engine::Text* t = _titleText.Get()) t->text.clear();
    if (engine::Text* t = _descriptorText.Get()) t->text.clear();
    if (engine::Image* i = _progressImage.Get()) i->fillAmount = 0.0f;
    if (engine::GameObject* b = _cancelButtonGO.Get()) b->SetActive(false);
    gameObject()->SetActive(false);
}

void ProgressBarPanel::OnCancelButtonClick() {
    // The callback is copied before the call because it may clear the bar itself, which would
    // replace the stored function while it is running. An empty one is skipped.
    if (auto cb = _progressData.OnCancelEvent) cb();
    Clear();
}

} // namespace Tolvane
