// Controls driven through the event system: input field validation on every way in,
// caret and submit, toggles and groups, sliders, scroll views and dropdowns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Clipboard.h"
#include "tests/engine/gui_fixture.h"

namespace guitest {
namespace {

class InputFieldTest : public UiFixture {
protected:
    // The field covers 0..200 by 0..40, which is where the tests click. Its label is a child set 5
    // units in, and it has to be assigned to textComponent for the field to show its text there.
    InputField* MakeField(const std::string& name = "Field") {
        auto* field = Widget<InputField>(name, {0, 0}, {200, 40});
        RectTransform* label = Rect("Text", {5, 0}, {190, 40}, field);
        field->textComponent = label->gameObject()->AddComponent<Text>();
        return field;
    }
    // Goes through the event system's input and runs a frame, so the text reaches whichever field
    // has the focus, or none.
    void Type(const std::string& s) {
        events->input.textInput = s;
        Step();
    }
    void Key(UIEditKey k, bool shift = false) {
        // Replaces the list with a single key, so each call is one key press in one frame.
        events->input.editKeys = {{k, shift}};
        Step();
    }
};

TEST_F(InputFieldTest, AlphanumericFieldRefusesAPastedSlashCharacterByCharacter) {
    InputField* field = MakeField();
    field->SetContentType(InputField::ContentType::Alphanumeric);
    std::vector<std::string> changes;
    EventToken t = field->onValueChanged.Subscribe([&](std::string s) { changes.push_back(std::move(s)); });
    Click({50, 20});
    ASSERT_TRUE(field->isFocused());
    Clipboard::SetText("a/b");
    Key(UIEditKey::Paste);
    EXPECT_EQ(field->text(), "ab");
    // The caret stands after the two accepted characters; the refused slash does not move it.
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_EQ(changes, (std::vector<std::string>{"ab"})) << "one paste, one change";
    EXPECT_EQ(field->textComponent->text, "ab");
}

TEST_F(InputFieldTest, ValidationAndLimitHoldForTypingPasteAndCode) {
    struct Case {
        const char* name;
        InputField::ContentType type;
        int limit;
        std::string input;
        std::string expected;
    };
    // A limit of 0 means no limit. In the pin case the refused letter does not use up the limit,
    // so 1, 2, 3 and 4 fit and 5 is dropped. \xC3\xA9 is one character in two bytes, so a limit of
    // 3 keeps five bytes.
    const std::vector<Case> cases = {
        {"alphanumeric", InputField::ContentType::Alphanumeric, 0, "Ab-1 _9!", "Ab19"},
        {"integer: one leading minus", InputField::ContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
        {"decimal: one point", InputField::ContentType::DecimalNumber, 0, "3.1.4", "3.14"},
        {"pin", InputField::ContentType::Pin, 4, "12a345", "1234"},
        {"limit counts characters, not bytes", InputField::ContentType::Standard, 3, "\xC3\xA9t\xC3\xA9s",
         "\xC3\xA9t\xC3\xA9"},
        {"email: one at, no double dot", InputField::ContentType::EmailAddress, 0, "a..b@@c d", "a.b@cd"},
        {"single line drops line feeds", InputField::ContentType::Standard, 0, "one\ntwo", "onetwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputField* field = MakeField(c.name);
        field->SetContentType(c.type);
        field->SetCharacterLimit(c.limit);
        field->SetText(c.input);
        EXPECT_EQ(field->text(), c.expected) << "set from code";
        // Emptied before each way in, so that the limit and the rules about one minus or one point
        // start afresh.
        field->SetText("");
        field->ActivateInputField();
        field->Append(c.input);
        EXPECT_EQ(field->text(), c.expected) << "typed";
        field->SetText("");
        Clipboard::SetText(c.input);
        field->Paste();
        EXPECT_EQ(field->text(), c.expected) << "pasted";
        // All the fields are made at the same place in the same canvas, so each one is switched
        // off before the next is created.
        field->gameObject()->SetActive(false);
    }
}

TEST_F(InputFieldTest, CaretSelectionEditingAndSubmit) {
    InputField* field = MakeField();
    std::vector<std::string> submitted, ended;
    EventToken t1 = field->onSubmit.Subscribe([&](std::string s) { submitted.push_back(s); });
    EventToken t2 = field->onEndEdit.Subscribe([&](std::string s) { ended.push_back(s); });
    Click({150, 20});
    Type("hello");
    Key(UIEditKey::Left);
    // The caret goes from 5 to 4 with the first key and to 3 with shift held, which selects the
    // character between 3 and 4, the second "l" of "hello".
    Key(UIEditKey::Left, true);
    EXPECT_EQ(field->SelectedText(), "l");
    // Typing replaces the selection. Deleting the first character and the last one then turns
    // "helLo" into "elL".
    Type("L");
    EXPECT_EQ(field->text(), "helLo");
    Key(UIEditKey::Home, false);
    Key(UIEditKey::Delete);
    Key(UIEditKey::End, false);
    Key(UIEditKey::Backspace);
    EXPECT_EQ(field->text(), "elL");
    Key(UIEditKey::SelectAll);
    Key(UIEditKey::Copy);
    EXPECT_EQ(Clipboard::GetText(), "elL");
    Key(UIEditKey::Return);
    EXPECT_EQ(submitted, (std::vector<std::string>{"elL"}));
    // Return both submits and ends the edit, so each event arrives once with the final text and
    // the focus is gone.
    EXPECT_EQ(ended, (std::vector<std::string>{"elL"}));
    EXPECT_FALSE(field->isFocused());
    Type("more"); // not focused: typing goes nowhere
    EXPECT_EQ(field->text(), "elL");
}

TEST_F(InputFieldTest, EscapeRestoresTheTextAndPasswordsAreMasked) {
    InputField* field = MakeField();
    field->SetText("keep");
    Click({150, 20});
    Type("xx");
    Key(UIEditKey::Escape);
    // Escape drops what was typed since the field gained focus and brings back the text it had
    // then.
    EXPECT_EQ(field->text(), "keep");
    field->SetContentType(InputField::ContentType::Password);
    // Changing the content type redraws the label at once, with one star for each of the four
    // characters.
    EXPECT_EQ(field->textComponent->text, "****");
    // The clipboard is filled first so that a copy which did go through would be noticed.
    Clipboard::SetText("before");
    field->SelectAll();
    field->ProcessEditKey(UIEditKey::Copy, false);
    EXPECT_EQ(Clipboard::GetText(), "before") << "a password is never copied out";
}

TEST_F(InputFieldTest, PressPutsTheCaretAtTheNearestCharacter) {
    InputField* field = MakeField();
    field->SetText("abcdef");
    const std::vector<UICharInfo> chars = field->textComponent->GetCharacterPositions();
    // Six characters have seven caret positions, because the one after the last character counts
    // too.
    ASSERT_EQ(chars.size(), 7u);
    for (std::size_t i = 1; i < chars.size(); ++i) EXPECT_GT(chars[i].cursorPos.x, chars[i - 1].cursorPos.x);
    // The label sits 5 units into the field; press just right of the boundary before 'd'.
    const float x = 5.0f + chars[3].cursorPos.x - field->textComponent->rectTransform()->rect().x + 1.0f;
    Click({x, 20});
    EXPECT_EQ(field->caretPosition(), 3);
}

TEST_F(InputFieldTest, FocusedFieldDrawsItsSelectionOrCaretAtTheCharacters) {
    InputField* field = MakeField();
    // Blinking is turned off so that the result does not depend on the moment the mesh is read.
    field->caretBlinkRate = 0.0f;
    field->SetText("abcd");
    // Asks the caret graphic for its mesh directly, without drawing a frame. Without a caret
    // component the list is empty. Each quad has four vertices, and the first and third are
    // opposite corners, which give its left and right edges.
    const auto quads = [&] {
        const auto* caret = field->textComponent->GetComponentInChildren<InputFieldCaret>();
        UIMesh mesh;
        if (caret) caret->OnPopulateMesh(mesh);
        std::vector<std::pair<float, float>> xs; // left and right of each quad
        for (std::size_t i = 0; i + 3 < mesh.vertices.size(); i += 4) {
            xs.emplace_back(mesh.vertices[i].position.x, mesh.vertices[i + 2].position.x);
        }
        return xs;
    };
    EXPECT_TRUE(quads().empty()) << "nothing while not focused";
    field->ActivateInputField();
    const std::vector<UICharInfo> chars = field->textComponent->GetCharacterPositions();
    field->SetCaretPosition(2);
    auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].first, chars[2].cursorPos.x);
    field->SetSelection(1, 3);
    q = quads();
    // The selection takes the place of the caret, so there is still one quad, now reaching from
    // position 1 to position 3.
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].first, chars[1].cursorPos.x);
    EXPECT_FLOAT_EQ(q[0].second, chars[3].cursorPos.x);
}

