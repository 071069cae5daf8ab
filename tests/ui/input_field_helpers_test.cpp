// Input field helpers: validation data applied to a field holds for typing, paste and
// setting from code; the caret goes to the end when code or a returning click focuses
// the field; Return raises its event only with every listed field filled; a growing
// field follows its text; a label layout stays between its limits.
#include <gtest/gtest.h>

#include "engine/data/TypeRegistry.h"
#include "engine/gui/TextLayout.h"
#include "engine/platform/Clipboard.h"
#include "tests/ui/UiFrameFixture.h"
#include "ui/InputFieldHelpers.h"
#include "ui/InputFieldUtils.h"
#include "ui/LabelLayout.h"

namespace returntest {
// What a scene binds the Return event to.
class ReturnCounter : public engine::Script {
public:
    // Read directly by the test, which has no other way to see that the event reached its target.
    int count = 0;
    void Count() { ++count; }
};
} // namespace returntest
// Registers Count under its name, which is what lets the event below be bound with the string
// "Count".
ENGINE_REGISTER_TYPE(returntest::ReturnCounter, "Tests.ReturnCounter", engine::Script, ENGINE_METHOD(Count))

namespace uitest {
namespace {

using Tolvane::UI::DeselectAllInputField;
using Tolvane::UI::InputFieldReturnTracker;
using Tolvane::UI::InputFieldScroller;
using Tolvane::UI::InputFieldUtils;
using Tolvane::UI::InputFieldValidationData;
using Tolvane::UI::LabelLayout;

class InputFieldHelpersTest : public UiFrameFixture {
protected:
    // The object is made inactive so that the field has its text component before it wakes. Pass
    // active as false to add more components or settings first, then activate it yourself.
    template <class F = InputField> F* Field(const std::string& name, GameObject* parent, bool active = true) {
        GameObject* g = Child(name, parent, false);
        auto* f = g->AddComponent<F>();
        Ref<Text> label = Label("Text", g);
        f->textComponent = label;
        if (active) g->SetActive(true);
        return f;
    }
    // Gives null for an object with a plain transform. Objects made by Child have a RectTransform,
    // so the tests use the result unchecked.
    static RectTransform* Rt(Component* c) { return dynamic_cast<RectTransform*>(c->transform()); }
    static RectTransform* Rt(GameObject* g) { return dynamic_cast<RectTransform*>(g->transform()); }
    // A full press and release over two frames; an event raised on release comes in the second
    // one.
    void ReleaseKey(KeyCode key) {
        Input::InjectKeyDown(key);
        Step();
        Input::InjectKeyUp(key);
        Step();
    }
};

TEST_F(InputFieldHelpersTest, ValidationDataHoldsForTypingPasteAndSet) {
    InputField* field = Field("Code", root);
    field->SetCharacterLimit(30);
    // The limit of 30 was set just before, so a null that reset the field would show in the next
    // check.
    InputFieldUtils::SetValidationData(*field, nullptr);
    EXPECT_EQ(field->characterLimit(), 30) << "no data keeps the field's settings";
    EXPECT_EQ(field->characterValidation(), InputField::CharacterValidation::None);

    const InputFieldValidationData redeem(12, InputField::CharacterValidation::Alphanumeric,
                                          InputField::InputType::Standard,
                                          InputField::TouchScreenKeyboardType::Default);
    InputFieldUtils::SetValidationData(*field, &redeem);
    EXPECT_EQ(field->characterLimit(), 12);
    EXPECT_EQ(field->characterValidation(), InputField::CharacterValidation::Alphanumeric);
    EXPECT_EQ(field->inputType(), InputField::InputType::Standard);
    EXPECT_EQ(field->keyboardType(), InputField::TouchScreenKeyboardType::Default);

    // The hyphen, the space and the exclamation mark are dropped, which leaves 6 of the 9
    // characters.
    field->SetText("AB-12 cd!");
    EXPECT_EQ(field->text(), "AB12cd") << "set from code";
    field->Append("e-f");
    EXPECT_EQ(field->text(), "AB12cdef") << "typed";
    // The field holds 8 characters, so 4 places are left, and the spaces are dropped before the
    // limit is applied: X, Y, Z and 0 fit. Cutting the raw text to 4 first would have let in just
    // X and Y.
    Clipboard::SetText("X Y Z 0123456789");
    field->Paste();
    EXPECT_EQ(field->text(), "AB12cdefXYZ0") << "pasted, cut at 12";
}

TEST_F(InputFieldHelpersTest, CodeFocusPutsTheCaretAtTheEndWithNothingSelected) {
    auto* field = Field<DeselectAllInputField>("Name", root);
    field->SetText("hello");
    // Starts with a selection away from the end, so the 5 checked below cannot be left over from
    // SetText.
    field->SetSelection(1, 3);
    // Goes through the base type, as code that knows just InputField does, so the call has to
    // reach the derived class's behaviour.
    InputField* asToolkitField = field;
    asToolkitField->ActivateInputField(); // as a dialog does
    EXPECT_TRUE(field->focusedFlag());
    // Activation sets a flag and the next frame acts on it: the caret moves to the end, the
    // selection collapses and the flag is cleared.
    Step();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->selectionAnchorPosition(), 5);
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_FALSE(field->focusedFlag());

