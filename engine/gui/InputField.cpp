/*
 * Edits a line or block of text and draws its caret and selection. The text is stored as UTF-8,
 * but positions, limits and edits count decoded characters, so editing code decodes, changes and
 * encodes again. Typed, pasted and assigned characters pass one by one through Insert and
 * Validate, and Changed then refreshes the label and raises the change events. Focus frames an
 * edit: activation remembers the text, OnUpdateSelected feeds in input while focused, and
 * deactivation raises the end events. The caret is a separate graphic under the text component
 * that reads the field's selection whenever it builds its mesh.
 */
#include "engine/gui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/UISystem.h"
#include "engine/platform/Clipboard.h"

ENGINE_REGISTER_TYPE(engine::InputField, "engine.InputField", engine::Selectable)
ENGINE_REGISTER_TYPE(engine::InputFieldCaret, "engine.InputFieldCaret", engine::Graphic)

namespace engine {

namespace {

std::u32string Decode(std::string_view s) {
    std::u32string out;
    // The step is the size the decoder reports, so the loop relies on that size being at least 1.
    for (std::size_t i = 0; i < s.size();) {
        const text::Utf8Char c = text::DecodeUtf8(s, i);
        out.push_back(c.value);
        i += c.size;
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) text::AppendUtf8(out, c);
    return out;
}

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// A coarse test: from 0xC0 up to 0x2000 everything counts as a letter apart from the
// multiplication and division signs, 0xD7 and 0xF7.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000); }
// Upper and Lower change ASCII letters only, so an accented letter keeps the case it was typed in.
char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - 32 : c; }
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

} // namespace

void InputField::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("textComponent", textComponent);
    v.Field("placeholder", placeholder);
    // The visitor works on a copy so that a changed value goes through SetContentType. This comes
    // before the settings below because the preset overwrites them; visited afterwards, their own
    // values win.
    ContentType ct = contentType_;
    v.Field("contentType", ct);
    if (ct != contentType_) SetContentType(ct);
    // These are written directly, as their setters would turn the content type to Custom.
    v.Field("characterValidation", characterValidation_);
    v.Field("inputType", inputType_);
    v.Field("keyboardType", keyboardType_);
    v.Field("lineType", lineType_);
    v.Field("characterLimit", characterLimit_);
    // The text comes after the validation, line type and limit, which are the rules Insert and
    // Validate apply to it.
    std::string t = text_;
    v.Field("text", t);
    if (t != text_) SetTextWithoutNotify(t);
    v.Field("onValueChanged", onValueChangedCalls);
    v.Field("onEndEdit", onEndEditCalls);
    UpdateLabel();
}

std::u32string InputField::Chars() const { return Decode(text_); }
void InputField::SetChars(const std::u32string& s) { text_ = Encode(s); }

// The end position n is allowed, as it stands for the caret after the last character. In a text of
// 3 characters a position of 7 becomes 3.
void InputField::ClampPositions() {
    const int n = static_cast<int>(Chars().size());
    anchor_ = std::clamp(anchor_, 0, n);
    focus_ = std::clamp(focus_, 0, n);
}

