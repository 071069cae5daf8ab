/*
 * Turns a sequence of elements into rows on screen, where list position i shows element i.
 * InitSlots walks the elements, GetSlot returns the row already at that position or has AddSlot
 * copy the template, the row receives its element, and the rows beyond the last element are then
 * removed. Calling InitSlots again with new data therefore updates rows in place. The list holds
 * Refs, so a row destroyed elsewhere leaves an empty entry that keeps its position. The two panel
 * classes differ in where rows are parented and in which method reports a missing Slot component.
 */
#pragma once
// Slot panels keep one slot per element they are given: slots come from a row
// template on demand, are reused in order, and the surplus is destroyed from the
// end. ScrollSlotPanel<T> fills a scroll view's content; SlotPanel<T> a holder.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/ScrollRect.h"
#include "foundation/scene/GameObjectUtils.h"
#include "ui/Panel.h"
#include "ui/Slot.h"
#include "ui/UIUtils.h"

namespace Tolvane::UI {

namespace detail {
// The readable C++ name of a type, for the logs.
inline std::string ReadableName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer must release it with std::free
    // and not delete. If demangling fails, the raw type name is returned instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Destroys the surplus from the end, last first.
template <class S> void RemoveFromEnd(std::vector<engine::Ref<S>>& slots, int count) {
    // A negative count is treated as 0. With five slots and a count of 3, the entries at 4 and
    // then 3 go, and 0 to 2 keep their positions.
    while (static_cast<int>(slots.size()) > std::max(count, 0)) {
        if (S* s = slots.back().Get()) engine::Destroy(s->gameObject());
        // The entry is dropped even when its slot is already gone; otherwise the loop would never
        // end.
        slots.pop_back();
    }
}
} // namespace detail

template <class T> class ScrollSlotPanel : public Panel {
public:
    // With five rows and three items, rows 0 to 2 get the new items and rows 3 and 4 are
    // destroyed. An item whose slot is null is skipped, and an empty vector removes every row.
    virtual void InitSlots(const std::vector<T>& items) {
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (Slot<T>* slot = GetSlot(i)) slot->Set(items[std::size_t(i)]);
        RemoveUnusedSlots(static_cast<int>(items.size()));
    }

    Slot<T>* AddSlot() {
        engine::ScrollRect* scroll = _scrollRect.Get();
        if (!scroll) {
            engine::Log::Error("{0}:GetSlot - Please set the ScrollRect", ClassName());
            return nullptr;
        }
        engine::RectTransform* content = scroll->content.Get();
        if (!content) {
            engine::Log::Error("{0}:GetSlot - Please set the Content on ScrollRect", ClassName());
            return nullptr;
        }
        engine::GameObject* g = GameObjectUtils::AddChild(content->gameObject(), _slotPrefab.Get());
        if (!g) return nullptr;
        // The number is the content's child count at this moment, not the slot's index, so other
        // children of the content count too.
        g->name = _slotPrefab->name + std::to_string(content->childCount());
        auto* slot = g->GetComponent<Slot<T>>();
        _slotList.emplace_back(slot);
        return slot;
    }

    void DestroyAllSlots() { detail::RemoveFromEnd(_slotList, 0); }

    const std::vector<engine::Ref<Slot<T>>>& slotList() const { return _slotList; }

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_slotPrefab", _slotPrefab);
        v.Field("_scrollRect", _scrollRect);
    }

    engine::Ref<engine::GameObject> _slotPrefab;
    engine::Ref<engine::ScrollRect> _scrollRect;

protected:
    // The entry when it exists (even if destroyed since), else a new slot.
    Slot<T>* GetSlot(int index) {
        if (index < static_cast<int>(_slotList.size())) return _slotList[std::size_t(index)].Get();
        if (Slot<T>* slot = AddSlot()) return slot;
        engine::Log::Error("{0}:GetSlot - Slot prefab doesn't contain Slot<{1}>", ClassName(),
                           detail::ReadableName(typeid(T)));
        return nullptr;
    }
    void RemoveUnusedSlots(int count) { detail::RemoveFromEnd(_slotList, count); }
    // typeid on the polymorphic object gives the derived panel's class, so a log line names the
    // concrete panel and not this base.
    std::string ClassName() const { return detail::ReadableName(typeid(*this)); }