    // The caret the player puts somewhere stays there on later frames.
    field->SetCaretPosition(2);
    Step();
    // A flag that was still set would have moved the caret back to 5 in this frame.
    EXPECT_EQ(field->caretPosition(), 2);
}

TEST_F(InputFieldHelpersTest, AClickAfterLosingFocusPutsTheCaretAtTheEnd) {
    auto* field = Field<DeselectAllInputField>("Name", root);
    field->SetText("hello");
    field->ActivateInputField();
    // Uses up the flag from focusing by code, so a later caret move can only come from the click.
    Step();
    BaseEventData e;
    field->OnDeselect(e);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(field->deactivatedFlag());
    // Puts the caret away from the end, so that the move to 5 is visible.
    field->SetSelection(0, 2);
    PointerEventData click;
    // The deactivated flag left by OnDeselect makes this click move the caret to the end, and the
    // click clears the flag. All of it happens inside the call, with no frame in between.
    field->OnPointerClick(click);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->caretPosition(), 5);
    EXPECT_EQ(field->selectionAnchorPosition(), 5);
    EXPECT_FALSE(field->deactivatedFlag());
    // A click while it kept focus leaves the caret where the press put it.
    field->SetCaretPosition(1);
    // The flag is now clear, so the same event leaves the caret at 1.
    field->OnPointerClick(click);
    EXPECT_EQ(field->caretPosition(), 1);
}

TEST_F(InputFieldHelpersTest, ReturnFiresOncePerReleaseWhenEveryListedFieldHoldsText) {
    // Kept inactive until the tracker is attached, so both components wake together with the
    // object complete.
    InputField* own = Field("Password", root, false);
    auto* tracker = own->gameObject()->AddComponent<InputFieldReturnTracker>();
    own->gameObject()->SetActive(true);
    InputField* other = Field("User", root);
    // The second entry is an empty handle, as a slot left unset would be. It must not block the
    // event, which the first count of 1 below confirms. The tracker's own field is checked as well
    // without being listed.
    tracker->_checkNonEmptyInputFields = {Ref<InputField>(other), Ref<InputField>()};
    auto* counter = root->AddComponent<returntest::ReturnCounter>();
    tracker->_onReturnEntered.Add(Ref<Object>(counter), "Count");
    // A reference, so the checks below read the current count.
    const int& fired = counter->count;

    ReleaseKey(KeyCode::Return);
    EXPECT_EQ(fired, 0) << "own field empty";
    own->SetText("secret");
    ReleaseKey(KeyCode::Return);
    EXPECT_EQ(fired, 0) << "a listed field empty";
    other->SetText("ana");
    ReleaseKey(KeyCode::Return);
    EXPECT_EQ(fired, 1);
    ReleaseKey(KeyCode::KeypadEnter);
    EXPECT_EQ(fired, 2);
    Input::InjectKeyDown(KeyCode::Return);
    // Five frames with the key down must add nothing.
    Step(5);
    EXPECT_EQ(fired, 2) << "holding the key is not a release";
    Input::InjectKeyUp(KeyCode::Return);
    // Three frames pass after the release but the count rises by one, so the event belongs to the
    // frame of the release and does not repeat.
    Step(3);
    EXPECT_EQ(fired, 3);
    ReleaseKey(KeyCode::Space);
    EXPECT_EQ(fired, 3);
}