// Gives the character to insert, possibly in another case, or 0 to refuse it. Here s is the text
// before the insertion and pos the index the character would take.
char32_t InputField::Validate(const std::u32string& s, int pos, char32_t ch) const {
    if (ch == 0) return 0;
    if (!multiLine() && (ch == U'\n' || ch == U'\r')) return 0;
    // Carriage returns are dropped even in multi-line fields, so a pasted CR LF pair leaves one
    // line feed.
    if (ch == U'\r') return 0;
    const auto has = [&](char32_t c) { return s.find(c) != std::u32string::npos; };
    switch (characterValidation_) {
    case CharacterValidation::None: return ch;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
        // Nothing may go in front of a leading minus, so typing 5 at the start of "-3" is refused.
        // The minus itself is accepted only at the start, and once.
        if (IsAsciiDigit(ch)) return pos == 0 && !s.empty() && s[0] == U'-' ? 0 : ch;
        if (ch == U'-') return pos == 0 && !has(U'-') ? ch : 0;
        if (characterValidation_ == CharacterValidation::Decimal && (ch == U'.' || ch == U',')) {
            // Point and comma both count as the decimal separator and just one is allowed: after
            // "1,5" a point is refused.
            return has(U'.') || has(U',') || (pos == 0 && !s.empty() && s[0] == U'-') ? 0 : ch;
        }
        return 0;
    }
    case CharacterValidation::Alphanumeric: return IsAsciiLetter(ch) || IsAsciiDigit(ch) ? ch : 0;
    case CharacterValidation::Name: {
        // The start of the text counts as following a space, so the first letter is raised too.
        // Typing "mary o'neil" gives "Mary O'Neil": letters after a space or an apostrophe go up,
        // the others go down.
        const char32_t prev = pos > 0 ? s[static_cast<std::size_t>(pos - 1)] : U' ';
        if (IsLetter(ch)) return prev == U' ' || prev == U'\'' ? Upper(ch) : Lower(ch);
        if (ch == U' ') return pos > 0 && prev != U' ' ? ch : 0;
        // One apostrophe is allowed in the whole text, and not at the start or straight after a
        // space.
        if (ch == U'\'') return pos > 0 && prev != U' ' && prev != U'\'' && !has(U'\'') ? ch : 0;
        return 0;
    }
    case CharacterValidation::EmailAddress: {
        if (IsAsciiLetter(ch) || IsAsciiDigit(ch)) return ch;
        if (ch == U'@') return has(U'@') ? 0 : ch;
        static const std::u32string SYMBOLS = U"!#$%&'*+-/=?^_`{|}~";
        if (SYMBOLS.find(ch) != std::u32string::npos) return ch;
        if (ch == U'.') {
            // A point may not come first or touch another point. In "a.b" one is refused at index
            // 1, where the next character is a point, and at index 2, where the previous one is.
            const char32_t prev = pos > 0 ? s[static_cast<std::size_t>(pos - 1)] : 0;
            const char32_t next = static_cast<std::size_t>(pos) < s.size() ? s[static_cast<std::size_t>(pos)] : 0;
            return pos > 0 && prev != U'.' && next != U'.' ? ch : 0;
        }
        return 0;
    }
    }
    return ch;
}

// Leaves the caret where the selection began. Both positions must lie within the text, so callers
// clamp first, and reporting the change is left to them.
void InputField::DeleteSelection() {
    if (anchor_ == focus_) return;
    std::u32string s = Chars();
    const int a = std::min(anchor_, focus_), b = std::max(anchor_, focus_);
    s.erase(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a));
    SetChars(s);
    anchor_ = focus_ = a;
}

// Expects any selection to be gone already and focus_ to be within the text. Refused characters
// leave text and caret untouched; accepted ones move the caret past themselves, so repeated calls
// insert in reading order.
void InputField::Insert(char32_t ch) {
    std::u32string s = Chars();
    // The limit counts characters, not bytes, and 0 means no limit.
    if (characterLimit_ > 0 && static_cast<int>(s.size()) >= characterLimit_) return;
    const char32_t ok = Validate(s, focus_, ch);
    if (ok == 0) return;
    s.insert(s.begin() + focus_, ok);
    SetChars(s);
    anchor_ = ++focus_;
}

void InputField::Append(std::string_view input) {
    const std::string before = text_;
    ClampPositions();
    const std::u32string chars = Decode(input);
    // The selection goes before the new characters are checked, so it makes room under the limit,
    // and it stays deleted even if all of them are refused.
    if (!chars.empty()) DeleteSelection();
    for (char32_t c : chars) Insert(c);
    // The whole input is reported as one change, and not at all when the text ends up the same.
    if (text_ != before) Changed(true);
}

void InputField::Paste() { Append(Clipboard::GetText()); }