TEST_F(UiFixture, TogglesInAGroupKeepExactlyOneOn) {
    RectTransform* panel = Rect("Tabs", {0, 0}, {300, 50});
    auto* group = panel->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    std::vector<EventToken> tokens;
    // The toggles stand side by side, 100 units wide, so a click at x = 150 lands on T1.
    for (int i = 0; i < 3; ++i) {
        auto* t = Widget<Toggle>("T" + std::to_string(i), {100.0f * i, 0}, {100, 50}, panel);
        t->SetGroup(group);
        // The index is captured by value, since the loop variable changes and is gone by the time
        // the events fire.
        tokens.push_back(t->onValueChanged.Subscribe(
            [&log, i](bool on) { log.push_back("T" + std::to_string(i) + (on ? " on" : " off")); }));
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    Click({150, 25});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    Click({150, 25}); // the only one on cannot be switched off
    EXPECT_TRUE(toggles[1]->isOn());
    // The toggle that loses its place reports before the new one does. The second click on T1
    // changed nothing and so added no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"T0 on", "T0 off", "T1 on"}));
    group->allowSwitchOff = true;
    Click({150, 25});
    EXPECT_FALSE(group->AnyTogglesOn());
    toggles[2]->SetIsOnWithoutNotify(true);
    // The fourth entry is T1 going off, once the group allowed it. Setting T2 without notification
    // adds none.
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2]}));
}

