#pragma once
// Components that make the toolkit's text input field behave as the game's dialogs
// and forms want. DeselectAllInputField puts the caret at the end of the text, with
// nothing selected, when code focuses it or a click brings it back after it lost
// focus. InputFieldReturnTracker turns a release of Return (or keypad Enter) into a
// scene-bound event once the listed fields hold text. InputFieldScroller grows a
// multi-line field with its text and keeps the caret in view inside a scroll view.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/CallList.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Layout.h"
#include "engine/gui/ScrollRect.h"

namespace Tolvane::UI {

class DeselectAllInputField : public engine::InputField {
public:
    void ActivateInputField() override;
    void OnDeselect(engine::BaseEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void LateUpdate() override;

    bool focusedFlag() const { return _focused; }
    bool deactivatedFlag() const { return _deactivated; }

private:
    void CaretToEnd();

    bool _focused = false;
    bool _deactivated = false;
};

class InputFieldReturnTracker : public engine::Script {
public:
    void Awake() override;
    void Update() override;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_checkNonEmptyInputFields", _checkNonEmptyInputFields);
        v.Field("_onReturnEntered", _onReturnEntered);
    }

    std::vector<engine::Ref<engine::InputField>> _checkNonEmptyInputFields;
    engine::CallList _onReturnEntered;

private:
    engine::Ref<engine::InputField> _inputField;
};

class InputFieldScroller : public engine::Script {
public:
    void Awake() override;
    void Start() override { ResizeInput(); }
    void Update() override;

    // Resizes for the field's present text, or for the given text.
    void ResizeInput();
    void ResizeInput(const std::string& text);

    float minHeight() const { return _minHeight; }
    float currentHeight() const { return _currentHeight; }
    // Times the caret was scrolled into view (each starts the vertical scroll routine).
    int caretScrolls() const { return caretScrolls_; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_minRowCount", _minRowCount);
        v.Field("_scrollRect", _scrollRect);
    }

    int _minRowCount = 1;
    engine::Ref<engine::ScrollRect> _scrollRect;

private:
    void ScrollForCaret();
    engine::Routine ScrollVertically(float normalizedPosition);
    // Height of the text in the field's units, measured at the canvas's scale.
    float PreferredHeight(const engine::Text& label, const std::string& text) const;
    float PreferredWidth(const engine::Text& label, const std::string& text) const;
    float EmptyRowHeight(const engine::Text& label) const;

    engine::Ref<engine::InputField> _inputField;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _scrollRectRectTransform;
    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::HorizontalOrVerticalLayoutGroup> _parentLayoutGroup;
    float _canvasScaleFactor = 1.0f;
    float _minHeight = 0.0f;
    float _currentHeight = 0.0f;
    int caretScrolls_ = 0;
    engine::EventToken changed_;
};

} // namespace Tolvane::UI