// Rebuilds the text from nothing, so the rules see each character in its final place. With Integer
// validation and a limit of 3, "12a4" becomes "124". The value must not view text_ itself, which
// is cleared before the value is decoded.
void InputField::SetTextInternal(std::string_view value, bool notify) {
    const std::string before = text_;
    text_.clear();
    anchor_ = focus_ = 0;
    for (char32_t c : Decode(value)) Insert(c);
    if (!focused_) anchor_ = focus_ = static_cast<int>(Chars().size());
    if (text_ != before) {
        Changed(notify);
    } else {
        // The label is refreshed even when the text is the same, as it may still be showing
        // something else.
        UpdateLabel();
    }
}

void InputField::SetCharacterLimit(int limit) {
    // Negative limits become 0, which lifts the limit.
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0) {
        std::u32string s = Chars();
        if (static_cast<int>(s.size()) > characterLimit_) {
            // Text over a new limit loses its end, and positions past the cut are pulled back
            // before the handlers run.
            s.resize(static_cast<std::size_t>(characterLimit_));
            SetChars(s);
            ClampPositions();
            Changed(true);
        }
    }
}

// Applies a preset by writing the fields directly, because the separate setters would mark the
// type as Custom. Text already in the field isn't checked again under the new rules.
void InputField::SetContentType(ContentType type) {
    contentType_ = type;
    switch (type) {
    // Standard and Autocorrected leave the line type alone, so they can be used with multi-line
    // fields; the other presets, apart from Custom, force a single line.
    case ContentType::Standard:
        inputType_ = InputType::Standard;
        keyboardType_ = TouchScreenKeyboardType::Default;
        characterValidation_ = CharacterValidation::None;
        break;
    case ContentType::Autocorrected:
        inputType_ = InputType::AutoCorrect;
        keyboardType_ = TouchScreenKeyboardType::Default;
        characterValidation_ = CharacterValidation::None;
        break;
    case ContentType::IntegerNumber:
        lineType_ = LineType::SingleLine;
        inputType_ = InputType::Standard;
        keyboardType_ = TouchScreenKeyboardType::NumberPad;
        characterValidation_ = CharacterValidation::Integer;
        break;
    case ContentType::DecimalNumber:
        lineType_ = LineType::SingleLine;
        inputType_ = InputType::Standard;
        keyboardType_ = TouchScreenKeyboardType::NumbersAndPunctuation;
        characterValidation_ = CharacterValidation::Decimal;
        break;
    case ContentType::Alphanumeric:
        lineType_ = LineType::SingleLine;
        inputType_ = InputType::Standard;
        keyboardType_ = TouchScreenKeyboardType::ASCIICapable;
        characterValidation_ = CharacterValidation::Alphanumeric;
        break;
    case ContentType::Name:
        lineType_ = LineType::SingleLine;
        inputType_ = InputType::Standard;
        keyboardType_ = TouchScreenKeyboardType::NamePhonePad;
        characterValidation_ = CharacterValidation::Name;
        break;
    case ContentType::EmailAddress:
        lineType_ = LineType::SingleLine;
        inputType_ = InputType::Standard;
        keyboardType_ = TouchScreenKeyboardType::EmailAddress;
        characterValidation_ = CharacterValidation::EmailAddress;
        break;
    case ContentType::Password:
        lineType_ = LineType::SingleLine;
        inputType_ = InputType::Password;
        keyboardType_ = TouchScreenKeyboardType::Default;
        characterValidation_ = CharacterValidation::None;
        break;
    case ContentType::Pin:
        lineType_ = LineType::SingleLine;
        inputType_ = InputType::Password;
        keyboardType_ = TouchScreenKeyboardType::NumberPad;
        characterValidation_ = CharacterValidation::Integer;
        break;
    // Custom keeps whatever settings are in force.
    case ContentType::Custom: break;
    }
    // A switch to or from a password type changes what the label shows.
    UpdateLabel();
}

