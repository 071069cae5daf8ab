#pragma once
// Dropdown: picks one of a list of options. Clicking it opens a list of the options
// above the rest of the UI (a click outside closes it); choosing one sets the value,
// shows it in the caption and notifies. Setting the value from code updates the
// caption without notifying.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/CallList.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/Selectable.h"
#include "engine/gui/Text.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        Ref<Sprite> image;
        void VisitFields(FieldVisitor& v) {
            v.Field("text", text);
            v.Field("image", image);
        }
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Event<int> onValueChanged;
    CallList onValueChangedCalls;
    // Look of the generated list.
    float itemHeight = 30.0f;
    int itemFontSize = 16;
    Color listColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color selectedItemColor{0.85f, 0.9f, 1.0f, 1.0f};

    int value() const { return value_; }
    // Sets the value (clamped to the options) and the caption; listeners are not told.
    void SetValue(int v);
    void SetValueWithoutNotify(int v) { SetValue(v); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();
    // What choosing an option in the open list does.
    void OnSelectItem(int index);
    // The open list (null when closed), for tests and styling.
    GameObject* listObject() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;
    void OnCancel(BaseEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

    void VisitFields(FieldVisitor& v) {
        Selectable::VisitFields(v);
        v.Field("options", options);
        v.Field("captionText", captionText);
        v.Field("captionImage", captionImage);
        v.Field("value", value_);
        v.Field("onValueChanged", onValueChangedCalls);
        v.Field("itemHeight", itemHeight);
        v.Field("itemFontSize", itemFontSize);
        RefreshShownValue();
    }

private:
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

} // namespace engine
