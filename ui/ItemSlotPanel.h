/*
 * Fills a panel's list from a vector of items, reusing slots from the previous fill before
 * creating new ones. Set starts the routine and keeps its handle in fill_, which the next Set and
 * OnDestroy use to stop it. The routine calls PreSet, hands item i to slot i, trims the slots left
 * over, and calls PostSet a frame later. _slotList is the state shared by the fill and the slot
 * methods, and a slot's index in it is its item's index.
 */
#pragma once
// ItemSlotPanel<T>: a list of item slots filled by a routine on the persistent host,
// so a fill goes on while the panel is hidden, optionally a batch of slots a frame.
// A fill ends with its panel, and a new fill replaces the running one: two fills
// over one list would interleave their slots.
#include <vector>

#include "engine/core/Routine.h"
#include "engine/gui/RectTransform.h"
#include "services/time/TimeManager.h"
#include "ui/SlotPanel.h"

namespace Tolvane::UI {

template <class T> class ItemSlotPanel : public Panel {
public:
    // Init has to run before the first fill for the scroll reset to work, since it records the
    // content's starting position here. If the slot parent is not a RectTransform the cast gives
    // null and fills leave the scroll position alone.
    void Init() override {
        Panel::Init();
        _contentRectTF = dynamic_cast<engine::RectTransform*>(_slotParentTF.Get());
        if (engine::RectTransform* rt = _contentRectTF.Get()) _defaultScrollPosition = rt->anchoredPosition();
    }

    // A fill replaced midway never reaches its trimming or its PostSet, so slots from a longer
    // earlier list stay until the new fill finishes.
    virtual engine::RoutineHandle Set(std::vector<T> itemList) {
        TimeManager::Stop(fill_);
        fill_ = TimeManager::Start(SetCoroutine(std::move(itemList)));
        return fill_;
    }
    virtual engine::Routine SetCoroutine(std::vector<T> itemList) {
        return Fill(engine::Ref<ItemSlotPanel>(this), std::move(itemList));
    }
    virtual void PreSet() {}
    virtual void PostSet() {}

    // Appends at most one slot per call, so indexes must be asked for in order: with 2 slots,
    // index 2 creates the third, while index 5 also appends one but returns null. Fill counts up
    // from 0 and meets this rule.
    virtual ItemSlot<T>* GetOrCreateSlot(int index) {
        if (index >= static_cast<int>(_slotList.size())) _slotList.emplace_back(CreateSlot());
        return GetSlot(index);
    }
    virtual ItemSlot<T>* CreateSlot() {
        engine::GameObject* parent = _slotParentTF ? _slotParentTF->gameObject() : nullptr;
        engine::GameObject* g = GameObjectUtils::AddChild(parent, _slotPrefab.Get());
        return g ? g->GetComponent<ItemSlot<T>>() : nullptr;
    }
    // Later slots move down by one after the erase, so an index held from before the call then
    // names a different slot.
    virtual void RemoveSlot(int index) {
        if (index < 0 || index >= static_cast<int>(_slotList.size())) return;
        if (ItemSlot<T>* s = _slotList[std::size_t(index)].Get()) {
            engine::Destroy(s->gameObject());
            _slotList.erase(_slotList.begin() + index);
        }
    }
    virtual ItemSlot<T>* GetSlot(int index) {
        if (index < 0 || index >= static_cast<int>(_slotList.size())) return nullptr;
        return _slotList[std::size_t(index)].Get();
    }
    virtual const std::vector<engine::Ref<ItemSlot<T>>>& GetAllSlots() const { return _slotList; }
    virtual void DestroyAllSlots() {
        for (auto& s : _slotList)
            if (ItemSlot<T>* slot = s.Get()) engine::Destroy(slot->gameObject());
        _slotList.clear();
    }
    void RemoveUnusedSlots(int count) { detail::RemoveFromEnd(_slotList, count); }

    bool isFilling() const { return fill_.IsRunning(); }

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_slotPrefab", _slotPrefab);
        v.Field("_slotParentTF", _slotParentTF);
        v.Field("_batchInstantiateCount", _batchInstantiateCount);
    }

    engine::Ref<engine::GameObject> _slotPrefab;
    engine::Ref<engine::Transform> _slotParentTF;
    int _batchInstantiateCount = 0;
    engine::Ref<engine::RectTransform> _contentRectTF;
    engine::Vector2 _defaultScrollPosition;

protected:
    void OnDestroy() override { TimeManager::Stop(fill_); }

    std::vector<engine::Ref<ItemSlot<T>>> _slotList;

private:
    // Every step re-checks the panel: the host outlives it.
    static engine::Routine Fill(engine::Ref<ItemSlotPanel> self, std::vector<T> items) {
        if (!self) co_return;
        self->PreSet();
        if (engine::RectTransform* rt = self->_contentRectTF.Get())
            rt->SetAnchoredPosition(self->_defaultScrollPosition);
        int used = 0;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (!self) co_return;
            if (ItemSlot<T>* slot = self->GetOrCreateSlot(i)) slot->Set(items[std::size_t(i)]);
            ++used;
            // The test is on the index, so the first pause comes after a single slot: with a batch
            // of 3 the routine yields after items 0, 3 and 6. A count of 0 fills the whole list
            // without pausing.
            if (self->_batchInstantiateCount > 0 && i % self->_batchInstantiateCount == 0) co_await engine::NextFrame{};
        }
        if (!self) co_return;
        // The number passed is how many items were walked, counted even where no slot could be
        // had, so it matches the list positions in use. An empty item list passes 0.
        self->RemoveUnusedSlots(used);
        co_await engine::NextFrame{};
        if (self) self->PostSet();
    }

    engine::RoutineHandle fill_;
};

} // namespace Tolvane::UI