// Changing a single setting by hand means the preset no longer describes the field, so the type
// becomes Custom.
void InputField::SetCharacterValidation(CharacterValidation v) {
    characterValidation_ = v;
    contentType_ = ContentType::Custom;
}
void InputField::SetInputType(InputType t) {
    inputType_ = t;
    contentType_ = ContentType::Custom;
    UpdateLabel();
}
void InputField::SetKeyboardType(TouchScreenKeyboardType t) {
    keyboardType_ = t;
    contentType_ = ContentType::Custom;
}
void InputField::SetLineType(LineType t) {
    lineType_ = t;
    // The two types that don't fix a line type stay as they are.
    if (contentType_ != ContentType::Standard && contentType_ != ContentType::Autocorrected) {
        contentType_ = ContentType::Custom;
    }
}

void InputField::Changed(bool notify) {
    // The label comes first, so handlers already find the new text on screen. It is refreshed even
    // when the change isn't announced.
    UpdateLabel();
    if (!notify) return;
    onValueChangedCalls.Invoke(CallArg{text_});
    onValueChanged.Raise(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) {
        if (inputType_ == InputType::Password) {
            std::string masked;
            // One mask character stands for each character, not each byte, so caret and selection
            // indices fit the masked label too.
            const std::size_t n = Chars().size();
            for (std::size_t i = 0; i < n; ++i) text::AppendUtf8(masked, asteriskChar);
            t->text = masked;
        } else {
            t->text = text_;
        }
        // What is typed shows as typed, never as markup.
        t->supportRichText = false;
    }
    // The placeholder depends on the text alone: it stays visible in a focused field until
    // something is entered.
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::SetCaretPosition(int pos) { SetSelection(pos, pos); }

void InputField::SetSelection(int anchor, int focus) {
    // Both ends are set before clamping, so out-of-range values are accepted. The anchor may lie
    // after the focus, as in a selection made leftwards.
    anchor_ = anchor;
    focus_ = focus;
    ClampPositions();
}

std::string InputField::SelectedText() const {
    const std::u32string s = Chars();
    // The positions may be out of date and this method can't correct them, so it clamps copies.
    // Without a selection the result is empty.
    const int a = std::clamp(std::min(anchor_, focus_), 0, static_cast<int>(s.size()));
    const int b = std::clamp(std::max(anchor_, focus_), 0, static_cast<int>(s.size()));
    return Encode(s.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)));
}

void InputField::SelectAll() { SetSelection(0, static_cast<int>(Chars().size())); }

void InputField::MoveTextEnd(bool shift) {
    // With shift the anchor stays put, so the selection grows to the end; without it the selection
    // collapses.
    focus_ = static_cast<int>(Chars().size());
    if (!shift) anchor_ = focus_;
}

void InputField::MoveTextStart(bool shift) {
    focus_ = 0;
    if (!shift) anchor_ = focus_;
}

