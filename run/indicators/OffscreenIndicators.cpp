/*
 * Keeps on-screen markers for world targets inside a UI area. A target's component announces its
 * transform through OffscreenIndicatorManager; the panel hears this, instantiates an indicator and
 * files it under the target's instance id. In LateUpdate the panel projects the target into the
 * area, clamps the point to the edges and hands position, direction and view state to the
 * indicator, which decides whether it shows. Entries that have lost their target or indicator are
 * swept out after that.
 */
#include "run/indicators/OffscreenIndicators.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/gui/UISystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "foundation/math/BoundsUtils.h"
#include "run/player/PlayerController.h"
#include "ui/motion/Faders.h"

ENGINE_REGISTER_TYPE(Quillrun::AddToOffScreenIndicator, "Quillrun.AddToOffScreenIndicator", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::BaseOffscreenIndicator, "Quillrun.BaseOffscreenIndicator", engine::Script)
ENGINE_REGISTER_TYPE(Quillrun::OffscreenIndicator, "Quillrun.OffscreenIndicator", Quillrun::BaseOffscreenIndicator)
ENGINE_REGISTER_TYPE(Quillrun::OffscreenHeightIndicator, "Quillrun.OffscreenHeightIndicator",
                     Quillrun::OffscreenIndicator)
ENGINE_REGISTER_TYPE(Quillrun::OffscreenIndicatorPanel, "Quillrun.OffscreenIndicatorPanel", engine::Script)

