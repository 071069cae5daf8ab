#pragma once
// What automatic layout asks of an element: minimum, preferred and flexible sizes
// per axis (a negative value: no say), and what it asks of a controller: to size and
// place its children (groups) or itself (fitters). LayoutElement lets a scene set
// the sizes of any element; LayoutUtility combines every element on an object.
#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

class RectTransform;

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return 0.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    // Among several elements on one object, the highest priority with a say wins.
    virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that sizes its own rect; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

class LayoutElement : public Script, public ILayoutElement {
public:
    // Left out of its parent group's layout.
    bool ignoreLayout = false;
    float minWidthValue = -1.0f;
    float minHeightValue = -1.0f;
    float preferredWidthValue = -1.0f;
    float preferredHeightValue = -1.0f;
    float flexibleWidthValue = -1.0f;
    float flexibleHeightValue = -1.0f;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }

    void SetPreferredWidth(float v);
    void SetPreferredHeight(float v);
    void SetMinWidth(float v);
    void SetMinHeight(float v);
    void SetFlexibleWidth(float v);
    void SetFlexibleHeight(float v);
    void SetIgnoreLayout(bool v);
    // Asks the layout this element is in to be rebuilt (after changing fields directly).
    void SetDirty();

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    void VisitFields(FieldVisitor& v) {
        v.Field("ignoreLayout", ignoreLayout);
        v.Field("minWidth", minWidthValue);
        v.Field("minHeight", minHeightValue);
        v.Field("preferredWidth", preferredWidthValue);
        v.Field("preferredHeight", preferredHeightValue);
        v.Field("flexibleWidth", flexibleWidthValue);
        v.Field("flexibleHeight", flexibleHeightValue);
        v.Field("layoutPriority", priority);
    }
};

class LayoutUtility {
public:
    // axis 0 horizontal, 1 vertical. Sizes combine every enabled layout element on
    // the object; min defaults to 0, preferred is at least min, flexible defaults to 0.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static bool IgnoresLayout(const RectTransform* rect);
};

} // namespace engine