class InputFieldScrollerTest : public InputFieldHelpersTest {
protected:
    // A multi-line field 300 wide whose label and placeholder sit inset (10, 6) and
    // (-10, -7) from its edges.
    InputField* MultiLineField(GameObject* parent) {
        // Returned inactive, so a test can add and set up its scroller before activating the
        // object.
        InputField* f = Field("Notes", parent, false);
        f->SetLineType(InputField::LineType::MultiLineNewline);
        Rt(f)->SetSizeDelta({300, 10});
        // The placeholder does not exist before this list is built: Label creates it here, and the
        // lookup after the loop finds it by name.
        for (Graphic* g : {static_cast<Graphic*>(f->textComponent.Get()),
                           static_cast<Graphic*>(Label("Placeholder", f->gameObject()).Get())}) {
            RectTransform* rt = Rt(g);
            // Stretched over the whole field, so the offsets below are distances from its edges:
            // 10 left, 6 bottom, 10 right and 7 top.
            rt->SetAnchors({0, 0}, {1, 1});
            rt->SetOffsetMin({10, 6});
            rt->SetOffsetMax({-10, -7});
            // Row and INSETS are worked out for size 20, so a change here has to be made there
            // too.
            static_cast<Text*>(g)->fontSize = 20;
        }
        f->placeholder = Ref<Graphic>(f->transform()->Find("Placeholder")->gameObject()->GetComponent<Text>());
        return f;
    }
    static float Row() { return TextLayout::LineSkip(20); }
    // Comes to 23, so a field with n lines is expected to be 23 + n * Row() high.
    static constexpr float INSETS = 6 + 7 + 10; // bottom and top insets, half the font size
};

TEST_F(InputFieldScrollerTest, WithoutAScrollViewTheFieldGrowsALineAtATime) {
    InputField* field = MultiLineField(root);
    auto* scroller = field->gameObject()->AddComponent<InputFieldScroller>();
    // Set before activation, so the first layout already uses it.
    scroller->_minRowCount = 2;
    field->gameObject()->SetActive(true);
    Step();
    EXPECT_NEAR(scroller->minHeight(), INSETS + 2 * Row(), 1e-3f);
    EXPECT_NEAR(Rt(field)->sizeDelta().y, INSETS + 2 * Row(), 1e-3f) << "empty: the least rows";
    EXPECT_EQ(Rt(field)->sizeDelta().x, 300.0f);
    field->SetText("one\ntwo\nthree");
    // No frame runs between SetText and this check, so the field must resize as part of the text
    // change.
    EXPECT_NEAR(Rt(field)->sizeDelta().y, INSETS + 3 * Row(), 1e-3f);
    field->SetText("one\ntwo\nthree\n");
    EXPECT_NEAR(Rt(field)->sizeDelta().y, INSETS + 4 * Row(), 1e-3f) << "a line feed at the end adds a line";
    field->SetText("one");
    EXPECT_NEAR(Rt(field)->sizeDelta().y, INSETS + 2 * Row(), 1e-3f) << "never below the least rows";
}

