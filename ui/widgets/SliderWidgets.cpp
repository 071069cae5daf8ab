/*
 * Connects sliders, toggles, buttons and tabs to what they control: icons, pages, child objects,
 * sounds and stored preferences. Most of the flow runs through event subscriptions made in Awake
 * or OnEnable, with the token kept in the component. State is set first and then applied by one
 * shared method, as with SetSlider, SetToggleValue and Toggle. Tabs depend on order: they enter
 * themselves in their group's map in Awake, and the group selects its default one in Start.
 */
#include "ui/widgets/SliderWidgets.h"

#include <cmath>

#include "engine/audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/gui/Layout.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/PreferenceStore.h"

ENGINE_REGISTER_TYPE(PopoutSlider, "PopoutSlider", engine::Script, ENGINE_METHOD(SetIconFaderPreset))
ENGINE_REGISTER_TYPE(Tolvane::UI::SliderButtonControls, "Tolvane.UI.SliderButtonControls", engine::Script,
                     ENGINE_METHOD(SetSlider))
ENGINE_REGISTER_TYPE(Tolvane::UI::SliderValueSetter, "Tolvane.UI.SliderValueSetter", engine::Script,
                     ENGINE_METHOD(SetToggleValue))
ENGINE_REGISTER_TYPE(Tolvane::UI::ToggleValueSetter, "Tolvane.UI.ToggleValueSetter", engine::Script,
                     ENGINE_METHOD(SetToggleValue))
ENGINE_REGISTER_TYPE(Tolvane::UI::Tab, "Tolvane.UI.Tab", engine::Script, ENGINE_METHOD(OnSelect),
                     ENGINE_METHOD(OnDeselect))
ENGINE_REGISTER_TYPE(Tolvane::UI::TabGroup, "Tolvane.UI.TabGroup", engine::Script, ENGINE_METHOD(DeselectAllTabs))
ENGINE_REGISTER_TYPE(Tolvane::UI::ToggleAllChildrenButton, "Tolvane.UI.ToggleAllChildrenButton", engine::Script,
                     ENGINE_METHOD(Toggle), ENGINE_METHOD(OnClick), ENGINE_METHOD(Toogle))
ENGINE_REGISTER_TYPE(SetImageAlphaThreshold, "SetImageAlphaThreshold", engine::Script)
ENGINE_REGISTER_TYPE(PlayButtonSound, "PlayButtonSound", engine::Script)
ENGINE_REGISTER_TYPE(Tolvane::ButtonToggler, "Tolvane.ButtonToggler", engine::Script, ENGINE_METHOD(Undo))

using engine::GameObject;
using engine::Ref;

// --- PopoutSlider ---------------------------------------------------------------------

void PopoutSlider::VisitFields(engine::FieldVisitor& v) {
    v.Field("_showButton", _showButton);
    v.Field("_sliderHolderFader", _sliderHolderFader);
    v.Field("_slider", _slider);
    v.Field("_iconRanges", _iconRanges);
    v.Field("_iconFaderPreset", _iconFaderPreset);
}

void PopoutSlider::OnEnable() {
    // Tokens replace the earlier ones, so a re-enable still listens once.
    if (engine::Slider* s = _slider.Get()) {
        sliderToken_ = s->onValueChanged.Subscribe([this](float v) { SetSliderValue(v, true); });
    }
    if (engine::Button* b = _showButton.Get()) {
        buttonToken_ = b->onClick.Subscribe([this] { OnToggleSliderPopout(); });
    }
    // Must run before values arrive, because it fills the iconFader references that
    // UpdateSliderVisuals reads.
    SetIconFaderPreset();
    // The first argument means fading out, so the holder starts hidden at once, without an
    // animation.
    if (Tolvane::UI::UIFader* f = _sliderHolderFader.Get()) f->Fade(true, true);
}

void PopoutSlider::OnDisable() {
    sliderToken_ = {};
    buttonToken_ = {};
}

void PopoutSlider::SetIconFaderPreset() {
    for (SliderIconRange& range : _iconRanges) {
        GameObject* icon = range.iconGO.Get();
        Tolvane::UI::UIFader* fader = icon ? icon->GetComponent<Tolvane::UI::UIFader>() : nullptr;
        // A fader is added when a preset is set and the icon has none. Without a preset an
        // existing fader is used as it is, and an icon with no fader is switched on and off
        // instead.
        if (icon && _iconFaderPreset && !fader) fader = icon->AddComponent<Tolvane::UI::UIFader>();
        if (fader && _iconFaderPreset) fader->SetPreset(_iconFaderPreset.Get());
        range.iconFader = fader;
    }
}