TEST_F(UiFixture, ToggleShowsItsCheckOnlyWhenOn) {
    auto* toggle = Widget<Toggle>("Toggle", {0, 0}, {50, 50});
    RectTransform* check = Rect("Check", {10, 10}, {30, 30}, toggle);
    toggle->graphic = check->gameObject()->AddComponent<Image>();
    toggle->SetIsOn(true);
    // The check is shown and hidden through the alpha it is drawn with, 1 for on and 0 for off.
    EXPECT_FLOAT_EQ(toggle->graphic->drawColor().a, 1.0f);
    Click({25, 25});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FLOAT_EQ(toggle->graphic->drawColor().a, 0.0f);
}

TEST_F(UiFixture, SliderFollowsThePointerAndPlacesFillAndHandle) {
    auto* slider = Widget<Slider>("Slider", {100, 100}, {200, 20});
    RectTransform* fillArea = Rect("Fill Area", {0, 0}, {200, 20}, slider);
    RectTransform* fill = Rect("Fill", {0, 0}, {0, 0}, fillArea);
    RectTransform* handleArea = Rect("Handle Area", {0, 0}, {200, 20}, slider);
    RectTransform* handle = Rect("Handle", {0, 0}, {10, 20}, handleArea);
    // With the pivot at half its width, the handle's position is its horizontal centre, which the
    // last check relies on.
    handle->SetPivot({0.5f, 0.0f});
    handle->SetAnchoredPosition({0, 0});
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> values;
    EventToken t = slider->onValueChanged.Subscribe([&](float v) { values.push_back(v); });
    // The slider runs from x = 100 to 300, so 150 is (150 - 100) / 200 = 0.25 of the way, or 2.5
    // on a range of 0 to 10.
    Pointer({150, 110}, true); // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    Pointer({400, 110}, true); // dragged past the end: clamped
    Pointer({400, 110}, false);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // One entry per change of value: releasing the pointer at the same place adds none.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));
    slider->wholeNumbers = true;
    // With whole numbers on, 3.4 is rounded to 3, and the subscriber is not told.
    slider->SetValueWithoutNotify(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(values.size(), 2u);
    // A value of 3 out of 10 fills 0.3 of the 200 units, which is 60. The handle's centre follows
    // to 100 + 60 = 160.
    EXPECT_FLOAT_EQ(fill->rect().width, 60.0f);
    Vector3 corners[4];
    handle->GetWorldCorners(corners);
    EXPECT_FLOAT_EQ((corners[0].x + corners[3].x) / 2, 160.0f);
}

TEST_F(UiFixture, ScrollViewNormalisedPositionAndInertia) {
    RectTransform* view = Rect("View", {0, 0}, {100, 100});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Rect("Content", {0, 0}, {100, 500}, view);
    // Content and pivot are tied to the top left corner, so an anchored y of 0 shows the top, and
    // larger values move the content up to reveal what is below.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "top of the content in view";
    scroll->SetVerticalNormalizedPosition(0.0f);
    // The content is 500 tall in a view of 100, which leaves 400 to scroll. Position 0 is the
    // bottom, at y = 400, and 0.5 lies halfway at 200.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200.0f);
    // A flick coasts on after the release, slowing, and stops at the edge when clamped.
    Pointer({50, 50}, true);
    // Drags upwards by 10 units a frame from the halfway point, which leaves room before the edge
    // at 400 for the coasting to be seen.
    for (int i = 1; i <= 5; ++i) Pointer({50, 50.0f + 10.0f * i}, true);
    Pointer({50, 100}, false);
    const float released = content->anchoredPosition().y;
    Step(2);
    const float later = content->anchoredPosition().y;
    EXPECT_GT(later, released);
    // Enough frames for the flick to run out. It ends exactly at the edge, with no overshoot and
    // no leftover velocity.
    Step(600);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(UiFixture, DropdownNotifiesOnlyWhenThePlayerChooses) {
    auto* dropdown = Widget<Dropdown>("Dropdown", {100, 200}, {150, 30});
    RectTransform* caption = Rect("Label", {0, 0}, {150, 30}, dropdown);
    dropdown->captionText = caption->gameObject()->AddComponent<Text>();
    dropdown->AddOptions({"Low", "Medium", "High"});
    std::vector<int> changes;
    EventToken t = dropdown->onValueChanged.Subscribe([&](int v) { changes.push_back(v); });
    // Setting the value from code updates the caption but raises no event. With three options, 7
    // is clamped to the last index, 2.
    dropdown->SetValue(1);
    EXPECT_EQ(dropdown->captionText->text, "Medium");
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_TRUE(changes.empty());

    Click({150, 215});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Items hang below the dropdown, 30 units each: the first at 170..200.
    Click({150, 185});
    // The value was 2 before the click, so picking the first item is a real change and is reported
    // once.
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(dropdown->captionText->text, "Low");
    EXPECT_EQ(changes, (std::vector<int>{0}));
    EXPECT_FALSE(dropdown->IsExpanded());
    // A click outside the open list closes it without a change.
    Click({150, 215});
    // This point is outside both the dropdown, which spans 100..250 by 200..230, and the items
    // below it.
    Click({380, 20});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(changes.size(), 1u);
}

} // namespace
} // namespace guitest