TEST_F(InputFieldScrollerTest, InAScrollViewTheCaretIsScrolledIntoViewAfterALineFeed) {
    GameObject* view = Child("View", root);
    Rt(view)->SetSizeDelta({300, 100});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    InputField* field = MultiLineField(view);
    RectTransform* rt = Rt(field);
    // Both anchors lie on the view's top edge and the pivot is at the top, so the field grows
    // downwards and sizeDelta.y is its height itself.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    scroll->content = rt;
    scroll->viewport = Rt(view);
    auto* scroller = field->gameObject()->AddComponent<InputFieldScroller>();
    // With a scroll view assigned, the least height is the view's 100 and no longer comes from a
    // row count.
    scroller->_scrollRect = scroll;
    field->gameObject()->SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(scroller->minHeight(), 100.0f) << "the view's height";
    EXPECT_FLOAT_EQ(rt->sizeDelta().y, 100.0f);

    field->ActivateInputField();
    field->SetText("a\nb\nc\nd\ne");
    // The text has 5 letters and 4 line feeds, so position 9 is its end, where the line feed is
    // appended later.
    field->SetCaretPosition(9);
    EXPECT_NEAR(scroller->currentHeight(), INSETS + 5 * Row(), 1e-3f);
    EXPECT_EQ(scroller->caretScrolls(), 0) << "no line feed at the end";
    // Starts from the top, so the jump towards the bottom can be measured.
    scroll->SetVerticalNormalizedPosition(1);
    // The text now ends in a line feed. That adds a sixth row and starts one caret scroll, with
    // the scroll view switched off inside the same call.
    field->Append("\n");
    EXPECT_NEAR(scroller->currentHeight(), INSETS + 6 * Row(), 1e-3f);
    EXPECT_EQ(scroller->caretScrolls(), 1);
    EXPECT_FALSE(scroll->enabled()) << "held still while it scrolls";
    Step();
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.2f) << "down to the caret on the last line";
    // The view is held for about half a second: still off after these 0.4 s, and on again once the
    // next 10 frames bring it to 0.6 s.
    Step(20, 0.02); // 0.4 s
    EXPECT_FALSE(scroll->enabled());
    Step(10, 0.02);
    EXPECT_TRUE(scroll->enabled()) << "free again half a second later";
}

TEST_F(InputFieldScrollerTest, AHorizontalViewWidensTheFieldThroughItsLayoutOrItsOwnSize) {
    // When a layout group sizes the field, the scroller must ask for width through the
    // LayoutElement; without one it sets the field's own size. Both passes expect the same widths
    // and differ in where they read them.
    for (bool driven : {true, false}) {
        SCOPED_TRACE(driven ? "under a layout group" : "sized by itself");
        GameObject* view = Child("View", root);
        Rt(view)->SetSizeDelta({200, 60});
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        GameObject* row = Child("Row", view);
        if (driven) row->AddComponent<HorizontalLayoutGroup>();
        InputField* field = MultiLineField(row);
        // Present in both passes, so it is the group and not the element that decides which way is
        // taken.
        auto* element = field->gameObject()->AddComponent<LayoutElement>();
        auto* scroller = field->gameObject()->AddComponent<InputFieldScroller>();
        scroller->_scrollRect = scroll;
        field->gameObject()->SetActive(true);
        // Set on activation, before a frame has run. A wrapped line would not need the extra
        // width.
        EXPECT_EQ(field->textComponent->horizontalOverflow, HorizontalWrapMode::Overflow);
        Step();
        const float shortWidth = driven ? element->preferredWidth() : Rt(field)->sizeDelta().x;
        EXPECT_FLOAT_EQ(shortWidth, 200.0f) << "never below the view's width";
        const std::string line = "a single line far longer than the view is wide";
        field->SetText(line);
        // Left inset 10, right inset 10 and one full font size of 20, plus the text's own width;
        // the height adds just half a font size.
        const float needed = 10 + 10 + 20 + TextLayout::MeasureWidth(line, 20);
        const float width = driven ? element->preferredWidth() : Rt(field)->sizeDelta().x;
        EXPECT_NEAR(width, needed, 1e-3f);
        if (!driven) {
            EXPECT_EQ(element->preferredWidth(), -1.0f) << "no group: the element is left alone";
        }
        // Removes this pass's view at once, so the next pass builds its own on a canvas without
        // it.
        DestroyNow(*view);
    }
}

