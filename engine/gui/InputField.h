#pragma once
// InputField: a text field edited by typing, editing keys and paste while focused.
// Every way text gets in (typing, paste, setting it from code) goes through the
// character limit and the character validation one character at a time, so a
// refused character never lands. The field shows its text (masked for passwords)
// in its text component and its placeholder while empty, and keeps a caret and a
// selection (code-point indices).
#include <string>

#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/gui/Selectable.h"
#include "engine/gui/Text.h"

namespace engine {

class InputField;

// Draws a focused field's selection and blinking caret over its text (made by the field).
class InputFieldCaret : public Graphic {
public:
    Ref<InputField> field;
    void OnPopulateMesh(UIMesh& mesh) const override;
    // Follows the field's caret, selection and blink: drawn afresh every frame.
    void HashDrawState(DrawStateHash& hash) const override;
};

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };
    enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    // Which on-screen keyboard a touch device opens (kept for the platform).
    enum class TouchScreenKeyboardType {
        Default = 0,
        ASCIICapable = 1,
        NumbersAndPunctuation = 2,
        URL = 3,
        NumberPad = 4,
        PhonePad = 5,
        NamePhonePad = 6,
        EmailAddress = 7,
        Social = 8,
        Search = 9
    };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    char32_t asteriskChar = U'*';
    Color caretColor{0.2f, 0.2f, 0.2f, 1.0f};
    float caretWidth = 1.0f;
    // Blinks per second (0: always shown).
    float caretBlinkRate = 0.85f;
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};

    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;
    Event<std::string> onSubmit;
    CallList onValueChangedCalls;
    CallList onEndEditCalls;

    const std::string& text() const { return text_; }
    // Replaces the text through the limit and the validation; notifies when it changed.
    void SetText(std::string_view value) { SetTextInternal(value, true); }
    void SetTextWithoutNotify(std::string_view value) { SetTextInternal(value, false); }

    int characterLimit() const { return characterLimit_; }
    // 0: no limit. A lower limit cuts the present text.
    void SetCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    // Sets the validation, input type, keyboard and line type that go with the content.
    void SetContentType(ContentType type);
    CharacterValidation characterValidation() const { return characterValidation_; }
    void SetCharacterValidation(CharacterValidation v);
    InputType inputType() const { return inputType_; }
    void SetInputType(InputType t);
    TouchScreenKeyboardType keyboardType() const { return keyboardType_; }
    void SetKeyboardType(TouchScreenKeyboardType t);
    LineType lineType() const { return lineType_; }
    void SetLineType(LineType t);
    bool multiLine() const { return lineType_ != LineType::SingleLine; }

    bool isFocused() const { return focused_; }
    // Virtual so that a field type can adjust its selection when code focuses it.
    virtual void ActivateInputField();
    void DeactivateInputField();

    int caretPosition() const { return focus_; }
    void SetCaretPosition(int pos);
    int selectionAnchorPosition() const { return anchor_; }
    int selectionFocusPosition() const { return focus_; }
    void SetSelection(int anchor, int focus);
    std::string SelectedText() const;
    void SelectAll();
    void MoveTextEnd(bool shift);
    void MoveTextStart(bool shift);

    // What typing does with text: each character is validated and limited in turn.
    void Append(std::string_view input);
    // Pastes the clipboard's text as if typed.
    void Paste();
    void ProcessEditKey(UIEditKey key, bool shift);
    // The character that may be inserted at pos of the present text (0: refused).
    char32_t Validate(const std::u32string& text, int pos, char32_t ch) const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    void VisitFields(FieldVisitor& v);

private:
    void SetTextInternal(std::string_view value, bool notify);
    void EnsureCaret();
    Ref<InputFieldCaret> caret_;
    void Insert(char32_t ch);
    void DeleteSelection();
    void Changed(bool notify);
    void UpdateLabel();
    std::u32string Chars() const;
    void SetChars(const std::u32string& s);
    void ClampPositions();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    CharacterValidation characterValidation_ = CharacterValidation::None;
    InputType inputType_ = InputType::Standard;
    TouchScreenKeyboardType keyboardType_ = TouchScreenKeyboardType::Default;
    LineType lineType_ = LineType::SingleLine;
    bool focused_ = false;
    int anchor_ = 0;
    int focus_ = 0;
    std::string originalText_;
};

} // namespace engine
