// Control behaviours under injected pointer events and the manual clock: the bouncy
// button's scale through press, drag-off, release and hover (real time, time scale
// 0), its sorting override and its one click sound; two-faced toggles and their
// group rules; the password field; Return pressing a button once; slider snapping;
// popout icons; the value setters and fold-outs across two processes; tabs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/gui_fixture.h"
#include "ui/widgets/BetterToggle.h"
#include "ui/widgets/BouncyButton.h"
#include "ui/widgets/InputWidgets.h"
#include "ui/widgets/SliderWidgets.h"

namespace {

using namespace engine;
using Tolvane::UI::BouncyButtonPreset;

// Builds a small WAV file in memory: one channel of 16-bit samples at 10000 per second, with 2000
// bytes of silence. At 20000 bytes per second that is 0.1 s of sound. The header numbers depend on
// each other, so a new sample rate also needs a new byte rate (10000 * 2 here).
std::string Wave() {
    std::string w = "RIFF";
    // Emits the low byte first, as RIFF numbers require, whatever the machine's own byte order:
    // 2036 becomes F4 07 00 00.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&](std::uint16_t v) {
        w += static_cast<char>(v & 0xFF);
        w += static_cast<char>(v >> 8);
    };
    const std::uint32_t bytes = 2000;
    // The RIFF size leaves out the first 8 bytes of the file: 36 bytes of remaining header plus
    // the data, 2036 in all.
    u32(36 + bytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(10000);
    u32(20000);
    u16(2);
    u16(16);
    w += "data";
    u32(bytes);
    w.append(bytes, '\0');
    return w;
}

// Gives each widget test its own sound resources and preset, a builder for the bouncy button, and
// a pointer driver that also advances the clock.
class WidgetsTest : public guitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Time::SetMaximumDeltaTime(0.0f);
        WriteResource("Sounds/BUTTON_Light_Switch_03_stereo.wav", Wave());
        WriteResource("Sounds/click.wav", Wave());
        WriteResource("SoundLibrary.json", R"({ "type": "SoundLibrary", "fields": {
            "soundGroups": [ { "name": "button", "clips": [{"asset": "Sounds/click"}] } ] } })");
        preset = std::make_unique<BouncyButtonPreset>();
        preset->allowHighlighting = true;
    }
    void TearDown() override {
        // The time scale is static state and one test sets it to 0, so it is put back here;
        // otherwise the next test would start with scaled time stopped.
        Time::SetTimeScale(1.0f);
        UiFixture::TearDown();
    }
    // Wires the script while its object is inactive, so the preset is in place before the button
    // becomes active. The fixture keeps ownership of the preset, and a test may still change its
    // fields or clear `_preset` afterwards.
    BouncyButton* Bouncy(Vector2 pos = {100, 100}) {
        auto* button = Widget<Button>("Play", pos, {100, 50});
        GameObject* g = button->gameObject();
        g->SetActive(false);
        auto* b = g->AddComponent<BouncyButton>();
        b->_preset = preset.get();
        g->SetActive(true);
        return b;
    }
    // A frame of real time with the pointer at p.
    void At(Vector2 p, bool held, double seconds = 0.3) {
        events->input.pointerPosition = p;
        events->input.pointerHeld = held;
        // Adding 0.5 rounds to the nearest whole frame: the default 0.3 s gives 6 frames of 0.05
        // s, and 0.05 s gives 1. Less than 0.025 s gives no frame, so the new pointer state would
        // not be stepped.
        const int frames = static_cast<int>(seconds / 0.05 + 0.5);
        Step(frames, 0.05);
    }
    // Counts exact matches on the bare clip name, without folder or extension, over the sounds the
    // silent backend has recorded. Plays are not removed by counting, so an expected 1 also shows
    // that no earlier step played the clip.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& p : SoundManager::silent()->played()) n += p.clip == clip ? 1 : 0;
        return n;
    }
    std::unique_ptr<BouncyButtonPreset> preset;
};