void PopoutSlider::SetSliderValue(float value, bool sendCallback) {
    // The visuals change before the event is raised, so listeners see icons that match the value.
    UpdateSliderVisuals(value);
    if (sendCallback) onSliderValueChange.Raise(value);
}

void PopoutSlider::UpdateSliderVisuals(float value) {
    // Set without notifying, because this also runs from the slider's own change event and would
    // otherwise call itself again.
    if (engine::Slider* s = _slider.Get()) s->SetValueWithoutNotify(value);
    for (SliderIconRange& range : _iconRanges) {
        // Each range is judged by itself, so overlapping ranges can show several icons at once.
        const bool in = range.Contains(value);
        if (Tolvane::UI::UIFader* f = range.iconFader.Get()) {
            // The fader's present direction is checked first, so dragging within a range does not
            // restart its fade on every change.
            if (in && f->isFadingOut()) {
                f->FadeIn();
            } else if (!in && !f->isFadingOut()) {
                f->FadeOut();
            }
        } else if (GameObject* icon = range.iconGO.Get()) {
            // An icon without a fader simply appears or disappears.
            icon->SetActive(in);
        }
    }
}

void PopoutSlider::OnToggleSliderPopout() {
    Tolvane::UI::UIFader* f = _sliderHolderFader.Get();
    // A holder that is fading out counts as hidden, so a press during the fade opens it again.
    if (f) OnToggleSliderPopout(f->isFadingOut());
}

void PopoutSlider::OnToggleSliderPopout(bool show) {
    // Fade takes the opposite sense to show: true means out.
    if (Tolvane::UI::UIFader* f = _sliderHolderFader.Get()) f->Fade(!show);
}

void PopoutSlider::OnToggleSliderPopout(bool show, bool isInstant) {
    if (Tolvane::UI::UIFader* f = _sliderHolderFader.Get()) f->Fade(!show, isInstant);
}

