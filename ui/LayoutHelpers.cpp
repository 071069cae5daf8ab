/*
 * Sets up small pieces of UI from Awake or OnEnable, each component working alone. The panel,
 * version and anchor components act once on creation, while the width follower also listens for
 * size changes as long as it is enabled.
 */
#include "ui/LayoutHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/ScrollRect.h"
#include "engine/gui/Text.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/Screen.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::PanelInstantiatorOnPlatforms, "Tolvane.UI.PanelInstantiatorOnPlatforms",
                     engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::FollowScrollRectWidth, "Tolvane.UI.FollowScrollRectWidth", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::VersionText, "Tolvane.UI.VersionText", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::ScreenAnchor, "Tolvane.ScreenAnchor", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::ScreenModeSwitcher, "Tolvane.ScreenModeSwitcher", engine::Script)

namespace Tolvane::UI {

void PanelInstantiatorOnPlatforms::Awake() {
    // Every platform of this build takes the handheld template; the others are kept
    // for the scenes that name them.
    const engine::GameObject* templateGo = _panelIOSPrefab.Get();
    if (!templateGo) {
        engine::Log::Error("PanelInstantiatorOnPlatforms:Awake - {0} has no panel template", gameObject()->name);
        return;
    }
    engine::Transform* parent = transform();
    // With the flag set the copy becomes a sibling of this object, otherwise its child. This
    // object itself is left in place either way.
    if (_replaceCurrentGameObject) parent = parent->parent();
    engine::GameObject* made = engine::Instantiate(templateGo, parent, false);
    instance_ = made;
    if (!_objectName.empty()) made->name = _objectName;
    made->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Only a copy with a Canvas on its root is stretched: anchors at the parent's corners with
    // zero offsets make it fill the parent.
    if (_followCanvasSize && made->GetComponent<engine::Canvas>()) {
        if (auto* rt = dynamic_cast<engine::RectTransform*>(made->transform())) {
            rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rt->SetOffsetMin({0.0f, 0.0f});
            rt->SetOffsetMax({0.0f, 0.0f});
        }
    }
}

void FollowScrollRectWidth::OnEnable() {
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (engine::RectTransform* own = _rectTransform.Get())
        sizeToken_ = own->dimensionsChanged.Subscribe([self = engine::Ref<FollowScrollRectWidth>(this)] {
            if (FollowScrollRectWidth* f = self.Get()) f->Follow();
        });
    // Called directly as well, since a size change made while the component was disabled was not
    // heard.
    Follow();
}

void FollowScrollRectWidth::Follow() {
    if (!_rectTransform) _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    // The nearest ScrollRect above is looked up only when none is set, then kept for later calls.
    if (!_scrollRectRectTransform) {
        if (auto* scroll = GetComponentInParent<engine::ScrollRect>())
            _scrollRectRectTransform = dynamic_cast<engine::RectTransform*>(scroll->transform());
    }
    engine::RectTransform* own = _rectTransform.Get();
    const engine::RectTransform* view = _scrollRectRectTransform.Get();
    if (!own || !view) return;
    own->SetSizeDelta({view->rect().width, own->sizeDelta().y});
}

void VersionText::Awake() {
    if (auto* label = GetComponent<engine::Text>()) label->text = engine::AppInfo::version();
}

} // namespace Tolvane::UI

namespace Tolvane {

// Runs once, so a later change of screen size does not move the object. The height test guards the
// division below.
void ScreenAnchor::Awake() {
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    if (height <= 0.0f) return;
    engine::Vector3 p = transform()->localPosition();
    const float sign = p.x < 0.0f ? -1.0f : 1.0f;
    // The sign keeps the object on the side where it was placed, with 0 counting as right. At 1920
    // by 1080 and _top 360 the distance is 640, so x becomes 640 or -640. The offset is added
    // after the sign and shifts both sides the same way: 10 gives 650 or -630.
    p.x = _offset + _top * width / height * sign;
    transform()->SetLocalPosition(p);
}

} // namespace Tolvane