TEST_F(WidgetsTest, BouncyButtonScalesThroughPressDragOffReleaseAndHoverInRealTime) {
    // With scaled time stopped, the scale can reach its targets below only if the tween runs on
    // real time.
    Time::SetTimeScale(0.0f);
    BouncyButton* b = Bouncy();
    // The button covers x 100 to 200 and y 100 to 150, so `on` is its middle and `off` lies
    // outside on both axes.
    const Vector2 on{150, 125}, off{350, 250};
    struct Row {
        const char* what;
        Vector2 where;
        bool held;
        float scale;
    };
    // The rows are one continuous gesture, and each starts from the state the row before it left.
    // Reordering them changes the meaning: "drag off" expects 0.9 only because the button is still
    // held from the press before it.
    const Row rows[] = {
        {"hover", on, false, 1.1f},
        {"press", on, true, 0.9f},
        {"drag off: the pressed scale stays", off, true, 0.9f},
        {"drag back on while pressed: no highlight", on, true, 0.9f},
        {"release while hovering: highlighted", on, false, 1.1f},
        {"leave", off, false, 1.0f},
        {"press again", on, true, 0.9f},
        {"drag off", off, true, 0.9f},
        {"release off the button: normal", off, false, 1.0f},
    };
    for (const Row& r : rows) {
        At(r.where, r.held);
        EXPECT_NEAR(b->transform()->localScale().x, r.scale, 1e-4f) << r.what;
        // The default 0.3 s must be enough for the tween to end; otherwise the scale above would
        // be read in mid-flight.
        EXPECT_FALSE(b->isPlayingAnim()) << r.what;
    }
    // Half-way through a tween the factor lies between its ends.
    At(on, false, 0.05);
    // The last row left the factor at 1.0, so after a single frame of hovering it must already be
    // above that while the animation is still running.
    EXPECT_GT(b->currentSizeMult(), 1.0f);
    EXPECT_TRUE(b->isPlayingAnim());
}

TEST_F(WidgetsTest, BouncyButtonRaisesItsOwnCanvasWhileHoveredAndPlaysOneSoundPerClick) {
    preset->overrideSortingOrder = true;
    // With the hover sound off, the count further down covers the press and release alone, not the
    // pointer's arrival.
    preset->playSoundOnHover = false;
    BouncyButton* b = Bouncy();
    // The canvas is made on demand: there is none before the first hover, and leaving the button
    // later resets it rather than removing it.
    EXPECT_EQ(b->sortingCanvas(), nullptr);
    At({150, 125}, false);
    Canvas* c = b->GetComponent<Canvas>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(b->sortingCanvas(), c);
    EXPECT_NE(b->GetComponent<GraphicRaycaster>(), nullptr) << "the raised button still takes touches";
    EXPECT_EQ(c->sortingOrder, 5);
    EXPECT_TRUE(c->overrideSorting);
    // One frame held and one frame released over the same spot make a single click.
    At({150, 125}, true, 0.05);
    At({150, 125}, false, 0.05);
    EXPECT_EQ(Plays("BUTTON_Light_Switch_03_stereo"), 1);
    At({350, 250}, false);
    EXPECT_EQ(c->sortingOrder, -1);
    EXPECT_FALSE(c->overrideSorting);

    // A plain button with PlayButtonSound plays the group's clip once per click.
    auto* plain = Widget<Button>("Plain", {10, 10}, {50, 50});
    plain->gameObject()->AddComponent<PlayButtonSound>();
    Click({30, 30});
    EXPECT_EQ(Plays("click"), 1);
}