namespace Quillrun {

// --- registration -------------------------------------------------------------------

void AddToOffScreenIndicator::OnEnable() {
    if (!_added || _disableSafetyNet) OffscreenIndicatorManager::AddIndicator(transform(), _customIndicator.Get());
    _added = true;
}

void AddToOffScreenIndicator::OnDisable() {
    if (_added || _disableSafetyNet) OffscreenIndicatorManager::RemoveIndicator(transform());
}

void AddToOffScreenIndicator::VisitFields(engine::FieldVisitor& v) {
    v.Field("_customIndicator", _customIndicator);
    v.Field("_disableSafetyNet", _disableSafetyNet);
}

// --- indicators ---------------------------------------------------------------------

engine::Vector3 BaseOffscreenIndicator::targetPosition() const {
    const engine::Transform* t = targetTF.Get();
    // A lost target counts as the origin, which leaves the offset alone.
    return (t ? t->position() : engine::Vector3()) + offset;
}

void BaseOffscreenIndicator::UpdateTransform(engine::Vector3 position, engine::Vector3 up) {
    transform()->SetLocalPosition(position);
    // A zero direction has no angle, so the last rotation is kept.
    if (up.sqrMagnitude() > 0) {
        // The angle is measured from straight up: (0, 1) gives 0 and (1, 0) gives -90 degrees,
        // turning the indicator's own up axis towards the target.
        const float angle = std::atan2(-up.x, up.y) * engine::Mathf::Rad2Deg;
        transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
    }
}

void BaseOffscreenIndicator::UpdateEffects(bool inView, engine::Vector2 targetPoint, engine::Vector2 realPoint) {
    // These calls fire on the change of view, not on the state itself, so the old _objectInView
    // must be compared before it is overwritten below. OnUpdate comes last and sees the new
    // values.
    if (_objectInView && !inView && !_isShowing) OnShowIndicator();
    if (!_objectInView && inView && _isShowing) OnHideIndicator();
    _objectInView = inView;
    _targetPoint = targetPoint;
    _realPoint = realPoint;
    OnUpdate();
}

void BaseOffscreenIndicator::ShowIndicator() {
    if (!_isShowing) OnShowIndicator();
}

void BaseOffscreenIndicator::HideIndicator() {
    if (_isShowing) OnHideIndicator();
}

void BaseOffscreenIndicator::VisitFields(engine::FieldVisitor& v) {
    v.Field("targetTF", targetTF);
    v.Field("offset", offset);
}

void OffscreenIndicator::Initialize() {
    if (engine::GameObject* vis = visGO.Get()) vis->SetActive(false);
    if (Tolvane::UI::UIFader* f = _uifader.Get()) f->Fade(true, true);
}

void OffscreenIndicator::UpdateTransform(engine::Vector3 position, engine::Vector3 up) {
    // A forced rotation replaces the computed direction but leaves the position alone.
    BaseOffscreenIndicator::UpdateTransform(position, _forceRotate ? _forcedRotation : up);
}

void OffscreenIndicator::OnUpdate() {
    if (!targetTF) return;
    if (engine::Transform* player = PlayerController::tf.Get()) {
        const engine::Vector3 d = targetPosition() - player->position();
        // The distance is the larger of the two axis gaps, not the straight line, and depth is
        // ignored: a gap of (30, -12) counts as 30. Without a player the previous distance stays.
        distance = std::max(std::fabs(d.x), std::fabs(d.y));
    }
    // Asked on each update as well, since the answer of shouldBeShowing can change without the
    // view change that UpdateEffects waits for.
    if (shouldBeShowing() && !_isShowing) OnShowIndicator();
    if (!shouldBeShowing() && _isShowing) OnHideIndicator();
    if (engine::Text* t = _distText.Get()) t->text = engine::Format("{0}m", static_cast<int>(std::lround(distance)));
}

void OffscreenIndicator::OnShowIndicator() {
    // The condition is checked here too, so ShowIndicator and the view change can only request
    // showing, not force it. OnHideIndicator refuses in the same way.
    if (!shouldBeShowing()) return;
    _isShowing = true;
    if (Tolvane::UI::UIFader* f = _uifader.Get()) f->FadeIn();
    if (engine::GameObject* vis = visGO.Get()) {
        // Fading out leaves this object active, so it is switched off first to make the next line
        // a real activation.
        vis->SetActive(false);
        vis->SetActive(true);
    }
}

void OffscreenIndicator::OnHideIndicator() {
    if (shouldBeShowing()) return;
    _isShowing = false;
    // With a fader the visual must stay active for the fade to be seen; without one it is switched
    // off at once.
    if (Tolvane::UI::UIFader* f = _uifader.Get()) {
        f->FadeOut();
    } else if (engine::GameObject* vis = visGO.Get()) {
        vis->SetActive(false);
    }
}

void OffscreenIndicator::VisitFields(engine::FieldVisitor& v) {
    BaseOffscreenIndicator::VisitFields(v);
    v.Field("_uifader", _uifader);
    v.Field("_distText", _distText);
    v.Field("visGO", visGO);
    v.Field("_showDistance", _showDistance);
    v.Field("_hideDistance", _hideDistance);
    v.Field("_forceRotate", _forceRotate);
    v.Field("_forcedRotation", _forcedRotation);
}

void OffscreenHeightIndicator::SetTarget(engine::Transform* target) {
    // Stored before the null check, so passing null clears the target.
    targetTF = target;
    if (!target) return;
    engine::GameObject* go = target->gameObject();
    const engine::Bounds b =
        _useColliderBounds ? Tolvane::BoundsUtils::GetColliderBounds(go) : Tolvane::BoundsUtils::GetBounds(go, true);
    const float height = b.size().y;
    // Moves the tracked point from the target's pivot to the middle of its bounds. It is measured
    // only here, so bounds that change later do not shift it.
    offset = _followBoundsCenter ? b.center - target->position() : engine::Vector3();
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>();
    // A canvas drawn by its own camera is measured with that camera, since the main one may frame
    // the target differently.
    if (canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera) {
        camera = canvas->worldCamera.Get();
    }
    engine::RectTransform* bar = _mainRectTF.Get();
    if (!camera || !bar || !canvas) return;
    auto* canvasRect = canvas->GetComponent<engine::RectTransform>();
    const float canvasHeight = canvasRect ? canvasRect->rect().height : 0.0f;
    const engine::Vector3 top = camera->WorldToViewportPoint(target->position() + engine::Vector3(0, height, 0));
    const engine::Vector3 foot = camera->WorldToViewportPoint(target->position());
    // Viewport heights run from 0 to 1 and are scaled to canvas units: a foot at 0.4 and a top at
    // 0.6 on a canvas 1000 high give 200. That height becomes the bar's width and is not
    // recomputed as the camera moves.
    const float size = std::fabs((top.y - 0.5f) * canvasHeight - (foot.y - 0.5f) * canvasHeight);
    bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size);
}