namespace Tolvane::UI {

// --- SliderButtonControls ---------------------------------------------------------------

void SliderButtonControls::VisitFields(engine::FieldVisitor& v) {
    v.Field("_sliderIncrementAmount", _sliderIncrementAmount);
    v.Field("_snapToClosestIncrement", _snapToClosestIncrement);
    v.Field("_sliderSnapValue", _sliderSnapValue);
    v.Field("_slider", _slider);
}

void SliderButtonControls::OnEnable() {
    // A slider assigned beforehand is kept; the component on the same object is the fallback.
    if (!_slider) _slider = GetComponent<engine::Slider>();
}

void SliderButtonControls::IncrementSlider(float value) {
    // Goes through SetSlider, so the sum is snapped as well, not just the amount added.
    if (engine::Slider* s = _slider.Get()) SetSlider(s->value() + value);
}

void SliderButtonControls::DecrementSlider(float value) {
    if (engine::Slider* s = _slider.Get()) SetSlider(s->value() - value);
}

void SliderButtonControls::SetSlider(float finalValue) {
    // A grid of 0 or less has no steps to snap to (and would give NaN).
    if (_snapToClosestIncrement && _sliderSnapValue > 0.0f) {
        // Rounds to the nearest multiple: with a grid of 0.25, a value of 0.6 is 2.4 steps, rounds
        // to 2 and gives 0.5.
        finalValue = std::nearbyint(finalValue / _sliderSnapValue) * _sliderSnapValue;
    }
    if (engine::Slider* s = _slider.Get()) s->SetValue(finalValue);
}

// --- value setters ------------------------------------------------------------------------

void SliderValueSetter::VisitFields(engine::FieldVisitor& v) {
    v.Field("_playerPrefsKey", _playerPrefsKey);
    v.Field("_defaultValue", _defaultValue);
    v.Field("_setOnEnable", _setOnEnable);
}

void SliderValueSetter::Awake() {
    // The flag chooses between loading once in Awake and loading again at every enable; the two
    // methods test it in opposite ways, so one of them acts.
    if (!_setOnEnable) SetToggleValue();
}

void SliderValueSetter::OnEnable() {
    if (_setOnEnable) SetToggleValue();
}

void SliderValueSetter::SetToggleValue() {
    engine::Slider* slider = GetComponent<engine::Slider>();
    if (!slider) return;
    // Loaded before the first subscription, so the first load is not written straight back to the
    // preferences.
    slider->SetValue(engine::PlayerPrefs::GetFloat(_playerPrefsKey, _defaultValue));
    // One listener however often this runs: each would store the same value.
    const std::string key = _playerPrefsKey;
    // The key is captured by value, so the listener goes on using the key that was loaded even if
    // the field changes afterwards.
    token_ = slider->onValueChanged.Subscribe([key](float v) { engine::PlayerPrefs::SetFloat(key, v); });
}

void ToggleValueSetter::VisitFields(engine::FieldVisitor& v) {
    v.Field("_playerPrefsKey", _playerPrefsKey);
    v.Field("_defaultValue", _defaultValue);
    v.Field("_setOnEnable", _setOnEnable);
    v.Field("_invokeOnInitialize", _invokeOnInitialize);
}

void ToggleValueSetter::Awake() {
    if (!_setOnEnable) SetToggleValue();
}

void ToggleValueSetter::OnEnable() {
    if (_setOnEnable) SetToggleValue();
}

void ToggleValueSetter::SetToggleValue() {
    engine::Toggle* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    // Stored as an integer, where exactly 1 means on and any other number reads as off.
    toggle->SetIsOn(engine::PlayerPrefs::GetInt(_playerPrefsKey, _defaultValue ? 1 : 0) == 1);
    const std::string key = _playerPrefsKey;
    token_ = toggle->onValueChanged.Subscribe([key](bool on) { engine::PlayerPrefs::SetInt(key, on ? 1 : 0); });
    // Tells both kinds of listener the loaded state by hand. The subscription made just above
    // hears it too, so a default that was not yet stored gets written here.
    if (_invokeOnInitialize) {
        toggle->onValueChangedCalls.Invoke(engine::CallArg{toggle->isOn()});
        toggle->onValueChanged.Raise(toggle->isOn());
    }
}

// --- tabs ------------------------------------------------------------------------------

void Tab::VisitFields(engine::FieldVisitor& v) {
    v.Field("_tabIndex", _tabIndex);
    v.Field("_tabGroup", _tabGroup);
    v.Field("_targetGO", _targetGO);
    v.Field("_selectedColor", _selectedColor);
}

void Tab::Awake() {
    _image = GetComponent<engine::Image>();
    // The colour found at Awake becomes the unselected one, so it has to be read before OnSelect
    // tints the image.
    if (engine::Image* i = _image.Get()) _unselectedColor = i->color;
    if (TabGroup* g = _tabGroup.Get()) g->Register(_tabIndex, this);
}

void Tab::OnSelect() {
    // This clears the tab being selected as well, so it has to come first; done last, it would
    // hide the page that was just shown.
    if (TabGroup* g = _tabGroup.Get()) g->DeselectAllTabs();
    if (GameObject* page = _targetGO.Get()) page->SetActive(true);
    if (engine::Image* i = _image.Get()) i->color = _selectedColor;
}

void Tab::OnDeselect() {
    if (GameObject* page = _targetGO.Get()) page->SetActive(false);
    if (engine::Image* i = _image.Get()) i->color = _unselectedColor;
}

// A second tab with the same index replaces the first, which DeselectAllTabs then no longer
// reaches.
void TabGroup::Register(int index, Tab* tab) { _tabDict[index] = tab; }

Tab* TabGroup::TabAt(int index) const {
    auto it = _tabDict.find(index);
    return it == _tabDict.end() ? nullptr : it->second.Get();
}

void TabGroup::Start() {
    // If no tab has registered under the default index, nothing is selected and the pages stay as
    // they are.
    if (Tab* tab = TabAt(_defaultIndex)) tab->OnSelect();
}

void TabGroup::DeselectAllTabs() {
    // Works on a copy, because switching pages can run other code that registers a tab and changes
    // the map during the loop.
    const auto tabs = _tabDict;
    for (const auto& [index, ref] : tabs) {
        if (Tab* t = ref.Get()) t->OnDeselect();
    }
}

// --- ToggleAllChildrenButton -------------------------------------------------------------

void ToggleAllChildrenButton::VisitFields(engine::FieldVisitor& v) {
    v.Field("_excludedTransformList", _excludedTransformList);
    v.Field("_arrowRectransform", _arrowRectransform);
    v.Field("_toggledAngle", _toggledAngle);
    v.Field("_untoggledAngle", _untoggledAngle);
    v.Field("_defaultToggled", _defaultToggled);
    v.Field("_savePlayerPrefs", _savePlayerPrefs);
}

// The object's name is part of the key, so renaming it drops the saved state, and objects with
// equal names share one.
std::string ToggleAllChildrenButton::PrefKey() const { return PREF_IS_TOGGLED + gameObject()->name; }

void ToggleAllChildrenButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) clickToken_ = button->onClick.Subscribe([this] { OnClick(); });
}