TEST_F(WidgetsTest, BouncyButtonWithoutAPresetOrWhileNotInteractableStaysStill) {
    // Covers two reasons for staying still, one at a time: first a preset with interaction off,
    // then interaction on with no preset.
    BouncyButton* b = Bouncy();
    b->GetComponent<Button>()->SetInteractable(false);
    At({150, 125}, true);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
    // The preset goes before interaction comes back, so there is no moment when the button has
    // both and could start to scale.
    b->_preset = nullptr;
    b->GetComponent<Button>()->SetInteractable(true);
    // The pointer was left held by the first half. This releases it, so the next call is a new
    // press and not the old one carried on.
    At({150, 125}, false);
    At({150, 125}, true);
    EXPECT_FLOAT_EQ(b->transform()->localScale().x, 1.0f);
}

// Adds a builder for two-faced toggles, used by the group test and by the password test for its
// eye button.
class ToggleTest : public WidgetsTest {
protected:
    // Sets up faces, state and group while the object is inactive, so the toggle first becomes
    // active fully wired. The state is given before the group, so the toggle joins with its value
    // already decided. `group` may be null for a toggle that stands alone.
    BetterToggle* Make(const std::string& name, BetterToggleGroup* group, bool on) {
        auto* t = Widget<BetterToggle>(name, {0, 0}, {10, 10});
        GameObject* g = t->gameObject();
        g->SetActive(false);
        t->onGraphic = Rect(name + "On", {0, 0}, {5, 5}, t)->gameObject()->AddComponent<Image>();
        t->offGraphic = Rect(name + "Off", {0, 0}, {5, 5}, t)->gameObject()->AddComponent<Image>();
        t->Set(on, false);
        t->SetGroup(group);
        g->SetActive(true);
        return t;
    }
};

TEST_F(ToggleTest, GroupKeepsOneOnAndFadesTheTwoFaces) {
    // Announced up front for the error that NotifyToggleOn logs near the end of the test.
    ExpectErrorLog("is not part of BetterToggleGroup");
    auto* group = GameObject::Create("Group")->AddComponent<BetterToggleGroup>();
    BetterToggle* a = Make("A", group, true);
    BetterToggle* b = Make("B", group, false);
    Step(); // their first frame shows the state at once
    EXPECT_FLOAT_EQ(a->onGraphic->tint().a, 1.0f);
    EXPECT_FLOAT_EQ(a->offGraphic->tint().a, 0.0f);
    int changes = 0;
    // Counts changes of A only. Nobody touches A directly, so a count of 1 shows that the group
    // switched it off when B came on, and did so once.
    auto token = a->onValueChanged.Subscribe([&](bool) { ++changes; });
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(group->ActiveToggles().size(), 1u);
    Step(1, 0.05);
    EXPECT_NEAR(a->onGraphic->tint().a, 0.5f, 1e-4f) << "half-way through 0.1 s";
    EXPECT_NEAR(b->onGraphic->tint().a, 0.5f, 1e-4f);
    // Two more frames bring the total to 0.15 s, past the 0.1 s fade, so the tints must rest
    // exactly on 0 and 1.
    Step(2, 0.05);
    EXPECT_FLOAT_EQ(a->onGraphic->tint().a, 0.0f);
    EXPECT_FLOAT_EQ(a->offGraphic->tint().a, 1.0f);

    b->SetIsOn(false);
    EXPECT_TRUE(b->isOn()) << "the only toggle on stays on without switching off";
    // Clearing the whole group gets past the rule that kept B on just above, and must leave
    // allowSwitchOff false afterwards.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_FALSE(group->allowSwitchOff());

    // C is on but has no group. B is switched on again first, so there is a member that a wrongly
    // accepted notification would turn off.
    BetterToggle* stranger = Make("C", nullptr, true);
    b->SetIsOn(true);
    group->NotifyToggleOn(stranger);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "BetterToggle C is not part of BetterToggleGroup Group"));
    EXPECT_TRUE(b->isOn()) << "a stranger changes nothing";
    Step();
}