void OffscreenHeightIndicator::VisitFields(engine::FieldVisitor& v) {
    OffscreenIndicator::VisitFields(v);
    v.Field("_mainRectTF", _mainRectTF);
    v.Field("_useColliderBounds", _useColliderBounds);
    v.Field("_followBoundsCenter", _followBoundsCenter);
}

// --- the layer ------------------------------------------------------------------------

void OffscreenIndicatorPanel::Awake() {
    // Subscribed in Awake and not in OnEnable, so targets announced while the panel is disabled
    // are still taken in.
    _tokens += OffscreenIndicatorManager::addIndicatorEvent.Subscribe(
        [this](engine::Transform* t, engine::GameObject* g) { Add(t, g); });
    _tokens += OffscreenIndicatorManager::removeIndicatorEvent.Subscribe([this](engine::Transform* t) { Remove(t); });
}

void OffscreenIndicatorPanel::OnEnable() {
    // Stays false when no canvas is found; LateUpdate then does nothing, though Add and Remove
    // still keep the map.
    _ready = false;
    if (!_mainCanvas) _mainCanvas = GetComponentInParent<engine::Canvas>();
    engine::Canvas* canvas = _mainCanvas.Get();
    if (!canvas) {
        engine::Log::Error(
            "[OffscreenIndicatorPanel] : Unable to find any Canvas in our parent hierarchy? Is this added to a non panel?");
        return;
    }
    if (canvas->renderMode == engine::RenderMode::ScreenSpaceCamera && canvas->worldCamera) {
        _renderCamera = canvas->worldCamera;
    }
    _ready = true;
}

bool OffscreenIndicatorPanel::HasIndicator(engine::Transform* target) const {
    return target && _activeIndicators.count(target->GetInstanceID()) > 0;
}

void OffscreenIndicatorPanel::Add(engine::Transform* target, engine::GameObject* indicatorTemplate) {
    // A second add for the same target is ignored, even with another template, so each target has
    // one indicator.
    if (!target || HasIndicator(target)) return;
    // Without a template of its own the target gets the default prefab, and with neither nothing
    // is made.
    const engine::GameObject* t = indicatorTemplate ? indicatorTemplate : _defaultIndicatorPrefab.Get();
    if (!t) return;
    engine::GameObject* made = engine::Instantiate(t, target->position(), engine::Quaternion::identity());
    if (!made) return;
    auto* indicator = made->GetComponent<OffscreenIndicator>();
    if (!indicator) {
        engine::Log::Error(
            "[OffscreenIndicator] : Unable to add indicator to transform {0}, Prefab provided does not have an "
            "'OffscreenIndicator' component",
            target->gameObject()->name);
        // The copy already exists at this point and is in no map, so nothing else here would
        // remove it.
        engine::Destroy(made);
        return;
    }
    engine::Transform* it = made->transform();
    // Parenting has to come before SetTarget, because the height indicator looks for its canvas
    // among its parents. The local resets then clear the world position given at creation.
    it->SetParent(_indicatorParentTF ? _indicatorParentTF.Get() : transform(), false);
    it->SetLocalPosition({});
    it->SetLocalRotation(engine::Quaternion::identity());
    it->SetLocalScale(engine::Vector3::one());
    indicator->Initialize();
    indicator->SetTarget(target);
    _activeIndicators[target->GetInstanceID()] = {target, indicator};
}