class LabelLayoutTest : public InputFieldHelpersTest {
protected:
    void SetUp() override {
        InputFieldHelpersTest::SetUp();
        group = Child("Bubble", root)->AddComponent<LabelLayout>();
        // In the order left, right, top, bottom: 5 + 7 = 12 across and 3 + 4 = 7 down. The four
        // values differ, so a mix-up of sides would change a result.
        group->padding = {5, 7, 3, 4};
        group->_minSize = {20, 10};
        group->_maxSize = {100, 40};
        GameObject* label = Child("Label", group->gameObject());
        // Stands in for a label's text size: tests write the child's least and preferred sizes
        // here.
        element = label->AddComponent<LayoutElement>();
        group->_labelTransform = Rt(label);
    }
    // Call it after changing the element's values and before placing; width is worked out before
    // height.
    void Measure() {
        group->CalculateLayoutInputHorizontal();
        group->CalculateLayoutInputVertical();
    }
    LabelLayout* group = nullptr;
    LayoutElement* element = nullptr;
};

TEST_F(LabelLayoutTest, SizesStayBetweenTheLimitsPlusPadding) {
    struct Case {
        float childMin, childPreferred, min, preferred;
    };
    // Padding 12 across and 7 down; limits 20..100 across, 10..40 down.
    const Case across[] = {{0, 50, 32, 62}, {5, 300, 32, 112}, {150, 150, 112, 112}, {40, 60, 52, 72}};
    // The child's size is clamped first and the padding is added after. In the second row a least
    // width of 5 becomes 20 + 12 = 32, and a preferred width of 300 becomes 100 + 12 = 112.
    for (const Case& c : across) {
        SCOPED_TRACE(c.childPreferred);
        element->minWidthValue = c.childMin;
        element->preferredWidthValue = c.childPreferred;
        Measure();
        EXPECT_FLOAT_EQ(group->minWidth(), c.min);
        EXPECT_FLOAT_EQ(group->preferredWidth(), c.preferred);
    }
    const Case down[] = {{0, 30, 17, 37}, {0, 100, 17, 47}, {2, 5, 17, 17}};
    // The same rule down: a preferred height of 100 becomes 40 + 7 = 47, and one of 5 is raised to
    // 10 + 7 = 17.
    for (const Case& c : down) {
        SCOPED_TRACE(c.childPreferred);
        element->minHeightValue = c.childMin;
        element->preferredHeightValue = c.childPreferred;
        Measure();
        EXPECT_FLOAT_EQ(group->minHeight(), c.min);
        EXPECT_FLOAT_EQ(group->preferredHeight(), c.preferred);
    }
    // With no label the child's size counts as 0 and is raised to the lower limits, which gives 20
    // + 12 = 32 across and 10 + 7 = 17 down.
    group->_labelTransform = nullptr;
    Measure();
    EXPECT_FLOAT_EQ(group->minWidth(), 32.0f) << "the padding clamped the same way";
    EXPECT_FLOAT_EQ(group->preferredWidth(), 32.0f);
    EXPECT_FLOAT_EQ(group->flexibleWidth(), 0.0f);
    EXPECT_FLOAT_EQ(group->minHeight(), 17.0f);
    group->SetLayoutHorizontal(); // nothing to place
    group->SetLayoutVertical();
}

TEST_F(LabelLayoutTest, PlacesTheLabelInsideThePadding) {
    element->preferredWidthValue = 50;
    element->preferredHeightValue = 20;
    // Larger than the label needs in both directions, so the checks can tell a preferred size from
    // a filled one.
    Rt(group)->SetSizeDelta({200, 30});
    Measure();
    group->SetLayoutHorizontal();
    group->SetLayoutVertical();
    RectTransform* label = group->_labelTransform.Get();
    // The two axes follow different rules. The width is the label's preferred 50 and not the 188
    // left inside the padding, while the height fills the group: 30 - 7 = 23 and not the preferred
    // 20.
    EXPECT_FLOAT_EQ(label->rect().width, 50.0f);
    EXPECT_FLOAT_EQ(label->offsetMin().x, 5.0f) << "from the left padding";
    EXPECT_FLOAT_EQ(label->rect().height, 23.0f) << "the group's height less the padding";
    // Negative because the offset is measured upwards from the top anchor, so 3 units of top
    // padding lie below it.
    EXPECT_FLOAT_EQ(label->offsetMax().y, -3.0f) << "from the top padding";
}

} // namespace
} // namespace uitest