TEST_F(ToggleTest, PasswordFieldMasksUntilShownAndSwitchesAnAuthoredOnToggleOff) {
    // Both starting states of the eye toggle are tried. An eye that starts on is switched off,
    // which masks the field at once; one that starts off sees no change, so the field keeps its
    // Standard type until the first real switch.
    for (bool authoredOn : {true, false}) {
        GameObject* g = Rect("Password", {0, 0}, {200, 30})->gameObject();
        // PasswordField is handed no references here, so the field and the eye are placed under
        // the object before the script is added and activated.
        g->SetActive(false);
        auto* field = Rect("Field", {0, 0}, {200, 30}, g->transform())->gameObject()->AddComponent<InputField>();
        field->textComponent = Rect("Text", {0, 0}, {200, 30}, field)->gameObject()->AddComponent<Text>();
        BetterToggle* eye = Make(authoredOn ? "EyeOn" : "EyeOff", nullptr, authoredOn);
        eye->transform()->SetParent(g->transform(), false);
        auto* pw = g->AddComponent<Tolvane::UI::PasswordField>();
        g->SetActive(true);
        pw->SetPasswordText("abc");
        EXPECT_FALSE(pw->IsPassShowing());
        if (authoredOn) {
            EXPECT_EQ(field->contentType(), InputField::ContentType::Password);
            EXPECT_EQ(field->textComponent->text, "***");
        } else {
            EXPECT_EQ(field->contentType(), InputField::ContentType::Standard) << "kept until the toggle changes";
        }
        // From here both passes must agree: showing gives "abc" and hiding gives "***", whatever
        // the starting state was.
        pw->SetIsPassShowing(true);
        EXPECT_EQ(field->contentType(), InputField::ContentType::Standard);
        EXPECT_EQ(field->textComponent->text, "abc");
        pw->SetIsPassShowing(false);
        EXPECT_EQ(field->textComponent->text, "***");
        // Removes this pass's field and eye so that the second pass starts without them.
        DestroyImmediate(g);
    }
}

TEST_F(WidgetsTest, ReturnPressesTheButtonOnceWithAShortHighlight) {
    auto* ok = Widget<Button>("Ok", {200, 10}, {80, 40});
    int clicks = 0;
    auto token = ok->onClick.Subscribe([&] { ++clicks; });
    auto* field = Widget<InputField>("Field", {10, 10}, {150, 40});
    field->textComponent = Rect("Text", {0, 0}, {150, 40}, field)->gameObject()->AddComponent<Text>();
    auto* rk = field->gameObject()->AddComponent<ReturnKeyTriggersButton>();
    rk->button = ok;
    // The point lies in the field (x 10 to 160) and clear of the button, which starts at x 200, so
    // this click does not count as a press of Ok.
    Click({50, 30}); // focus the field
    Step();
    // One Return reaches the widgets by two routes in the same frame, as an editing key and as a
    // Submit key. The button must still be clicked only once.
    events->input.editKeys.push_back({UIEditKey::Return, false});
    events->input.keysPressed.push_back(UIKey::Submit);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ok->isPointerInside()) << "highlighted";
    // Fifteen frames of 0.02 s make 0.3 s, enough for the highlight to end, and the wait must not
    // add a second click.
    Step(15, 0.02);
    EXPECT_FALSE(ok->isPointerInside()) << "the highlight goes after 0.2 s";
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, SliderStepsSnapHalvesToEvenAndASnapOfZeroDoesNotSnap) {
    auto* slider = Widget<Slider>("Slider", {0, 0}, {200, 20});
    slider->minValue = 0.0f;
    slider->maxValue = 1.0f;
    auto* c = slider->gameObject()->AddComponent<Tolvane::UI::SliderButtonControls>();
    struct Case {
        float snap;
        float in;
        float out;
    };
    // 0.625 / 0.25 is 2.5 and goes to the even 2, giving 0.5, while 0.875 / 0.25 is 3.5 and goes
    // to 4, giving 1.0. Rounding halves up would pass the second case but turn the first into
    // 0.75. The last two cases have a snap of zero and below, which leaves the value alone.
    for (const Case& k : {Case{0.25f, 0.625f, 0.5f}, Case{0.25f, 0.875f, 1.0f}, Case{0.25f, 0.3f, 0.25f},
                          Case{0.0f, 0.33f, 0.33f}, Case{-1.0f, 0.71f, 0.71f}}) {
        c->_sliderSnapValue = k.snap;
        c->SetSlider(k.in);
        EXPECT_FLOAT_EQ(slider->value(), k.out) << k.snap << " " << k.in;
    }
    c->_sliderSnapValue = 0.1f;
    c->_sliderIncrementAmount = 0.2f;
    c->SetSlider(0.5f);
    // Uses the configured amount: 0.5 + 0.2 = 0.7. The call after it passes its own amount
    // instead: 0.7 - 0.6 = 0.1. Tenths are not exact in binary, hence the small tolerance.
    c->IncrementSlider();
    EXPECT_NEAR(slider->value(), 0.7f, 1e-6f);
    c->DecrementSlider(0.6f);
    EXPECT_NEAR(slider->value(), 0.1f, 1e-6f);
}

