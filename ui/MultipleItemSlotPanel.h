#pragma once
// MultipleItemSlotPanel<T>: rows of item slots, each row under a parent of its own,
// filled like ItemSlotPanel's list: by a routine on the persistent host, optionally
// a batch a frame. A row's fill ends with its panel, and a new fill of a row stops
// that row's running one (two fills would append to one row's list in turn).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "services/time/TimeManager.h"
#include "ui/SlotPanel.h"

namespace Tolvane::UI {

namespace detail {
// Pointer-like elements can be missing; values never are.
template <class T> bool IsMissing(const T& t) {
    if constexpr (requires { t == nullptr; })
        return t == nullptr;
    else
        return false;
}
} // namespace detail

template <class T> class MultipleItemSlotPanel : public Panel {
public:
    using Row = std::vector<engine::Ref<ItemSlot<T>>>;

    virtual engine::RoutineHandle Set(int rowIndex, std::vector<T> itemList) {
        if (rowIndex < 0 || rowIndex >= static_cast<int>(_slotParentTFs.size())) {
            engine::Log::Error("MultipleItemSlotPanel:Set - Invalid rowIndex={0}", rowIndex);
            return {};
        }
        engine::RoutineHandle& fill = fills_[rowIndex];
        TimeManager::Stop(fill);
        fill = TimeManager::Start(SetCoroutine(rowIndex, std::move(itemList)));
        return fill;
    }
    virtual engine::Routine SetCoroutine(int rowIndex, std::vector<T> itemList) {
        return Fill(engine::Ref<MultipleItemSlotPanel>(this), rowIndex, std::move(itemList));
    }
    virtual void PreSet(int) {}
    virtual void PostSet(int) {}

    // A new slot under the row's parent, showing the item; null when the row or the template is missing.
    virtual ItemSlot<T>* CreateSlot(int rowIndex, T item) {
        if (rowIndex < 0 || rowIndex >= static_cast<int>(_slotParentTFs.size())) return nullptr;
        engine::Transform* parent = _slotParentTFs[std::size_t(rowIndex)].Get();
        engine::GameObject* g = GameObjectUtils::AddChild(parent ? parent->gameObject() : nullptr, _slotPrefab.Get());
        ItemSlot<T>* slot = g ? g->GetComponent<ItemSlot<T>>() : nullptr;
        if (slot) slot->Set(std::move(item));
        return slot;
    }
    virtual void RemoveSlot(int rowIndex, int slotIndex) {
        Row* row = Find(rowIndex);
        if (!row || slotIndex < 0 || slotIndex >= static_cast<int>(row->size())) return;
        if (ItemSlot<T>* s = (*row)[std::size_t(slotIndex)].Get()) engine::Destroy(s->gameObject());
        row->erase(row->begin() + slotIndex);
    }
    virtual ItemSlot<T>* GetSlot(int rowIndex, int slotIndex) {
        Row* row = Find(rowIndex);
        if (!row || slotIndex < 0 || slotIndex >= static_cast<int>(row->size())) return nullptr;
        return (*row)[std::size_t(slotIndex)].Get();
    }
    virtual const std::map<int, Row>& GetAllSlots() const { return _slotDict; }
    virtual void DestroyAllSlots(int rowIndex) {
        if (Row* row = Find(rowIndex)) {
            for (auto& s : *row)
                if (ItemSlot<T>* slot = s.Get()) engine::Destroy(slot->gameObject());
            row->clear();
        }
    }
    virtual void DestroyAllSlots() {
        for (auto& [index, row] : _slotDict) DestroyAllSlots(index);
        _slotDict.clear();
    }

    // The slot of any row holding this very item; null for a missing item or none.
    ItemSlot<T>* GetSlot(const T& item) {
        if (detail::IsMissing(item)) return nullptr;
        for (auto& [index, row] : _slotDict)
            for (auto& s : row)
                if (ItemSlot<T>* slot = s.Get(); slot && slot->item == item) return slot;
        return nullptr;
    }
    // Keeps the first `count` slots of the row, destroying the rest from the end.
    void DestroyUnusedSlots(int rowIndex, int count) {
        if (Row* row = Find(rowIndex)) detail::RemoveFromEnd(*row, count);
    }

    bool isFilling(int rowIndex) const {
        auto it = fills_.find(rowIndex);
        return it != fills_.end() && it->second.IsRunning();
    }

    void VisitFields(engine::FieldVisitor& v) {
        Panel::VisitFields(v);
        v.Field("_slotPrefab", _slotPrefab);
        v.Field("_slotParentTFs", _slotParentTFs);
        v.Field("_batchInstantiateCount", _batchInstantiateCount);
    }

    engine::Ref<engine::GameObject> _slotPrefab;
    std::vector<engine::Ref<engine::Transform>> _slotParentTFs;
    int _batchInstantiateCount = 0;

protected:
    void OnDestroy() override {
        for (auto& [index, fill] : fills_) TimeManager::Stop(fill);
    }

    std::map<int, Row> _slotDict;

private:
    Row* Find(int rowIndex) {
        auto it = _slotDict.find(rowIndex);
        return it == _slotDict.end() ? nullptr : &it->second;
    }

    // Every step re-checks the panel: the host outlives it. Slots are addressed by the
    // element's index; a reused slot is set again, only a new one is appended.
    static engine::Routine Fill(engine::Ref<MultipleItemSlotPanel> self, int rowIndex, std::vector<T> items) {
        if (!self) co_return;
        self->PreSet(rowIndex);
        self->_slotDict.try_emplace(rowIndex);
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (!self) co_return;
            T& item = items[std::size_t(i)];
            if (detail::IsMissing(item)) {
                engine::Log::Error("MultipleItemSlotPanel:SetCoroutine - Row {0} has no item at index {1}", rowIndex,
                                   i);
                continue;
            }
            if (ItemSlot<T>* slot = self->GetSlot(rowIndex, i)) {
                slot->Set(item);
            } else if (ItemSlot<T>* created = self->CreateSlot(rowIndex, item)) {
                self->_slotDict[rowIndex].emplace_back(created);
            }
            if (self->_batchInstantiateCount > 0 && i % self->_batchInstantiateCount == 0) co_await engine::NextFrame{};
        }
        co_await engine::NextFrame{};
        if (self) self->PostSet(rowIndex);
    }

    std::map<int, engine::RoutineHandle> fills_;
};

} // namespace Tolvane::UI
