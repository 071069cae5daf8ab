/*
 * Runs small scene effects from enable, timer, toggle and physics-step callbacks. The timed ones
 * chain Invoke calls or a routine, and the toggle listeners hold a subscription token that
 * OnDisable in the header drops, so they react only while enabled. Targets are held as Ref and
 * tested before use, so an unset target is passed over.
 */
#include "ui/scene/SceneBehaviours.h"

#include <cmath>

#include "engine/audio/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/RectTransform.h"
#include "engine/math/Random.h"

ENGINE_REGISTER_TYPE(Tolvane::ToggleTargetOnEnable, "Tolvane.ToggleTargetOnEnable", engine::Script,
                     ENGINE_METHOD(ToogleTarget))
ENGINE_REGISTER_TYPE(ToggleTargetRepeat, "ToggleTargetRepeat", engine::Script, ENGINE_METHOD(ToggleOn),
                     ENGINE_METHOD(ToggleOff))
ENGINE_REGISTER_TYPE(ToggleBehaviour, "ToggleBehaviour", engine::Script)
ENGINE_REGISTER_TYPE(ToggleTab, "ToggleTab", engine::Script)
ENGINE_REGISTER_TYPE(ToggleRandomObjectInList, "ToggleRandomObjectInList", engine::Script)
ENGINE_REGISTER_TYPE(TouchChildrenOneByOneByDistance, "TouchChildrenOneByOneByDistance", engine::Script)
ENGINE_REGISTER_TYPE(SoundEffectOnEnable, "SoundEffectOnEnable", engine::Script)
ENGINE_REGISTER_TYPE(SoundEffectOnDisable, "SoundEffectOnDisable", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UnparentOnAwake, "Tolvane.UnparentOnAwake", engine::Script)

using engine::GameObject;
using engine::Ref;

namespace Tolvane {

// OnEnable invokes this by name after _delay, so the spelling here and in that string must change
// together.
void ToggleTargetOnEnable::ToogleTarget() {
    if (GameObject* t = _target.Get()) t->SetActive(_toggle);
}

WaitForFrames::WaitForFrames(int n) : framesToWaitUntil(engine::Time::frameCount() + n) {}

// The comparison includes the target frame itself: made in frame 10 with n = 2, it waits through
// frame 12 and lets go in frame 13.
bool WaitForFrames::keepWaiting() const { return framesToWaitUntil >= engine::Time::frameCount(); }

WaitForFrames::operator engine::WaitWhile() const {
    // The frame number is copied into the lambda, so the wait doesn't depend on this object
    // staying alive.
    const int until = framesToWaitUntil;
    return engine::WaitWhile([until] { return until >= engine::Time::frameCount(); });
}

void UnparentOnAwake::Awake() { transform()->SetParent(nullptr, true); }

} // namespace Tolvane

// Each half schedules the other, even when the target is gone. With delay 1, onDuration 2 and
// offDuration 3, the target goes on at about 1 s, off at 3 s and on again at 6 s.
void ToggleTargetRepeat::ToggleOn() {
    if (GameObject* t = target.Get()) t->SetActive(true);
    Invoke("ToggleOff", onDuration);
}

void ToggleTargetRepeat::ToggleOff() {
    if (GameObject* t = target.Get()) t->SetActive(false);
    Invoke("ToggleOn", offDuration);
}

void ToggleBehaviour::OnEnable() {
    _toggle = GetComponent<engine::Toggle>();
    engine::Toggle* toggle = _toggle.Get();
    if (!toggle) {
        engine::Log::Error("[ToggleBehaviour] - No Toggle on '{0}'", gameObject()->name);
        return;
    }
    // Reports the present value on each enable, since the subscription below only hears later
    // changes.
    Raise(toggle->isOn());
    token_ = toggle->onValueChanged.Subscribe([this](bool isOn) { Raise(isOn); });
}

void ToggleBehaviour::Raise(bool isOn) {
    if (isOn) {
        onToggleOn.Invoke(true);
    } else {
        onToggleOff.Invoke(false);
    }
}

void ToggleTab::OnEnable() {
    engine::Toggle* toggle = _toggle.Get();
    if (!toggle) return;
    token_ = toggle->onValueChanged.Subscribe([this](bool isOn) { UpdateTab(isOn); });
    UpdateTab(toggle->isOn());
}

void ToggleTab::UpdateTab(bool isOn) {
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    if (!rect) {
        engine::Log::Error(
            "[Toggle Tab] - Could not get RectTransform on this object. Has this been put on a non-UI element?");
        return;
    }
    // Moves only the left edge and keeps y. With the default leftOffset of -40, a selected tab
    // gets x = -40 and an unselected one x = 0.
    const engine::Vector2 offset = rect->offsetMin();
    rect->SetOffsetMin({isOn ? leftOffset : 0.0f, offset.y});
}

void ToggleRandomObjectInList::OnEnable() {
    // An empty list is filled from the direct children once; later enables reuse that list. With
    // no children either, nothing happens.
    if (gameObjects.empty()) {
        for (const auto& child : gameObject()->children()) gameObjects.emplace_back(child.get());
    }
    const int n = static_cast<int>(gameObjects.size());
    if (n == 0) return;
    const int k = engine::Random::Range(0, n);
    for (int i = 0; i < n; ++i) {
        if (GameObject* g = gameObjects[static_cast<std::size_t>(i)].Get()) g->SetActive(i == k);
    }
}

void TouchChildrenOneByOneByDistance::OnEnable() {
    GameObject* player = GameObject::FindWithTag("Player");
    playerTF = player ? player->transform() : nullptr;
    for (const auto& child : gameObject()->children()) child->SetActive(false);
}

void TouchChildrenOneByOneByDistance::FixedUpdate() {
    const engine::Transform* player = playerTF.Get();
    if (!player || toggled) return;
    // Only the distance along x counts, so a player far above or below still triggers the reveal.
    if (std::fabs(player->position().x - transform()->position().x) < _showDistance) {
        // Set before the routine starts, so the next physics steps don't begin a second reveal.
        toggled = true;
        StartRoutine(Reveal());
    }
}

engine::Routine TouchChildrenOneByOneByDistance::Reveal() {
    // The children are copied into Refs because the hierarchy may change during the waits. A child
    // destroyed meanwhile is skipped, though its interval still passes.
    std::vector<Ref<GameObject>> children;
    for (const auto& child : gameObject()->children()) children.emplace_back(child.get());
    for (const Ref<GameObject>& c : children) {
        if (GameObject* g = c.Get()) g->SetActive(true);
        co_await engine::WaitForSeconds(_interval);
    }
}

void SoundEffectOnEnable::OnEnable() {
    if (engine::AudioClip* clip = _audioClip.Get()) engine::SoundManager::PlaySfx(clip);
}

void SoundEffectOnDisable::OnDisable() {
    if (engine::AudioClip* clip = _audioClip.Get()) engine::SoundManager::PlaySfx(clip);
}
