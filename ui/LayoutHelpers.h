#pragma once
// Small scene components that place or size UI when their scene starts:
// PanelInstantiatorOnPlatforms creates a panel from a template, FollowScrollRectWidth
// keeps a list row as wide as its scroll view, ScreenAnchor moves an object sideways
// with the screen's aspect ratio, VersionText shows the app's version, and
// ScreenModeSwitcher is an empty persistent singleton.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/gui/RectTransform.h"
#include "foundation/singletons/Singleton.h"

namespace Tolvane::UI {

class PanelInstantiatorOnPlatforms : public engine::Script {
public:
    void Awake() override;

    // The copy made on creation (null before, or without a template).
    engine::GameObject* instance() const { return instance_.Get(); }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_panelStandaloneMacPrefab", _panelStandaloneMacPrefab);
        v.Field("_panelStandaloneWindowsPrefab", _panelStandaloneWindowsPrefab);
        v.Field("_panelIOSPrefab", _panelIOSPrefab);
        v.Field("_panelAndroidPrefab", _panelAndroidPrefab);
        v.Field("_followCanvasSize", _followCanvasSize);
        v.Field("_replaceCurrentGameObject", _replaceCurrentGameObject);
        v.Field("_objectName", _objectName);
    }

    engine::Ref<engine::GameObject> _panelStandaloneMacPrefab;
    engine::Ref<engine::GameObject> _panelStandaloneWindowsPrefab;
    engine::Ref<engine::GameObject> _panelIOSPrefab;
    engine::Ref<engine::GameObject> _panelAndroidPrefab;
    bool _followCanvasSize = true;
    bool _replaceCurrentGameObject = true;
    std::string _objectName;

private:
    engine::Ref<engine::GameObject> instance_;
};

class FollowScrollRectWidth : public engine::Script {
public:
    void OnEnable() override;
    void OnDisable() override { sizeToken_ = {}; }
    // Takes the scroll view's width, keeping the own height.
    void Follow();

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_rectTransform", _rectTransform);
        v.Field("_scrollRectRectTransform", _scrollRectRectTransform);
    }

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _scrollRectRectTransform;

private:
    engine::EventToken sizeToken_;
};

class VersionText : public engine::Script {
public:
    void Awake() override;
};

} // namespace Tolvane::UI

namespace Tolvane {

class ScreenAnchor : public engine::Script {
public:
    void Awake() override;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_top", _top);
        v.Field("_offset", _offset);
    }

    float _top = 360.0f;
    float _offset = 0.0f;
};

class ScreenModeSwitcher : public PersistentSingleton<ScreenModeSwitcher> {};

} // namespace Tolvane