// Keys that edit or move end at the comparison below, which reports a change only if the text
// differs. Paste and a newline return early because Append has already reported theirs.
void InputField::ProcessEditKey(UIEditKey key, bool shift) {
    ClampPositions();
    const int n = static_cast<int>(Chars().size());
    const std::string before = text_;
    switch (key) {
    case UIEditKey::Backspace:
        if (anchor_ != focus_) {
            DeleteSelection();
        } else if (focus_ > 0) {
            std::u32string s = Chars();
            s.erase(static_cast<std::size_t>(focus_ - 1), 1);
            SetChars(s);
            anchor_ = --focus_;
        }
        break;
    case UIEditKey::Delete:
        if (anchor_ != focus_) {
            DeleteSelection();
        } else if (focus_ < n) {
            std::u32string s = Chars();
            s.erase(static_cast<std::size_t>(focus_), 1);
            SetChars(s);
        }
        break;
    case UIEditKey::Left:
        // Without shift, an arrow key on a selection just collapses it to that side: with 2 to 5
        // selected, Left puts the caret at 2 and Right at 5.
        if (!shift && anchor_ != focus_) {
            anchor_ = focus_ = std::min(anchor_, focus_);
        } else {
            focus_ = std::max(0, focus_ - 1);
            if (!shift) anchor_ = focus_;
        }
        break;
    case UIEditKey::Right:
        if (!shift && anchor_ != focus_) {
            anchor_ = focus_ = std::max(anchor_, focus_);
        } else {
            focus_ = std::min(n, focus_ + 1);
            if (!shift) anchor_ = focus_;
        }
        break;
    case UIEditKey::Home: MoveTextStart(shift); break;
    case UIEditKey::End: MoveTextEnd(shift); break;
    case UIEditKey::SelectAll: SelectAll(); break;
    case UIEditKey::Copy:
        // Password text never reaches the clipboard from here, while Cut still deletes the
        // selection.
        if (inputType_ != InputType::Password) Clipboard::SetText(SelectedText());
        break;
    case UIEditKey::Cut:
        if (inputType_ != InputType::Password) Clipboard::SetText(SelectedText());
        DeleteSelection();
        break;
    case UIEditKey::Paste: Paste(); return;
    case UIEditKey::Return:
        // Only this line type takes Return as text; in the others it submits and ends the edit.
        if (lineType_ == LineType::MultiLineNewline) {
            Append("\n");
            return;
        }
        // Submit is raised before the end of the edit, so its handlers run while the field still
        // has focus.
        onSubmit.Raise(text_);
        DeactivateInputField();
        return;
    case UIEditKey::Escape:
        // Leaving with Escape puts back the text the edit began with.
        if (text_ != originalText_) SetText(originalText_);
        // The end events come after the text is put back, so their handlers receive the restored
        // text.
        DeactivateInputField();
        return;
    }
    if (text_ != before) Changed(true);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // Press, click and select can all lead here for the same edit. Only the first call stores the
    // text, otherwise Escape would bring back a half-finished edit.
    if (!focused_) originalText_ = text_;
    focused_ = true;
    EnsureCaret();
    ClampPositions();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // The flag is cleared before the events, so a handler that deactivates the field again returns
    // at once and the end is reported once per edit.
    focused_ = false;
    anchor_ = focus_;
    onEndEditCalls.Invoke(CallArg{text_});
    onEndEdit.Raise(text_);
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    ActivateInputField();
    // Put the caret at the character boundary nearest the press.
    Text* t = textComponent.Get();
    if (!t || !t->rectTransform()) return;
    const Vector2 local = UISystem::ScreenToLocal(t->rectTransform(), e.position);
    const std::vector<UICharInfo> chars = t->GetCharacterPositions();
    const std::vector<UILineInfo> lines = t->GetLines();
    if (chars.empty()) return;
    int best = static_cast<int>(chars.size()) - 1;
    float bestD = 1e30f;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const float lineH = lines.empty() ? static_cast<float>(t->fontSize) : lines.front().height;
        // A character's position has the top of its line as y, so half a line height below it is
        // the middle of the line.
        const float dy = std::abs(local.y - (chars[i].cursorPos.y - lineH * 0.5f));
        const float dx = std::abs(local.x - chars[i].cursorPos.x);
        // The heavy weight on height picks the line first, and the horizontal distance then
        // decides within it. With line tops at 0 and -20 and a height of 20, a press at y = -14 is
        // 4 from the first middle and 16 from the second, so the first line wins unless the
        // horizontal gap is in the thousands.
        const float d = dy * 1000.0f + dx;
        if (d < bestD) {
            bestD = d;
            best = static_cast<int>(i);
        }
    }
    SetCaretPosition(best);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    // The edit ends, with its events, before the base class handles losing the selection.
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnSubmit(BaseEventData&) {
    // Submit on a selected but idle field starts the edit; while focused, the Return key is
    // handled by ProcessEditKey.
    if (!focused_) ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& e) {
    if (!focused_ || !e.eventSystem) return;
    UIInput& in = e.eventSystem->input;
    // Typed text is applied before the edit keys of the same update, whatever order they were
    // pressed in: "ab" with a Backspace leaves "a".
    if (!in.textInput.empty()) Append(in.textInput);
    for (const UIEditKeyPress& k : in.editKeys) {
        ProcessEditKey(k.key, k.shift);
        // Return or Escape can end the edit, and the keys after it are then dropped.
        if (!focused_) break;
    }
    e.Use();
}

