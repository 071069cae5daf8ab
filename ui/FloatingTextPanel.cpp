/*
 * Turns the requests raised on FloatingTextManager into text on screen. Init subscribes a panel to
 * the two static events, and from then on OnShown and OnHid drop what is meant for another
 * position. The banner replaces its text and keeps at most one hide timer, while the HUD panel
 * clones a slot per text and leaves the animation and removal to the slot. Texts held back by the
 * HUD panel pass through OnShown again when their wait ends, so the spacing rule applies to them
 * too. Reset ends both subscriptions.
 */
#include "ui/FloatingTextPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/motion/Tweens.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::FloatingTextPanel, "Tolvane.UI.FloatingTextPanel", Tolvane::UI::Panel)
ENGINE_REGISTER_TYPE(Tolvane::UI::FloatingTextHudPanel, "Tolvane.UI.FloatingTextHudPanel", Tolvane::UI::Panel)
ENGINE_REGISTER_TYPE(Tolvane::UI::FloatingTextHudSlot, "Tolvane.UI.FloatingTextHudSlot", engine::Script)

namespace Tolvane::UI {

namespace {
// Both panels relay the manager's events instead of following the app state.
template <class P> void Subscribe(P* panel, engine::EventTokenList& tokens) {
    // Dropping old tokens first means a second Init replaces the subscriptions instead of doubling
    // them.
    tokens.Clear();
    // The events are static and can outlive a panel, so the handlers hold a Ref and do nothing
    // once it no longer resolves.
    const engine::Ref<P> self(panel);
    tokens += FloatingTextManager::shownEvent.Subscribe([self](const FloatingText& t) {
        if (P* p = self.Get()) p->OnShown(t);
    });
    tokens += FloatingTextManager::hidEvent.Subscribe([self](FloatingTextPosition position) {
        if (P* p = self.Get()) p->OnHid(position);
    });
}
} // namespace

// --- banner ------------------------------------------------------------------------

void FloatingTextPanel::Init() {
    if (!_text) _text = GetComponent<engine::Text>();
    if (!_text) {
        engine::Log::Error("FloatingTextPanel:Init - {0} has no text label; it shows no floating texts",
                           gameObject()->name);
        // Leaves before subscribing, so a panel without a label receives no requests.
        engine::Destroy(this);
        return;
    }
    Subscribe(this, tokens_);
}

void FloatingTextPanel::Reset() { tokens_.Clear(); }

void FloatingTextPanel::OnShown(const FloatingText& floatingText) {
    if (floatingText.position != _position) return;
    // Hide first, so the panel is stamped again and re-enters the back-key stack.
    if (isShown()) Hide();
    Show();
    // Written after Hide and Show, because OnDisable empties the label; text set earlier could be
    // wiped when hiding disables the panel.
    if (engine::Text* t = _text.Get()) t->text = floatingText.text;
    // A new request owns the timer: an older request's timer must not hide this text.
    if (!_waitAndHideCoroutine.IsEmpty()) StopRoutine(_waitAndHideCoroutine);
    _waitAndHideCoroutine = {};
    if (floatingText.duration > 0.0f && gameObject()->activeInHierarchy())
        _waitAndHideCoroutine = StartRoutine(WaitAndHide(floatingText.duration));
}

engine::Routine FloatingTextPanel::WaitAndHide(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The routine is about to end, so its handle is forgotten first and a later OnShown does not
    // try to stop it.
    _waitAndHideCoroutine = {};
    Hide();
}

void FloatingTextPanel::OnHid(FloatingTextPosition position) {
    if (position == _position) Hide();
}

void FloatingTextPanel::OnDisable() {
    _waitAndHideCoroutine = {};
    if (engine::Text* t = _text.Get()) t->text.clear();
}

// --- rising HUD texts --------------------------------------------------------------

void FloatingTextHudSlot::Set(const std::string& text) {
    if (engine::Text* t = _text.Get()) t->text = text;
    engine::GameObject* go = gameObject();
    transform()->SetLocalPosition(engine::Vector3::zero());
    engine::Tweens::MoveLocalY(go, RISE, RISE_SECONDS)
        .SetEase(engine::Ease::EaseOutCubic)
        .OnComplete([self = engine::Ref<engine::GameObject>(go)] {
            if (engine::GameObject* g = self.Get()) engine::Destroy(g);
        });
    // The pop runs beside the rise and ends after 0.3 s of its 3 s. EaseOutBack carries the scale
    // slightly past 1 before it settles.
    transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    engine::Tweens::Scale(go, {1.0f, 1.0f, 1.0f}, POP_SECONDS).SetEase(engine::Ease::EaseOutBack);
}

void FloatingTextHudPanel::Init() { Subscribe(this, tokens_); }

void FloatingTextHudPanel::Reset() { tokens_.Clear(); }

void FloatingTextHudPanel::OnShown(const FloatingText& floatingText) {
    if (floatingText.position != _position) return;
    // Comes before the spacing check, so the panel is already shown when a waiting text starts its
    // routine on it.
    Show();
    const float now = engine::Time::time();
    // With a text shown at 10.0 and an interval of 1.5, requests at 10.4 and 10.6 wait 1.1 s and
    // 0.9 s, both until 11.5. The first to wake is shown and moves the stamp to 11.5; the other
    // meets this check again and waits until 13.0.
    if (shownAny_ && now < _lastShownTime + _minInterval) {
        _floatingTextQueue.push_back(floatingText);
        StartRoutine(ShowNextAfter(_lastShownTime + _minInterval - now));
        return;
    }
    engine::GameObject* templateGo = _floatingTextHudSlotPrefab.Get();
    if (!templateGo) {
        engine::Log::Error("FloatingTextHudPanel:Show - {0} has no slot template", gameObject()->name);
        return;
    }
    engine::GameObject* made = engine::Instantiate(templateGo, transform(), false);
    made->SetActive(true);
    if (auto* slot = made->GetComponent<FloatingTextHudSlot>())
        slot->Set(floatingText.text);
    else
        engine::Log::Error("FloatingTextHudPanel:Show - the slot template of {0} has no FloatingTextHudSlot",
                           gameObject()->name);
    _lastShownTime = now;
    shownAny_ = true;
}

engine::Routine FloatingTextHudPanel::ShowNextAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Each queued text has its own wait, but OnHid may have emptied the queue in the meantime.
    if (_floatingTextQueue.empty()) co_return;
    // A copy, since pop_front destroys the element and OnShown may push onto the same queue.
    const FloatingText next = _floatingTextQueue.front();
    _floatingTextQueue.pop_front();
    OnShown(next);
}

void FloatingTextHudPanel::OnHid(FloatingTextPosition position) {
    if (position != _position) return;
    Hide();
    // Hiding stops the waits; texts left waiting would otherwise surface long after.
    _floatingTextQueue.clear();
}

} // namespace Tolvane::UI