TEST_F(WidgetsTest, PopoutIconsShowOnInclusiveRangesAndOneClickTogglesOnceAfterAReEnable) {
    GameObject* g = Rect("Volume", {0, 0}, {50, 50})->gameObject();
    g->SetActive(false);
    auto* pop = g->AddComponent<PopoutSlider>();
    pop->_showButton = Widget<Button>("Show", {0, 0}, {50, 50}, g->transform());
    GameObject* holder = Rect("Holder", {0, 60}, {50, 200}, g->transform())->gameObject();
    holder->AddComponent<CanvasGroup>();
    pop->_sliderHolderFader = holder->AddComponent<Tolvane::UI::UIFader>();
    pop->_slider = Widget<Slider>("Slider", {0, 0}, {20, 200}, holder->transform());
    GameObject* low = Rect("Low", {0, 0}, {10, 10}, g->transform())->gameObject();
    GameObject* high = Rect("High", {0, 0}, {10, 10}, g->transform())->gameObject();
    // The two ranges share the end 0.5, so that value must show both icons.
    pop->_iconRanges = {{low, {0.0f, 0.5f}, {}}, {high, {0.5f, 1.0f}, {}}};
    g->SetActive(true);
    for (auto [v, lowOn, highOn] : {std::tuple{0.2f, true, false}, std::tuple{0.5f, true, true},
                                    std::tuple{0.8f, false, true}}) {
        pop->UpdateSliderVisuals(v);
        EXPECT_EQ(low->activeSelf(), lowOn) << v;
        EXPECT_EQ(high->activeSelf(), highOn) << v;
    }
    // Off and on again would leave two click listeners if enabling subscribed without cleaning up.
    // One click would then open the slider and close it at once, and the fader would be fading out
    // again.
    pop->SetEnabled(false);
    pop->SetEnabled(true);
    auto* fader = pop->_sliderHolderFader.Get();
    EXPECT_TRUE(fader->isFadingOut());
    pop->_showButton->onClick.Raise();
    EXPECT_FALSE(fader->isFadingOut()) << "one click pops it out once";
}

