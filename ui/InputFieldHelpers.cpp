/*
 * Extends text fields in three separate ways: a field that puts its caret at the end when focused,
 * a script that reports Return once the required fields are filled, and a scroller that grows a
 * field with its text. In the scroller, a text change leads to ResizeInput, which measures the
 * text and stores `_minHeight` and `_currentHeight`; ScrollForCaret reads both to decide whether
 * and where to scroll, so it depends on a resize having run. Text is measured in pixels at the
 * canvas scale and divided back into canvas units before it is compared with rectangles.
 */
#include "ui/InputFieldHelpers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/CanvasScaler.h"
#include "engine/gui/TextLayout.h"
#include "engine/input/Input.h"

ENGINE_REGISTER_TYPE(Tolvane::UI::DeselectAllInputField, "Tolvane.UI.DeselectAllInputField", engine::InputField)
ENGINE_REGISTER_TYPE(Tolvane::UI::InputFieldReturnTracker, "Tolvane.UI.InputFieldReturnTracker", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::UI::InputFieldScroller, "Tolvane.UI.InputFieldScroller", engine::Script)

namespace Tolvane::UI {

// --- DeselectAllInputField ----------------------------------------------------------

void DeselectAllInputField::CaretToEnd() {
    // The toolkit's field selects nothing when focused, so moving only the moving end
    // would select from the caret to the end; the caret goes to the end alone.
    MoveTextEnd(false);
}

// Only notes the request. The caret moves in the next LateUpdate, after the base class has done
// its own work there.
void DeselectAllInputField::ActivateInputField() {
    _focused = true;
    InputField::ActivateInputField();
}

void DeselectAllInputField::OnDeselect(engine::BaseEventData& e) {
    _deactivated = true;
    DeactivateInputField();
    InputField::OnDeselect(e);
}

// The first click after a deselect moves the caret to the end before the base class handles it.
// Later clicks go straight to the base class.
void DeselectAllInputField::OnPointerClick(engine::PointerEventData& e) {
    if (_deactivated) {
        CaretToEnd();
        _deactivated = false;
    }
    InputField::OnPointerClick(e);
}

void DeselectAllInputField::LateUpdate() {
    InputField::LateUpdate();
    if (_focused) {
        CaretToEnd();
        // Cleared after one use; otherwise the caret would be forced to the end in every frame.
        _focused = false;
    }
}

// --- InputFieldReturnTracker --------------------------------------------------------

void InputFieldReturnTracker::Awake() { _inputField = GetComponent<engine::InputField>(); }

// Fires on release of either Return key, and only if this field has text. Unset entries in the
// list are skipped and do not block, but one listed field that is empty stops the event.
void InputFieldReturnTracker::Update() {
    const engine::InputField* own = _inputField.Get();
    if (!own || own->text().empty()) return;
    if (!engine::Input::GetKeyUp(engine::KeyCode::Return) && !engine::Input::GetKeyUp(engine::KeyCode::KeypadEnter))
        return;
    for (const auto& ref : _checkNonEmptyInputFields) {
        const engine::InputField* f = ref.Get();
        if (f && f->text().empty()) return;
    }
    _onReturnEntered.Invoke();
}

// --- InputFieldScroller -------------------------------------------------------------

namespace {
engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? dynamic_cast<engine::RectTransform*>(c->transform()) : nullptr;
}
// Gives one element per code point, because the caret index is used on the result: "é" takes two
// bytes in UTF-8 but one place here.
std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const engine::text::Utf8Char ch = engine::text::DecodeUtf8(s, i);
        out.push_back(ch.value);
        i += ch.size;
    }
    return out;
}
// Rounds to whole pixels and keeps at least 1: size 14 at scale 1.5 gives 21, and at scale 0.01 it
// gives 1 instead of 0.
int PixelSize(const engine::Text& label, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize) * scale)));
}
} // namespace

