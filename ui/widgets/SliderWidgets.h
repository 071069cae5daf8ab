/*
 * Declares engine scripts that add behaviour to UI controls through references to buttons,
 * sliders, images and other objects. The engine drives them through overridden callbacks such as
 * Awake, Start, OnEnable and OnDisable, while the public methods let other code change the same
 * state directly. Setup values sit in public members with defaults, and the inline VisitFields
 * bodies pass such members by name to a FieldVisitor. Runtime state, such as event tokens, the tab
 * map and the fold state, stays private. Tabs and their group refer to each other: a tab points at
 * its group, and the group finds tabs by index.
 */
#pragma once
// Behaviours screens put on their controls: a slider that pops out of a button and
// shows an icon for the range its value lies in (PopoutSlider), stepping a slider
// with snapping (SliderButtonControls), sliders and toggles that keep their value
// in the preference store (SliderValueSetter, ToggleValueSetter), tabs that show
// one page (Tab, TabGroup), a fold-out button (ToggleAllChildrenButton), touch
// alpha thresholds (SetImageAlphaThreshold), the button click sound
// (PlayButtonSound) and a click that shows or hides an object (ButtonToggler).
#include "engine/data/FieldVisitor.h"
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Toggle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "ui/motion/Faders.h"

// One icon of a popout slider, shown while the value lies in min..max (inclusive).
struct SliderIconRange {
    engine::Ref<engine::GameObject> iconGO;
    engine::Vector2 minMaxRange;
    // Not passed to the visitor below, so it has to be assigned at run time, unlike the other two
    // members.
    engine::Ref<Tolvane::UI::UIFader> iconFader;

    // Both ends count, so ranges that touch overlap at the shared value: with 0..0.5 and 0.5..1, a
    // value of 0.5 lies in both. A range whose x is greater than its y contains nothing, and
    // neither does any range when the value is NaN.
    bool Contains(float value) const { return minMaxRange.x <= value && value <= minMaxRange.y; }
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("iconGO", iconGO);
        v.Field("minMaxRange", minMaxRange);
    }
};

class PopoutSlider : public engine::Script {
public:
    engine::Ref<engine::Button> _showButton;
    engine::Ref<Tolvane::UI::UIFader> _sliderHolderFader;
    engine::Ref<engine::Slider> _slider;
    // Elements are held by value, so code that fills in iconFader must loop by reference;
    // otherwise it changes a temporary copy and the stored range keeps its old fader.
    std::vector<SliderIconRange> _iconRanges;
    engine::Ref<Tolvane::UI::UIFaderPreset> _iconFaderPreset;
    engine::Event<float> onSliderValueChange;

    void OnEnable() override;
    void OnDisable() override;

    // A missing slider reads as 0, which callers cannot tell apart from a slider that really
    // stands at 0.
    float value() const { return _slider ? _slider->value() : 0.0f; }
    void SetSliderValue(float value, bool sendCallback);
    void UpdateSliderVisuals(float value);
    void OnToggleSliderPopout();
    void OnToggleSliderPopout(bool show);
    void OnToggleSliderPopout(bool show, bool isInstant);
    void SetIconFaderPreset();

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::EventToken sliderToken_;
    engine::EventToken buttonToken_;
};

namespace Tolvane::UI {

class SliderButtonControls : public engine::Script {
public:
    float _sliderIncrementAmount = 1.0f;
    bool _snapToClosestIncrement = true;
    // Grid step for SetSlider. With a step of 1, 2.5 goes to 2 and 3.5 goes to 4. A move smaller
    // than half a step is lost once its result is snapped: at 0.1, going from 0.2 to 0.24 lands on
    // 0.2 again.
    float _sliderSnapValue = 0.1f;
    engine::Ref<engine::Slider> _slider;

    void OnEnable() override;
    // The amount is read at the time of the call, so changing the field affects the next step
    // without any further setup.
    void IncrementSlider() { IncrementSlider(_sliderIncrementAmount); }
    void IncrementSlider(float value);
    void DecrementSlider() { DecrementSlider(_sliderIncrementAmount); }
    void DecrementSlider(float value);
    // Snaps to the grid (halves to the even step) unless the snap is 0 or less.
    void SetSlider(float finalValue);

