#pragma once
// Resizing and shuffling of item vectors.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Random.h"

namespace Tolvane {

namespace detail {

template <class T> struct IsSharedPtr : std::false_type {};
template <class U> struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class U> struct IsUniquePtr<std::unique_ptr<U>> : std::true_type {};

// A newly made default item: a new object behind an owning pointer (one per
// call), otherwise the value-initialised T.
template <class T> T NewDefault() {
    if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        using U = typename T::element_type;
        if constexpr (!std::is_default_constructible_v<U> || std::is_abstract_v<U>) {
            return T{};
        } else if constexpr (IsSharedPtr<T>::value) {
            return std::make_shared<U>();
        } else {
            return std::make_unique<U>();
        }
    } else {
        return T{};
    }
}

} // namespace detail

class EnumerableUtils {
public:
    // Resizes in place to sz items, keeping the first min(old, sz). Every new
    // slot gets its own newly made default item. A negative size throws
    // std::out_of_range.
    template <class T> static std::vector<T>& Resize(std::vector<T>& items, int sz) {
        CheckSize(sz);
        const auto size = static_cast<std::size_t>(sz);
        if (items.size() > size) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(size), items.end());
        } else {
            items.reserve(size);
            while (items.size() < size) items.push_back(detail::NewDefault<T>());
        }
        return items;
    }

    // The same with new slots set to copies of c.
    template <class T> static std::vector<T>& Resize(std::vector<T>& items, int sz, const T& c) {
        CheckSize(sz);
        items.resize(static_cast<std::size_t>(sz), c);
        return items;
    }

    // Fisher-Yates: every order is equally likely. Uses a process-wide
    // generator seeded from entropy, so calls close in time still differ.
    template <class T> static std::vector<T>& Shuffle(std::vector<T>& items) { return Shuffle(items, SharedRng()); }

    // The same on the caller's generator (repeatable with a fixed seed).
    template <class T> static std::vector<T>& Shuffle(std::vector<T>& items, engine::SeededRandom& rng) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(rng.Next(0, static_cast<int>(i)));
            using std::swap;
            swap(items[i - 1], items[j]);
        }
        return items;
    }

private:
    static void CheckSize(int sz) {
        if (sz < 0) throw std::out_of_range("[EnumerableUtils] Resize - negative size " + std::to_string(sz));
    }
    static engine::SeededRandom& SharedRng() {
        static engine::SeededRandom rng;
        return rng;
    }
};

} // namespace Tolvane