    // Scrolls the slot to the middle of the view once the layout has settled.
    void CenterSlot(Slot<T>* slot) { StartRoutine(CenterLater(engine::Ref<ScrollSlotPanel>(this), slot)); }

    std::vector<engine::Ref<Slot<T>>> _slotList;

private:
    // Both Refs are taken by value so they live in the coroutine's frame; a panel or slot
    // destroyed during the wait then tests as null below.
    static engine::Routine CenterLater(engine::Ref<ScrollSlotPanel> self, engine::Ref<Slot<T>> slot) {
        co_await engine::WaitForFrames(2);
        if (!self || !slot) co_return;
        engine::ScrollRect* scroll = self->_scrollRect.Get();
        auto* target = dynamic_cast<engine::RectTransform*>(slot->transform());
        if (!scroll || !target) co_return;
        // A view that scrolls both ways is centred horizontally only.
        if (scroll->horizontal)
            UIUtils::ScrollToCenter(scroll, target, 0);
        else if (scroll->vertical)
            UIUtils::ScrollToCenter(scroll, target, 1);
    }
};

template <class T> class SlotPanel : public Panel {
public:
    // Needs only iteration, so a range without size() works too. A member template cannot be
    // virtual, which makes InitSlot the place where a derived panel changes how a row is filled.
    template <class Range> void InitSlots(const Range& items) {
        int index = 0;
        for (const auto& item : items) {
            if (Slot<T>* slot = GetSlot(index)) InitSlot(index, slot, item);
            // Counted even when no slot was returned, so that the index stays in step with the
            // items.
            ++index;
        }
        RemoveUnusedSlots(index);
    }
    virtual void InitSlot(int, Slot<T>* itemSlot, const T& item) { itemSlot->Set(item); }

    Slot<T>* GetSlot(int index) {
        if (index < static_cast<int>(_slotList.size())) return _slotList[std::size_t(index)].Get();
        return AddSlot();
    }

    // Each failure is logged here, where its cause is known, so GetSlot adds no message of its
    // own.
    Slot<T>* AddSlot() {
        engine::RectTransform* holder = _slotHolder.Get();
        if (!holder) {
            engine::Log::Error("{0}:GetSlot - Please assign a transform to hold all slots", ClassName());
            return nullptr;
        }
        engine::GameObject* g = GameObjectUtils::AddChild(holder->gameObject(), _slotPrefab.Get());
        if (!g) {
            engine::Log::Error("{0}:GetSlot - Please assign a prefab for your slots", ClassName());
            return nullptr;
        }
        auto* slot = g->GetComponent<Slot<T>>();
        if (!slot) {
            engine::Log::Error("{0}: GetSlot - Slot prefab doesn't contain Slot<{1}>", ClassName(),
                               detail::ReadableName(typeid(T)));
            return nullptr;
        }
        _slotList.emplace_back(slot);
        return slot;
    }

    void RemoveUnusedSlots(int count) { detail::RemoveFromEnd(_slotList, count); }
    void DestroyAllSlots() { detail::RemoveFromEnd(_slotList, 0); }
    const std::vector<engine::Ref<Slot<T>>>& slotList() const { return _slotList; }

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_slotPrefab", _slotPrefab);
        v.Field("_slotHolder", _slotHolder);
    }

    engine::Ref<engine::GameObject> _slotPrefab;
    engine::Ref<engine::RectTransform> _slotHolder;

protected:
    std::string ClassName() const { return detail::ReadableName(typeid(*this)); }
    std::vector<engine::Ref<Slot<T>>> _slotList;
};

} // namespace Tolvane::UI
