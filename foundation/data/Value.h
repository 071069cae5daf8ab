#pragma once
// An untyped value, as JSON replies and loosely typed records carry them:
// null, bool, 32- and 64-bit ints, float, double, text, a list of values, or a
// table of text keys to values that keeps its insertion order.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/data/Enum.h"

namespace Tolvane {

enum class ValueKind { Null = 0, Bool, Int32, Int64, Float, Double, String, List, Table };
ENGINE_ENUM(ValueKind, "Tolvane.ValueKind", Null, Bool, Int32, Int64, Float, Double, String, List, Table)

class Value;
using ValueList = std::vector<Value>;

// Text keys to values in insertion order. Setting a present key replaces its
// value in place. Lookups scan the entries: tables here are records of a few
// fields, not indexes.
class ValueTable {
public:
    using Entry = std::pair<std::string, Value>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    ValueTable() = default;
    ValueTable(std::initializer_list<Entry> entries);

    // Defined below Value: an entry's size is not known here.
    std::size_t size() const;
    bool empty() const;
    void reserve(std::size_t n);
    void Clear();
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    const std::vector<Entry>& entries() const { return entries_; }

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    // The key's value, a null value appended first when absent.
    Value& operator[](std::string_view key);
    Value& Set(std::string_view key, Value value);
    // Appends without looking for the key (the caller knows it is new).
    Value& Append(std::string key, Value value);
    bool Remove(std::string_view key);

    friend bool operator==(const ValueTable& a, const ValueTable& b);

private:
    std::vector<Entry> entries_;
};

class Value {
public:
    using Storage = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                 ValueList, ValueTable>;

    Value() = default;
    Value(std::nullptr_t) {}
    // Only a real bool: a pointer never turns into a Bool value.
    template <class B>
    requires std::same_as<B, bool> Value(B v) : storage_(v) {}
    // Integers of up to 32 bits (and unsigned ones below 32) are Int32, wider ones Int64.
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) Value(I v) {
        if constexpr ((std::is_signed_v<I> && sizeof(I) <= 4) || (std::is_unsigned_v<I> && sizeof(I) < 4)) {
            storage_ = static_cast<std::int32_t>(v);
        } else {
            storage_ = static_cast<std::int64_t>(v);
        }
    }
    Value(float v) : storage_(v) {}
    Value(double v) : storage_(v) {}
    // Texts are explicit so a text argument never turns into a Value by accident.
    explicit Value(std::string v) : storage_(std::move(v)) {}
    explicit Value(std::string_view v) : storage_(std::string(v)) {}
    explicit Value(const char* v) : storage_(std::string(v ? v : "")) {}
    explicit Value(char v) : storage_(std::string(1, v)) {}
    Value(ValueList v) : storage_(std::move(v)) {}
    Value(ValueTable v) : storage_(std::move(v)) {}

    ValueKind kind() const { return static_cast<ValueKind>(storage_.index()); }
    bool IsNull() const { return kind() == ValueKind::Null; }
    bool IsNumber() const {
        const ValueKind k = kind();
        return k == ValueKind::Int32 || k == ValueKind::Int64 || k == ValueKind::Float || k == ValueKind::Double;
    }
    template <class T> bool Is() const { return std::holds_alternative<T>(storage_); }
    template <class T> const T* TryGet() const { return std::get_if<T>(&storage_); }
    template <class T> T* TryGet() { return std::get_if<T>(&storage_); }

    const bool* AsBool() const { return TryGet<bool>(); }
    const std::string* AsString() const { return TryGet<std::string>(); }
    const ValueList* AsList() const { return TryGet<ValueList>(); }
    ValueList* AsList() { return TryGet<ValueList>(); }
    const ValueTable* AsTable() const { return TryGet<ValueTable>(); }
    ValueTable* AsTable() { return TryGet<ValueTable>(); }
    // Any number kind widened to double.
    std::optional<double> AsDouble() const;

    const Storage& storage() const { return storage_; }
    Storage& storage() { return storage_; }

    // The JSON text of the value ("null" when it has none), for logs.
    std::string ToString() const;

    friend bool operator==(const Value& a, const Value& b) { return a.storage_ == b.storage_; }

private:
    Storage storage_;
};

inline bool operator==(const ValueTable& a, const ValueTable& b) { return a.entries_ == b.entries_; }
inline std::size_t ValueTable::size() const { return entries_.size(); }
inline bool ValueTable::empty() const { return entries_.empty(); }
inline void ValueTable::reserve(std::size_t n) { entries_.reserve(n); }
inline void ValueTable::Clear() { entries_.clear(); }
inline ValueTable::iterator ValueTable::begin() { return entries_.begin(); }
inline ValueTable::iterator ValueTable::end() { return entries_.end(); }
inline ValueTable::const_iterator ValueTable::begin() const { return entries_.begin(); }
inline ValueTable::const_iterator ValueTable::end() const { return entries_.end(); }

} // namespace Tolvane