TEST_F(WidgetsTest, ValueSettersAndFoldOutsKeepTheirStateAcrossProcessesAndListenOnce) {
    // Runs once per simulated process and must use the same names both times: the fold-out's
    // stored key ends in its object name, "Details", so a renamed button would not find its old
    // state.
    auto build = [&] {
        auto* slider = Widget<Slider>("Music", {0, 0}, {100, 20});
        GameObject* sg = slider->gameObject();
        sg->SetActive(false);
        auto* ss = sg->AddComponent<Tolvane::UI::SliderValueSetter>();
        ss->_playerPrefsKey = "MusicVolume";
        ss->_defaultValue = 0.75f;
        ss->_setOnEnable = true;
        sg->SetActive(true);
        auto* toggle = Widget<Toggle>("Vibrate", {0, 30}, {20, 20});
        GameObject* tg = toggle->gameObject();
        tg->SetActive(false);
        auto* ts = tg->AddComponent<Tolvane::UI::ToggleValueSetter>();
        ts->_defaultValue = true;
        tg->SetActive(true);
        auto* fold = Widget<Button>("Details", {0, 60}, {20, 20});
        Rect("Row", {0, 0}, {5, 5}, fold);
        fold->gameObject()->AddComponent<Tolvane::UI::ToggleAllChildrenButton>();
        Step();
        return std::tuple{slider, toggle, fold};
    };
    auto [slider, toggle, fold] = build();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    EXPECT_TRUE(toggle->isOn());
    // The fallback of -1 tells "nothing stored" apart from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("ToggleAllChildrenIsToggledDetails", -1), 1) << "shown by default";
    // Re-enabling adds no second listener: one change, one store.
    slider->gameObject()->SetActive(false);
    slider->gameObject()->SetActive(true);
    slider->SetValue(0.25f);
    toggle->SetIsOn(false);
    fold->onClick.Raise();
    EXPECT_FALSE(fold->transform()->GetChild(0)->gameObject()->activeSelf());
    Step();
    // An ASSERT, because the rest of the test has nothing to read back if the store was not
    // written.
    ASSERT_TRUE(PlayerPrefs::Flush());

    // A new process reads what the first stored.
    for (GameObject* g : {slider->gameObject(), toggle->gameObject(), fold->gameObject()}) DestroyImmediate(g);
    PlayerPrefs::Reload();
    auto [slider2, toggle2, fold2] = build();
    // Each stored value is the opposite of, or differs from, its default: 0.25 against 0.75, off
    // against on, hidden against shown. A setter that ignored the store would therefore fail here.
    EXPECT_FLOAT_EQ(slider2->value(), 0.25f);
    EXPECT_FALSE(toggle2->isOn());
    EXPECT_FALSE(fold2->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST_F(WidgetsTest, TabsShowOnePageAndColourTheSelectedTab) {
    GameObject* groupGo = GameObject::Create("Tabs");
    groupGo->SetActive(false);
    auto* group = groupGo->AddComponent<Tolvane::UI::TabGroup>();
    group->_defaultIndex = 1;
    std::vector<Tolvane::UI::Tab*> tabs;
    std::vector<GameObject*> pages;
    for (int i = 0; i < 3; ++i) {
        auto* img = Rect("Tab" + std::to_string(i), {0, 0}, {10, 10})->gameObject()->AddComponent<Image>();
        // An authored grey that differs from the selected red, so the last check can tell that a
        // deselected tab gets its own colour back.
        img->color = Color(0.5f, 0.5f, 0.5f, 1.0f);
        GameObject* tg = img->gameObject();
        tg->SetActive(false);
        auto* tab = tg->AddComponent<Tolvane::UI::Tab>();
        tab->_tabIndex = i;
        tab->_tabGroup = group;
        tab->_selectedColor = Color::red();
        pages.push_back(GameObject::Create("Page" + std::to_string(i)));
        tab->_targetGO = pages.back();
        tg->SetActive(true);
        tabs.push_back(tab);
    }
    // The group wakes last, when the three tabs already know their index, page and group, and then
    // picks index 1.
    groupGo->SetActive(true);
    Step();
    // One digit per page in index order, so a single comparison checks both that the right page is
    // on and that the others are off.
    auto shown = [&] {
        std::string s;
        for (GameObject* p : pages) s += p->activeSelf() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(shown(), "010");
    EXPECT_EQ(tabs[1]->GetComponent<Image>()->color, Color::red());
    tabs[2]->OnSelect();
    EXPECT_EQ(shown(), "001");
    EXPECT_EQ(tabs[1]->GetComponent<Image>()->color, Color(0.5f, 0.5f, 0.5f, 1.0f));
}

} // namespace
