#pragma once
// A table addressed by two keys: a map from the first key to an inner map
// from the second key to the value. Every map operation of the outer table
// stays available; inner maps are made on the first write under a first key.
#include <map>
#include <stdexcept>
#include <vector>

template <class K1, class K2, class V> class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    using Outer = std::map<K1, std::map<K2, V>>;
    using Outer::Outer;

    // The value under both keys; std::out_of_range when either is missing.
    const V& Get(const K1& key1, const K2& key2) const {
        const auto outer = Outer::find(key1);
        if (outer != Outer::end()) {
            const auto inner = outer->second.find(key2);
            if (inner != outer->second.end()) return inner->second;
        }
        throw std::out_of_range("[MultiKeyDictionary] no value under the given pair of keys");
    }
    V& Get(const K1& key1, const K2& key2) {
        return const_cast<V&>(static_cast<const MultiKeyDictionary&>(*this).Get(key1, key2));
    }
    const V& operator()(const K1& key1, const K2& key2) const { return Get(key1, key2); }

    // Stores the value, replacing one already under the pair.
    void Set(const K1& key1, const K2& key2, V value) { (*this)[key1].insert_or_assign(key2, std::move(value)); }
    void Add(const K1& key1, const K2& key2, V value) { Set(key1, key2, std::move(value)); }

    bool ContainsKey(const K1& key1, const K2& key2) const {
        const auto outer = Outer::find(key1);
        return outer != Outer::end() && outer->second.count(key2) != 0;
    }
    bool ContainsKey(const K1& key1) const { return Outer::count(key1) != 0; }

    // Every value, first keys in order and second keys in order inside each.
    std::vector<V> Values() const {
        std::vector<V> values;
        for (const auto& [key1, inner] : *this) {
            for (const auto& [key2, value] : inner) values.push_back(value);
        }
        return values;
    }
};
