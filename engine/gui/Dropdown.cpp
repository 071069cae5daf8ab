/*
 * Keeps a chosen index in step with its caption, and builds the option list from ordinary UI
 * objects while it is open. Show creates a blocker under the root canvas and a list under the
 * dropdown, with one button per option; those buttons lead to OnSelectItem, which sets the value,
 * closes the list and then notifies. list_ and blocker_ hold the open state, and Hide clears both.
 */
#include "engine/gui/Dropdown.h"

#include <algorithm>

#include "engine/data/TypeRegistry.h"
#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"

ENGINE_REGISTER_TYPE(engine::Dropdown, "engine.Dropdown", engine::Selectable)

namespace engine {

namespace {
// The list draws above every other canvas.
constexpr int LIST_SORTING_ORDER = 30000;

RectTransform* MakeRect(const std::string& name, Transform* parent) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent, false);
    return g->AddComponent<RectTransform>();
}
} // namespace

void Dropdown::SetValue(int v) {
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs an upper bound no lower than the lower one.
    value_ = options.empty() ? 0 : std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // VisitFields can write value_ without clamping, so the range is checked again here; an index
    // outside the options gives an empty caption.
    const OptionData* o =
        value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(value_)] : nullptr;
    if (Text* t = captionText.Get()) t->text = o ? o->text : std::string();
    if (Image* i = captionImage.Get()) {
        i->sprite = o ? o->image : nullptr;
        i->SetEnabled(o && o->image);
    }
}

void Dropdown::OnSelectItem(int index) {
    // A bad index is dropped, not clamped as SetValue would do, and the list stays open.
    if (index < 0 || index >= static_cast<int>(options.size())) return;
    const int before = value_;
    SetValue(index);
    // The list closes before listeners run, so they see the dropdown collapsed and may open it
    // again. Choosing the present value closes it without notifying.
    Hide();
    if (value_ != before) {
        onValueChangedCalls.Invoke(CallArg{static_cast<std::int64_t>(value_)});
        onValueChanged.Raise(value_);
    }
}

void Dropdown::Show() {
    // Refusing to open twice keeps list_ and blocker_ from losing track of the first pair.
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable()) return;
    auto* self = dynamic_cast<RectTransform*>(transform());
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!self || !canvas) return;
    Canvas* root = canvas->rootCanvas();

    // A blocker over the whole canvas closes the list on a click outside it.
    RectTransform* blocker = MakeRect("Blocker", root->transform());
    blocker->SetAnchors({0, 0}, {1, 1});
    blocker->SetSizeDelta({0, 0});
    blocker->SetAnchoredPosition({0, 0});
    auto* bc = blocker->gameObject()->AddComponent<Canvas>();
    bc->overrideSorting = true;
    // One below the list, 29999 against 30000, so items win the pointer over the blocker.
    bc->sortingOrder = LIST_SORTING_ORDER - 1;
    blocker->gameObject()->AddComponent<GraphicRaycaster>();
    // Invisible, but it gives the blocker's raycaster a graphic to hit.
    blocker->gameObject()->AddComponent<Image>()->color = Color::clear();
    // The callbacks hold a Ref and test it, since a click may come after the dropdown is gone.
    Ref<Dropdown> me(this);
    auto* bb = blocker->gameObject()->AddComponent<Button>();
    bb->transition = Transition::None;
    Track(bb->onClick.Subscribe([me] {
        if (me) me->Hide();
    }));
    blocker_ = blocker->gameObject();

    // The list hangs below the dropdown, as wide as it.
    RectTransform* list = MakeRect("Dropdown List", self);
    // Anchored along the dropdown's bottom edge with the pivot at its own top, so it grows
    // downwards: four options of height 30 make it 120 high.
    list->SetAnchors({0, 0}, {1, 0});
    list->SetPivot({0.5f, 1.0f});
    const float height = itemHeight * static_cast<float>(options.size());
    list->SetSizeDelta({0, height});
    list->SetAnchoredPosition({0, 0});
    auto* lc = list->gameObject()->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = LIST_SORTING_ORDER;
    list->gameObject()->AddComponent<GraphicRaycaster>();
    list->gameObject()->AddComponent<Image>()->color = listColor;
    for (std::size_t i = 0; i < options.size(); ++i) {
        RectTransform* item = MakeRect("Item " + std::to_string(i) + ": " + options[i].text, list);
        item->SetAnchors({0, 1}, {1, 1});
        item->SetPivot({0.5f, 1.0f});
        item->SetSizeDelta({0, itemHeight});
        // Offsets run down from the list's top edge: with height 30, item 2 sits at -60.
        item->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        auto* bg = item->gameObject()->AddComponent<Image>();
        bg->color = static_cast<int>(i) == value_ ? selectedItemColor : listColor;
        auto* button = item->gameObject()->AddComponent<Button>();
        button->targetGraphic = bg;
        const int index = static_cast<int>(i);
        Track(button->onClick.Subscribe([me, index] {
            if (me) me->OnSelectItem(index);
        }));
        RectTransform* label = MakeRect("Item Label", item);
        label->SetAnchors({0, 0}, {1, 1});
        label->SetSizeDelta({-20, 0});
        label->SetAnchoredPosition({0, 0});
        auto* t = label->gameObject()->AddComponent<Text>();
        t->text = options[i].text;
        t->fontSize = itemFontSize;
        t->color = itemTextColor;
        t->alignment = TextAnchor::MiddleLeft;
        // The label lets the pointer through to the item's background, which is the button's
        // target graphic.
        t->raycastTarget = false;
    }
    list_ = list->gameObject();
}

// Harmless when already closed. Clearing the refs makes IsExpanded false at once, whenever the
// objects themselves go away.
void Dropdown::Hide() {
    if (GameObject* l = list_.Get()) Destroy(l);
    if (GameObject* b = blocker_.Get()) Destroy(b);
    list_ = nullptr;
    blocker_ = nullptr;
}

void Dropdown::OnPointerClick(PointerEventData&) { Show(); }
void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The blocker lives under the root canvas, not under the dropdown, so it would stay behind and
    // keep catching clicks without this.
    Hide();
    Selectable::OnDisable();
}

} // namespace engine