void OffscreenIndicatorPanel::Remove(engine::Transform* target) {
    if (!target) return;
    auto it = _activeIndicators.find(target->GetInstanceID());
    if (it == _activeIndicators.end()) return;
    // The indicator may already be gone; the entry is erased either way, so the target can be
    // added again.
    if (OffscreenIndicator* indicator = it->second.second.Get()) engine::Destroy(indicator->gameObject());
    _activeIndicators.erase(it);
}

void OffscreenIndicatorPanel::LateUpdate() {
    if (!_ready) return;
    bool dead = false;
    // Updating may destroy an indicator: walk a copy.
    std::vector<engine::Ref<OffscreenIndicator>> live;
    for (const auto& [id, entry] : _activeIndicators) {
        if (entry.first && entry.second) {
            live.push_back(entry.second);
        } else {
            dead = true;
        }
    }
    for (const engine::Ref<OffscreenIndicator>& i : live) {
        // Looked up again because an earlier update in this loop may have destroyed it.
        if (OffscreenIndicator* indicator = i.Get()) UpdateIndicator(*indicator);
    }
    // The flag was set before the updates ran, so an indicator destroyed by them does not start a
    // sweep until the next pass.
    if (!dead) return;
    for (auto it = _activeIndicators.begin(); it != _activeIndicators.end();) {
        if (it->second.first && it->second.second) {
            ++it;
            continue;
        }
        if (!it->second.first) {
            // A target can vanish without a Remove call, and its indicator would otherwise stay on
            // screen with nothing to follow.
            if (OffscreenIndicator* indicator = it->second.second.Get()) engine::Destroy(indicator->gameObject());
        }
        // Erasing yields the next entry, so the iterator is advanced by hand only for entries that
        // are kept.
        it = _activeIndicators.erase(it);
    }
}

bool OffscreenIndicatorPanel::UpdateIndicator(OffscreenIndicator& indicator) {
    engine::Camera* camera = _renderCamera ? _renderCamera.Get() : engine::Camera::main();
    engine::RectTransform* area = _indicatorParentTF.Get();
    if (!camera || !area) return true;
    const engine::Vector3 screen = camera->WorldToScreenPoint(indicator.targetPosition());
    // The point is brought into the area's own space so that it can be compared with its rect.
    const engine::Vector2 local = engine::UISystem::ScreenToLocal(area, {screen.x, screen.y});
    const engine::Rect r = area->rect();
    const bool inView = local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
    // In an area of -400 to 400 by -300 to 300, a target at (650, 100) is out of view and its
    // indicator sits at (400, 100).
    const engine::Vector2 real(engine::Mathf::Clamp(local.x, r.xMin(), r.xMax()),
                               engine::Mathf::Clamp(local.y, r.yMin(), r.yMax()));
    const engine::Vector3 here = indicator.transform()->localPosition();
    // Without _rotationFromCenter the direction starts at the indicator's present place, which
    // must be read before UpdateTransform moves it.
    const engine::Vector2 centre = _rotationFromCenter ? r.center() : engine::Vector2(here.x, here.y);
    // Uses the unclamped point, so the indicator aims at the target itself and not at the edge.
    // From a centre of (0, 0), (650, 100) gives about (0.99, 0.15).
    const engine::Vector2 direction = (local - centre).normalized();
    indicator.UpdateTransform({real.x, real.y, 0}, {direction.x, direction.y, 0});
    indicator.UpdateEffects(inView, local, real);
    if (real.x < 0) {
        engine::Destroy(indicator.gameObject());
        return false;
    }
    return true;
}

void OffscreenIndicatorPanel::VisitFields(engine::FieldVisitor& v) {
    v.Field("_defaultIndicatorPrefab", _defaultIndicatorPrefab);
    v.Field("_mainCanvas", _mainCanvas);
    v.Field("_indicatorParentTF", _indicatorParentTF);
    v.Field("_rotationFromCenter", _rotationFromCenter);
    v.Field("_renderCamera", _renderCamera);
}

} // namespace Quillrun