void ToggleAllChildrenButton::Start() {
    // The saved state is used when saving is on, with _defaultToggled standing in until something
    // has been stored.
    _isToggled = _savePlayerPrefs ? engine::PlayerPrefs::GetInt(PrefKey(), _defaultToggled ? 1 : 0) == 1
                                  : _defaultToggled;
    Toggle();
}

// Applies _isToggled and does not flip it; callers set the flag first. That lets Start use it to
// bring the children, the arrow and the stored value in line with the initial state.
void ToggleAllChildrenButton::Toggle() {
    // The children are collected first, since SetActive can run code that adds or removes some
    // while the loop is going. The references are then checked, as a child may have gone
    // meanwhile.
    std::vector<Ref<GameObject>> children;
    for (const auto& child : gameObject()->children()) children.emplace_back(child.get());
    for (const Ref<GameObject>& c : children) {
        GameObject* g = c.Get();
        if (!g) continue;
        bool excluded = false;
        // Excluded children keep whatever active state they have.
        for (const auto& t : _excludedTransformList) excluded = excluded || t.Get() == g->transform();
        if (!excluded) g->SetActive(_isToggled);
    }
    if (engine::Transform* arrow = _arrowRectransform.Get()) {
        arrow->SetLocalEulerAngles(
            engine::Vector3(0.0f, 0.0f, static_cast<float>(_isToggled ? _toggledAngle : _untoggledAngle)));
    }
    // Runs on each call, so the first Start already stores the default.
    if (_savePlayerPrefs) engine::PlayerPrefs::SetInt(PrefKey(), _isToggled ? 1 : 0);
}

void ToggleAllChildrenButton::Toogle(bool toggled) {
    // Sets a given state rather than flipping it, so repeating the call with the same value leaves
    // the same result.
    _isToggled = toggled;
    Toggle();
}

void ToggleAllChildrenButton::OnClick() {
    _isToggled = !_isToggled;
    Toggle();
    // A list above lays itself out again at once, and its scroll view follows.
    GameObject* parent = gameObject()->parent();
    // The search begins at the parent, so a layout group on this object itself is not picked.
    auto* group = parent ? parent->GetComponentInParent<engine::HorizontalOrVerticalLayoutGroup>() : nullptr;
    if (!group) return;
    // Switching off and on makes the group go through its enable step again, now with the changed
    // set of active children. The scroll view gets the same treatment, and the forced rebuild
    // comes last, when both are enabled again.
    group->SetEnabled(false);
    group->SetEnabled(true);
    if (auto* scroll = group->GetComponentInParent<engine::ScrollRect>()) {
        scroll->SetEnabled(false);
        scroll->SetEnabled(true);
    }
    if (auto* rect = dynamic_cast<engine::RectTransform*>(group->transform())) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
}

} // namespace Tolvane::UI

// --- SetImageAlphaThreshold, PlayButtonSound -------------------------------------------------

void SetImageAlphaThreshold::OnEnable() {
    if (!image) image = GetComponent<engine::Image>();
    engine::Image* i = image.Get();
    if (!i) return;
    // Pixels with an alpha below the threshold stop counting as hits, so clicks there miss the
    // image. It is set even when the warning below is logged.
    i->alphaHitTestMinimumThreshold = alphaTestThreshold;
    if (!i->sprite || !i->sprite->texture()) {
        engine::Log::Warning("Unable to change Alpha hit threshold for object '{0}'. Sprites texture is not marked as "
                             "readable in the import settings",
                             gameObject()->name);
    }
}

void SetImageAlphaThreshold::OnDisable() {
    // Goes back to 0, where the whole rectangle takes hits, and not to a value set before
    // OnEnable.
    if (engine::Image* i = image.Get()) i->alphaHitTestMinimumThreshold = 0.0f;
}

void PlayButtonSound::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        // The listener captures nothing, so it does not depend on this component's fields.
        clickToken_ = button->onClick.Subscribe([] { engine::SoundManager::PlaySfxFromGroup(SOUND_GROUP); });
    }
}

namespace Tolvane {

void ButtonToggler::OnPointerClick(engine::PointerEventData&) {
    if (GameObject* g = _tagetGO.Get()) g->SetActive(_toogleEnable);
    // A delay of 0 or less makes the change permanent.
    if (_undoAfterSeconds > 0) Invoke("Undo", static_cast<float>(_undoAfterSeconds));
}

void ButtonToggler::Undo() {
    // Sets the opposite of _toogleEnable, not the state before the click: a target that was
    // already active when a click enabled it still ends up inactive.
    if (GameObject* g = _tagetGO.Get()) g->SetActive(!_toogleEnable);
}

} // namespace Tolvane