void InputFieldScroller::Awake() {
    _inputField = GetComponent<engine::InputField>();
    if (engine::InputField* field = _inputField.Get())
        changed_ = field->onValueChanged.Subscribe([self = engine::Ref<InputFieldScroller>(this)](std::string text) {
            if (InputFieldScroller* s = self.Get()) s->ResizeInput(text);
        });
    _rectTransform = RectOf(this);
    _scrollRectRectTransform = RectOf(_scrollRect.Get());
    if (engine::GameObject* parent = gameObject()->parent()) {
        if (const auto* scaler = parent->GetComponentInParent<engine::CanvasScaler>(true))
            _canvasScaleFactor = scaler->scaleFactor;
        _parentLayoutGroup = parent->GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    }
    _layoutElement = GetComponent<engine::LayoutElement>();
    // A field that scrolls sideways must not wrap. PreferredWidth measures unwrapped lines, and
    // PreferredHeight takes the same Overflow setting as its sign to measure without a wrap width.
    if (const engine::ScrollRect* scroll = _scrollRect.Get(); scroll && scroll->horizontal) {
        if (engine::InputField* field = _inputField.Get(); field && field->textComponent)
            field->textComponent->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    }
}

void InputFieldScroller::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::UpArrow) || engine::Input::GetKeyUp(engine::KeyCode::DownArrow))
        ScrollForCaret();
}

float InputFieldScroller::PreferredHeight(const engine::Text& label, const std::string& text) const {
    const engine::RectTransform* rt = label.rectTransform();
    const float width = rt ? rt->rect().width : 0.0f;
    const float wrapWidth = label.horizontalOverflow == engine::HorizontalWrapMode::Wrap ? width : 0.0f;
    return engine::TextLayout::PreferredHeight(text, label.fontSize, label.lineSpacing, wrapWidth, _canvasScaleFactor) /
           _canvasScaleFactor;
}

// The widest line decides. Lines of 120 and 90 pixels at scale 1.5 give 120 / 1.5 = 80 canvas
// units.
float InputFieldScroller::PreferredWidth(const engine::Text& label, const std::string& text) const {
    const int px = PixelSize(label, _canvasScaleFactor);
    float widest = 0.0f;
    for (const std::string& line : engine::TextLayout::WrapLines(text, px, 0.0f))
        widest = std::max(widest, engine::TextLayout::MeasureWidth(line, px));
    return widest / _canvasScaleFactor;
}

float InputFieldScroller::EmptyRowHeight(const engine::Text& label) const {
    // An empty text still takes one row of the font.
    return engine::TextLayout::LineSkip(PixelSize(label, _canvasScaleFactor)) * label.lineSpacing / _canvasScaleFactor;
}

void InputFieldScroller::ResizeInput() {
    if (const engine::InputField* field = _inputField.Get()) ResizeInput(field->text());
}

void InputFieldScroller::ResizeInput(const std::string& text) {
    engine::InputField* field = _inputField.Get();
    engine::RectTransform* own = _rectTransform.Get();
    const engine::Text* label = field ? field->textComponent.Get() : nullptr;
    if (!field || !own || !label || !label->rectTransform()) return;
    const engine::RectTransform* placeholder = RectOf(field->placeholder.Get());
    // The placeholder's offsets serve as the text's margins; without a placeholder they are zero.
    // The upper offsets are subtracted, so 6 below and -6 above add up to 12.
    const engine::Vector2 insetMin = placeholder ? placeholder->offsetMin() : engine::Vector2();
    const engine::Vector2 insetMax = placeholder ? placeholder->offsetMax() : engine::Vector2();
    const engine::Rect labelRect = label->rectTransform()->rect();
    const engine::RectTransform* view = _scrollRectRectTransform.Get();
    const engine::Vector2 viewSize = view ? view->rect().size() : engine::Vector2();
    // With a layout group on the parent and a layout element here, the size is passed on as a
    // preference; otherwise the rectangle is resized directly.
    const bool bothLayout = _parentLayoutGroup && _layoutElement;
    // The smallest positive float, so in practice any difference in size triggers a resize.
    constexpr float EPSILON = std::numeric_limits<float>::denorm_min();

    if (const engine::ScrollRect* scroll = _scrollRect.Get(); scroll && scroll->horizontal) {
        const float insets = insetMin.x - insetMax.x + static_cast<float>(label->fontSize);
        const float needed = insets + PreferredWidth(*label, text);
        if (std::abs(labelRect.width - needed) > EPSILON) {
            // Short text still fills the visible width.
            const float width = std::max(needed, viewSize.x);
            if (bothLayout)
                _layoutElement->SetPreferredWidth(width);
            else
                own->SetSizeDelta({width, own->sizeDelta().y});
        }
    }

    // The half font size is an integer division: with margins of 12 and font size 15 this is 12 +
    // 7 = 19.
    const float insets = insetMin.y - insetMax.y + static_cast<float>(label->fontSize / 2);
    // With a viewport, its height is the minimum. Without one, rows are counted: insets of 19 and
    // three rows of 20 give 79.
    _minHeight = view ? viewSize.y : insets + EmptyRowHeight(*label) * static_cast<float>(_minRowCount);
    const float needed = insets + (text.empty() ? EmptyRowHeight(*label) : PreferredHeight(*label, text));
    // Stored even when no resize follows, because ScrollForCaret works from it.
    _currentHeight = std::max(needed, _minHeight);
    if (std::abs(labelRect.height - needed) > EPSILON) {
        if (bothLayout)
            _layoutElement->SetPreferredHeight(_currentHeight);
        else
            own->SetSizeDelta({own->sizeDelta().x, _currentHeight});
    }
    if (!text.empty() && text.back() == '\n') ScrollForCaret();
}

