#pragma once
// A list kept in ascending order: items go in only through Add, which finds
// the place by bisection. Ordered by T's CompareTo when it has one, else by <=>.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Format.h"

template <class T> class PriorityList {
public:
    using const_iterator = typename std::vector<T>::const_iterator;
    using Predicate = std::function<bool(const T&)>;

    PriorityList() = default;

    // Inserts at the item's ordered place and returns that index. An item
    // equal to the first goes before it, one equal to the last after it, and
    // inside the list before its equals.
    int Add(T item) {
        const int n = Count();
        if (n == 0 || Compare(item, data[0]) <= 0) {
            data.insert(data.begin(), std::move(item));
            return 0;
        }
        if (Compare(item, data[static_cast<std::size_t>(n - 1)]) >= 0) {
            data.push_back(std::move(item));
            return n;
        }
        int lo = 0;
        int hi = n - 1;
        while (lo < hi - 1) {
            const int mid = (lo + hi) / 2;
            if (Compare(item, data[static_cast<std::size_t>(mid)]) > 0) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        data.insert(data.begin() + lo + 1, std::move(item));
        return lo + 1;
    }

    // std::out_of_range for a bad index.
    const T& operator[](int index) const { return data.at(CheckedIndex(index)); }
    void RemoveAt(int index) { data.erase(data.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index))); }
    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        const auto it = std::find(data.begin(), data.end(), item);
        if (it == data.end()) return false;
        data.erase(it);
        return true;
    }
    // Returns how many items were removed.
    int RemoveAll(const Predicate& match) { return static_cast<int>(std::erase_if(data, match)); }
    bool Contains(const T& item) const { return std::find(data.begin(), data.end(), item) != data.end(); }
    bool Exists(const Predicate& match) const { return FindIndex(match) >= 0; }
    int Count() const { return static_cast<int>(data.size()); }
    // The first or last matching item, or T's default.
    T Find(const Predicate& match) const {
        const auto it = std::find_if(data.begin(), data.end(), match);
        return it != data.end() ? *it : T{};
    }
    T FindLast(const Predicate& match) const {
        const auto it = std::find_if(data.rbegin(), data.rend(), match);
        return it != data.rend() ? *it : T{};
    }
    // The index of the first match, or -1.
    int FindIndex(const Predicate& match) const {
        const auto it = std::find_if(data.begin(), data.end(), match);
        return it != data.end() ? static_cast<int>(it - data.begin()) : -1;
    }
    void Clear() { data.clear(); }

    const_iterator begin() const { return data.begin(); }
    const_iterator end() const { return data.end(); }

    // Every item's text followed by one space ("1 2 3 "); empty for no items.
    std::string ToString() const {
        std::string text;
        for (const T& item : data) {
            text += engine::FormatValue(engine::FormatArg(item));
            text += ' ';
        }
        return text;
    }

    // True when every adjacent pair is in order.
    bool CheckConsistent() const {
        for (std::size_t i = 0; i + 1 < data.size(); ++i) {
            if (Compare(data[i], data[i + 1]) > 0) return false;
        }
        return true;
    }

private:
    static int Compare(const T& a, const T& b) {
        if constexpr (requires {
                          { a.CompareTo(b) } -> std::convertible_to<int>;
                      }) {
            const int c = a.CompareTo(b);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        } else {
            const auto c = a <=> b;
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
    }
    std::size_t CheckedIndex(int index) const {
        if (index < 0 || index >= Count()) {
            throw std::out_of_range("[PriorityList] index " + std::to_string(index) + " out of range");
        }
        return static_cast<std::size_t>(index);
    }

    std::vector<T> data;
};