    void VisitFields(engine::FieldVisitor& v);
};

class SliderValueSetter : public engine::Script {
public:
    // Instances left at this default all carry the same key, so controls that need separate stored
    // values must each be given their own.
    std::string _playerPrefsKey = "SliderValue";
    float _defaultValue = 0.0f;
    bool _setOnEnable = false;

    void Awake() override;
    void OnEnable() override;
    void SetToggleValue();

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::EventToken token_;
};

class ToggleValueSetter : public engine::Script {
public:
    std::string _playerPrefsKey = "ToggleEnabled";
    bool _defaultValue = false;
    bool _setOnEnable = false;
    bool _invokeOnInitialize = false;

    void Awake() override;
    void OnEnable() override;
    void SetToggleValue();

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::EventToken token_;
};

// Declared ahead because the two classes refer to each other: Tab holds a Ref to its group, and
// the group's map holds Refs to tabs.
class TabGroup;

class Tab : public engine::Script {
public:
    int _tabIndex = 0;
    engine::Ref<TabGroup> _tabGroup;
    engine::Ref<engine::GameObject> _targetGO;
    engine::Color _selectedColor = engine::Color::white();

    void Awake() override;
    void OnSelect();
    void OnDeselect();
    engine::Color unselectedColor() const { return _unselectedColor; }

    void VisitFields(engine::FieldVisitor& v);

private:
    engine::Ref<engine::Image> _image;
    // Stays white until it is assigned, so unselectedColor() returns white before then.
    engine::Color _unselectedColor = engine::Color::white();
};

class TabGroup : public engine::Script {
public:
    int _defaultIndex = 0;

    void Start() override;
    void Register(int index, Tab* tab);
    void DeselectAllTabs();
    Tab* TabAt(int index) const;

    // Only the default index is visited. The tab map is runtime state and has to be built again
    // through registration.
    void VisitFields(engine::FieldVisitor& v) { v.Field("_defaultIndex", _defaultIndex); }

private:
    // Holds at most one tab per index, so tabs in the same group need distinct indices. Iteration
    // runs in ascending index order, whatever order the tabs were added in, and indices may have
    // gaps.
    std::map<int, engine::Ref<Tab>> _tabDict;
};

class ToggleAllChildrenButton : public engine::Script {
public:
    static constexpr const char* PREF_IS_TOGGLED = "ToggleAllChildrenIsToggled";

    std::vector<engine::Ref<engine::Transform>> _excludedTransformList;
    engine::Ref<engine::Transform> _arrowRectransform;
    int _toggledAngle = 0;
    int _untoggledAngle = 90;
    bool _defaultToggled = true;
    bool _savePlayerPrefs = true;

    void Awake() override;
    void Start() override;
    void Toggle();
    void OnClick();
    // A separate method from Toggle(), not an overload: this one takes the wanted state as an
    // argument. The one-letter difference in spelling matters when calling or renaming either.
    void Toogle(bool toggled);
    bool isToggled() const { return _isToggled; }
    std::string PrefKey() const;

    void VisitFields(engine::FieldVisitor& v);

private:
    // Starts false even though _defaultToggled starts true, so isToggled() does not reflect the
    // default until a state has been applied.
    bool _isToggled = false;
    engine::EventToken clickToken_;
};

} // namespace Tolvane::UI

class SetImageAlphaThreshold : public engine::Script {
public:
    float alphaTestThreshold = 0.0f;
    engine::Ref<engine::Image> image;

    void OnEnable() override;
    void OnDisable() override;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("alphaTestThreshold", alphaTestThreshold);
        v.Field("image", image);
    }
};

class PlayButtonSound : public engine::Script {
public:
    static constexpr const char* SOUND_GROUP = "button";
    void Awake() override;

private:
    engine::EventToken clickToken_;
};

namespace Tolvane {

// Receives clicks through the pointer handler interface, so it keeps neither a button reference
// nor an event token.
class ButtonToggler : public engine::Script, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> _tagetGO;
    bool _toogleEnable = true;
    // An int, so delays are whole seconds and a fraction such as 0.5 would be cut to 0.
    int _undoAfterSeconds = 0;

    void OnPointerClick(engine::PointerEventData& e) override;
    void Undo();

    // The strings repeat the members' exact spelling. Renaming a member leaves the name given to
    // the visitor unchanged unless its string is edited too.
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("_tagetGO", _tagetGO);
        v.Field("_toogleEnable", _toogleEnable);
        v.Field("_undoAfterSeconds", _undoAfterSeconds);
    }
};

} // namespace Tolvane