void InputField::EnsureCaret() {
    Text* t = textComponent.Get();
    // Called both on enable and on activation, so a text component assigned later still gets its
    // caret. An existing caret is kept.
    if (caret_ || !t || !t->rectTransform()) return;
    GameObject* g = GameObject::Create("Caret");
    g->transform()->SetParent(t->transform(), false);
    auto* rt = g->AddComponent<RectTransform>();
    // The caret stretches over the whole text rect and takes the same pivot, so both have the same
    // local coordinates and the positions from the text can be used unconverted.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetPivot(t->rectTransform()->pivot());
    rt->SetAnchoredPosition({0, 0});
    auto* caret = g->AddComponent<InputFieldCaret>();
    caret->field = this;
    // The caret covers the whole text, so it would otherwise catch the presses meant for what lies
    // beneath.
    caret->raycastTarget = false;
    caret_ = caret;
}

void InputFieldCaret::HashDrawState(DrawStateHash& hash) const {
    // The picture depends on time, focus, selection and the text's layout. Rather than hash them
    // all, a running count makes the hash different on every call, so the caret never passes as
    // unchanged.
    static std::uint64_t draws = 0;
    hash.Add(++draws);
}

void InputFieldCaret::OnPopulateMesh(UIMesh& mesh) const {
    const InputField* f = field.Get();
    const Text* t = f ? f->textComponent.Get() : nullptr;
    // An unfocused field leaves the mesh empty, which hides caret and selection alike.
    if (!f || !t || !f->isFocused() || !t->rectTransform()) return;
    const std::vector<UICharInfo> chars = t->GetCharacterPositions();
    const std::vector<UILineInfo> lines = t->GetLines();
    const float lineHeight = lines.empty() ? TextLayout::LineSkip(t->fontSize) : lines.front().height;
    // The caret's own rect shares the text's, so text positions are its local positions.
    const auto at = [&](int i) {
        // Empty text puts the caret at the top left of the rect. Otherwise the index is clamped,
        // since the selection may reach beyond the characters laid out.
        return chars.empty()
                   ? Vector2{t->rectTransform()->rect().x, t->rectTransform()->rect().yMax()}
                   : chars[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(chars.size()) - 1))].cursorPos;
    };
    const int a = std::min(f->selectionAnchorPosition(), f->selectionFocusPosition());
    const int b = std::max(f->selectionAnchorPosition(), f->selectionFocusPosition());
    if (a != b) {
        // One rect per run of selected characters on a line.
        int i = a;
        // Characters belong to one line while their y is equal. With 2 to 7 selected and a new
        // line starting at 5, the first rect covers 2 to 4 and the second runs from 5 to the
        // position of 7.
        while (i < b) {
            const Vector2 start = at(i);
            int j = i;
            while (j + 1 <= b && at(j + 1).y == start.y) ++j;
            const Vector2 end = at(j);
            // A run that reaches b ends at the left side of b, which isn't selected itself. A run
            // that stops at a line's end must include its last character's width.
            const float endX = j == b ? end.x : end.x + chars[static_cast<std::size_t>(j)].charWidth;
            // The width is at least 1, so a selected line without visible characters still shows.
            mesh.AddQuad({start.x, start.y - lineHeight}, {std::max(endX, start.x + 1.0f), start.y}, f->selectionColor);
            i = j + 1;
        }
        return;
    }
    const float rate = f->caretBlinkRate;
    // The caret shows for the first half of each cycle: at rate 1, half a second on and half a
    // second off. A rate of 0 or less keeps it steady.
    if (rate > 0.0f && std::fmod(Time::unscaledTime() * rate, 1.0f) >= 0.5f) return;
    const Vector2 p = at(f->caretPosition());
    mesh.AddQuad({p.x, p.y - lineHeight}, {p.x + f->caretWidth, p.y}, f->caretColor);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    EnsureCaret();
    UpdateLabel();
}

void InputField::OnDisable() {
    // The edit ends before the base class turns the field off, so text entered so far is still
    // reported.
    DeactivateInputField();
    Selectable::OnDisable();
}

} // namespace engine