void InputFieldScroller::ScrollForCaret() {
    const engine::InputField* field = _inputField.Get();
    // Requiring the minimum to be below the current height also keeps H - m above zero for the
    // divisions below.
    if (!field || !(_minHeight < _currentHeight) || !gameObject()->activeInHierarchy() || field->text().empty()) return;
    const engine::Text* label = field->textComponent.Get();
    if (!label) return;
    const float fs = static_cast<float>(label->fontSize);
    const float H = _currentHeight;
    const float m = _minHeight;
    const std::u32string chars = Decode(field->text());
    const int c = field->caretPosition();
    const std::vector<engine::UICharInfo> generated = label->GetCharacterPositions();
    // Heights are measured from the middle of the content, so H / 2 is its top edge. That is the
    // fallback for a caret at the start or without a generated position.
    float y = H * 0.5f;
    if (c > 0 && c - 1 < static_cast<int>(generated.size())) y = generated[static_cast<std::size_t>(c - 1)].cursorPos.y;
    if (c >= 1 && c <= static_cast<int>(chars.size())) {
        // The position belongs to the character before the caret. After a line break, or at the
        // end of the text, the target is lowered by one and a half font sizes.
        if (chars[static_cast<std::size_t>(c - 1)] == U'\n' || c == static_cast<int>(chars.size())) y -= 1.5f * fs;
    }
    const engine::ScrollRect* scroll = _scrollRect.Get();
    const float top = scroll && scroll->content ? scroll->content->localPosition().y : 0.0f;
    const float half = H * 0.5f;
    float position;
    // With H 400, m 100, font size 20 and top 0, the limit is 30 + 100 = 130. A caret at 50 gives
    // (50 + 200 - 40) / 300 = 0.7, which puts the lower edge of the view at 10, two font sizes
    // below the caret. From 200 up, the second branch puts the upper edge at the caret. In between
    // nothing scrolls.
    if (y <= 1.5f * fs + (half - m - top))
        position = (y + half - 2.0f * fs) / (H - m);
    else if (y >= std::min(half, half - top))
        position = 1.0f - (half - y) / (H - m);
    else
        return;
    ++caretScrolls_;
    StartRoutine(ScrollVertically(position));
}

engine::Routine InputFieldScroller::ScrollVertically(float normalizedPosition) {
    engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) co_return;
    scroll->StopMovement();
    // Switched off so that the component does not work against the position set below; it comes
    // back half a second later.
    scroll->SetEnabled(false);
    co_await engine::WaitForEndOfFrame();
    // Looked up again after each wait, since the scroll rect may be gone by then.
    if ((scroll = _scrollRect.Get())) scroll->SetVerticalNormalizedPosition(normalizedPosition);
    co_await engine::WaitForSeconds(0.5f);
    if ((scroll = _scrollRect.Get())) scroll->SetEnabled(true);
}

} // namespace Tolvane::UI
