#pragma once
// Arbitrates one value wanted by several requesters: each request is held
// under an integer ticket with a priority; the value is the request of the
// highest priority, or the default when none is held.
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "foundation/collections/PriorityPair.h"

template <class T> class TicketPriorityQueue {
public:
    using SortKey = std::function<T(const PriorityPair<T>&)>;
    using const_iterator = typename std::vector<T>::const_iterator;

    explicit TicketPriorityQueue(T defaultValue, SortKey customSort = nullptr)
        : _defaultValue(std::move(defaultValue)), _sortingOverride(std::move(customSort)) {
        Reset();
    }

    // Adds or replaces a request; returns its ticket. A held identifier is
    // replaced; anything else gets the smallest free non-negative ticket.
    int Add(int identifier, float priority, T item) {
        int ticket = 0;
        if (_idDictionary.empty()) {
            ticket = 0;
        } else if (auto it = _idDictionary.find(identifier); it != _idDictionary.end()) {
            EraseFromData(identifier);
            ticket = identifier;
        } else {
            ticket = SmallestFreeTicket();
        }
        _idDictionary.insert_or_assign(ticket, PriorityPair<T>(priority, std::move(item)));
        _data.push_back(ticket);
        Sort();
        return ticket;
    }

    // Withdraws the request of a held ticket. Always returns -1, for the
    // caller to store back into its ticket variable.
    int Remove(int identifier) {
        if (_idDictionary.count(identifier) != 0) {
            EraseFromData(identifier);
            _idDictionary.erase(identifier);
        }
        return -1;
    }

    const T& GetValue() const { return _data.empty() ? _defaultValue : PairOf(_data.back()).item; }
    const T& value() const { return GetValue(); }

    void Reset() {
        _idDictionary.clear();
        _data.clear();
        _data.push_back(DEFAULT_TICKET);
    }

    // Items lowest priority first, the default included.
    std::vector<T> Items() const {
        std::vector<T> items;
        items.reserve(_data.size());
        for (int ticket : _data) items.push_back(PairOf(ticket).item);
        return items;
    }
    int Count() const { return static_cast<int>(_idDictionary.size()); }

private:
    static constexpr int DEFAULT_TICKET = -1;

    const PriorityPair<T>& PairOf(int ticket) const {
        if (ticket == DEFAULT_TICKET) return _defaultPair;
        return _idDictionary.at(ticket);
    }

    void EraseFromData(int ticket) { _data.erase(std::find(_data.begin(), _data.end(), ticket)); }

    int SmallestFreeTicket() const {
        int largest = _idDictionary.rbegin()->first;
        for (int candidate = 0; candidate <= largest + 1; ++candidate) {
            if (_idDictionary.count(candidate) == 0) return candidate;
        }
        return largest + 1;
    }

    void Sort() {
        std::stable_sort(_data.begin(), _data.end(), [this](int a, int b) {
            const PriorityPair<T>& pa = PairOf(a);
            const PriorityPair<T>& pb = PairOf(b);
            if (pa.priority != pb.priority) return pa.priority < pb.priority;
            if (_sortingOverride) {
                const T ka = _sortingOverride(pa);
                const T kb = _sortingOverride(pb);
                if (ka < kb) return true;
                if (kb < ka) return false;
            }
            return false;
        });
    }

    std::map<int, PriorityPair<T>> _idDictionary;
    std::vector<int> _data; // tickets in value order; DEFAULT_TICKET is the default pair
    T _defaultValue;
    PriorityPair<T> _defaultPair{-1.0f, _defaultValue};
    SortKey _sortingOverride;
};
