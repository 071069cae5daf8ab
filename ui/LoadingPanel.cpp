/*
 * Turns four loading events into changes of a single overlay. Init subscribes through tokens_; a
 * shown event stores the request in _loading, fills the widgets and starts the dot routine, while
 * progress and content events touch only the bar or the text. Three paths end in Hide: the hidden
 * event, the request's predicate polled in Update, and the cancel click. _loading survives Hide,
 * so hasRequest_ means that a request has arrived at some time, not that one is running.
 */
#include "ui/LoadingPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "services/loading/LoadingManager.h"
#include "services/localization/LocalizeUtils.h"
#include "services/scenes/GameSceneManager.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::LoadingPanel, "Tolvane.UI.LoadingPanel", Tolvane::UI::Panel,
                     ENGINE_METHOD(OnCancelClick))
ENGINE_REGISTER_TYPE(Tolvane::UI::LoadSceneButton, "Tolvane.UI.LoadSceneButton", engine::Script)

namespace Tolvane::UI {

void LoadingPanel::Init() {
    // A second cross-scene panel destroys itself and returns before it subscribes, so one loading
    // event never drives two overlays.
    if (_isCrossScene && _instance.Get() && _instance.Get() != this) {
        engine::Destroy(this);
        return;
    }
    if (_isCrossScene) engine::DontDestroyOnLoad(gameObject());
    _instance = this;
    // Dropping the old tokens first keeps a repeated Init from handling each event twice. The
    // handlers hold a Ref, not this, so an event after the panel is gone finds null and does
    // nothing.
    tokens_.Clear();
    const engine::Ref<LoadingPanel> self(this);
    tokens_ += LoadingManager::loadingShown.Subscribe([self](const Loading& l) {
        if (LoadingPanel* p = self.Get()) p->OnShown(l);
    });
    tokens_ += LoadingManager::loadingPogressUpdated.Subscribe([self](float f) {
        if (LoadingPanel* p = self.Get()) p->OnProgress(f);
    });
    tokens_ += LoadingManager::loadingContentUpdated.Subscribe([self](const std::string& c) {
        if (LoadingPanel* p = self.Get()) p->OnContent(c);
    });
    tokens_ += LoadingManager::onLoadingHidden.Subscribe([self] {
        if (LoadingPanel* p = self.Get()) p->Hide();
    });
}

void LoadingPanel::Reset() { tokens_.Clear(); }

void LoadingPanel::SetContent(const std::string& content) {
    if (engine::Text* t = _contentText.Get())
        t->text = content.empty() ? LocalizeUtils::Get(TermCategory::Loading, "Loading") : content;
}

void LoadingPanel::OnShown(const Loading& loading) {
    Toggle(true);
    _loading = loading;
    hasRequest_ = true;
    SetContent(loading.content);
    // One dot routine at a time: a show over a shown overlay restarts it.
    StopDots();
    dots_ = StartRoutine(Dots());
    const bool cancellable = static_cast<bool>(loading.cancelCallback);
    if (engine::GameObject* b = _cancelButtonGO.Get()) {
        b->SetActive(cancellable);
        if (engine::Text* t = _cancelButtonText.Get(); t && cancellable)
            t->text = loading.cancelButtonText.empty() ? LocalizeUtils::Get(TermCategory::Button, "Cancel")
                                                       : loading.cancelButtonText;
    }
    if (engine::Transform* bar = _progressBarTF.Get()) {
        // The bar's parent is switched, not the bar, so whatever frames it goes with it. The reset
        // to 0 below clears the width the previous request left.
        if (bar->parent()) bar->parent()->gameObject()->SetActive(loading.hasProgressBar);
        OnProgress(0.0f);
    }
    if (engine::Text* t = _extraText.Get()) t->text = loading.extraText;
}

std::string LoadingPanel::NextDots(const std::string& text) {
    std::size_t first = text.find_first_not_of('.');
    if (first == std::string::npos) first = text.size();
    std::size_t last = text.find_last_not_of('.');
    const std::string core = first < text.size() ? text.substr(first, last - first + 1) : std::string();
    const std::size_t stripped = text.size() - core.size();
    // The dots cycle through 0 to 4: "Loading" gives "Loading.", and "Loading...." has 4 stripped,
    // so it falls back to "Loading". Dots at the front count too and move to the end. An empty
    // text gives ".".
    return stripped < 4 ? core + std::string(stripped + 1, '.') : core;
}

engine::Routine LoadingPanel::Dots() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        // The text is read back on each tick, so content that arrives in between simply continues
        // from its own end dots.
        if (engine::Text* t = _contentText.Get()) t->text = NextDots(t->text);
    }
}

void LoadingPanel::StopDots() {
    if (!dots_.IsEmpty()) StopRoutine(dots_);
    dots_ = {};
}

void LoadingPanel::OnProgress(float progress) {
    engine::Transform* bar = _progressBarTF.Get();
    if (!bar) return;
    // The progress is the x scale itself: 0.25 gives a quarter of the full width, and 1.3 is held
    // at 1.
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const engine::Vector3 s = bar->localScale();
    bar->SetLocalScale({p, s.y, 1.0f});
}

void LoadingPanel::OnContent(const std::string& content) {
    // Before any request there is nothing on screen to write into.
    if (!hasRequest_) return;
    _loading.content = content;
    SetContent(content);
}

void LoadingPanel::Update() {
    if (!hasRequest_ || !isShown() || !_loading.checkHidePredicate) return;
    if (_loading.checkHidePredicate(engine::Time::unscaledTime() - _shownTime)) Hide();
}

void LoadingPanel::Hide() {
    Toggle(false);
    StopDots();
}

void LoadingPanel::OnDisable() { StopDots(); }

void LoadingPanel::OnCancelClick() {
    if (_loading.cancelCallback) {
        // The copy keeps the running function alive if the callback starts another loading, which
        // overwrites _loading.
        auto cb = _loading.cancelCallback;
        cb();
    }
    Hide();
}

void LoadSceneButton::Awake() {
    if (auto* b = GetComponent<engine::Button>())
        click_ = b->onClick.Subscribe([self = engine::Ref<LoadSceneButton>(this)] {
            // The scene name is read at the click, so a change made after Awake still counts.
            if (LoadSceneButton* s = self.Get())
                GameSceneManager::LoadScene(s->_sceneName, engine::LoadSceneMode::Single, false, nullptr);
        });
}

} // namespace Tolvane::UI
