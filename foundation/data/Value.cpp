/*
 * Implements the ordered table and the Value conversions that need more than a line. Set and
 * operator[] go through Find and fall back to Append, so they keep keys unique, while a direct
 * Append does not check.
 */
#include "foundation/data/Value.h"

#include <algorithm>

#include "foundation/data/Json.h"

namespace Tolvane {

// Going through Set merges repeated keys: a=1, b=2, a=3 gives a=3, b=2.
ValueTable::ValueTable(std::initializer_list<Entry> entries) {
    entries_.reserve(entries.size());
    for (const Entry& e : entries) Set(e.first, e.second);
}

const Value* ValueTable::Find(std::string_view key) const {
    for (const Entry& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

Value* ValueTable::Find(std::string_view key) {
    for (Entry& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

Value& ValueTable::operator[](std::string_view key) {
    if (Value* v = Find(key)) return *v;
    return Append(std::string(key), Value());
}

Value& ValueTable::Set(std::string_view key, Value value) {
    if (Value* v = Find(key)) return *v = std::move(value);
    return Append(std::string(key), std::move(value));
}

// A key added twice here leaves the later entry hidden, as Find and Remove stop at the first
// match. Growth can move the entries, so pointers and references obtained earlier may dangle.
Value& ValueTable::Append(std::string key, Value value) {
    return entries_.emplace_back(std::move(key), std::move(value)).second;
}

bool ValueTable::Remove(std::string_view key) {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

// Large Int64 values may round: 9007199254740993 gives 9007199254740992. A Bool is not a number
// here and gives nullopt.
std::optional<double> Value::AsDouble() const {
    switch (kind()) {
    case ValueKind::Int32: return static_cast<double>(std::get<std::int32_t>(storage_));
    case ValueKind::Int64: return static_cast<double>(std::get<std::int64_t>(storage_));
    case ValueKind::Float: return static_cast<double>(std::get<float>(storage_));
    case ValueKind::Double: return std::get<double>(storage_);
    default: return std::nullopt;
    }
}

std::string Value::ToString() const { return Json::Write(*this).value_or("null"); }

} // namespace Tolvane
