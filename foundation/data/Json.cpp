/*
 * Converts between JSON text, Values and nlohmann documents. Parse lets the parser drive a
 * ValueBuilder token by token, then moves the finished root out. IntegerValue and UnsignedValue
 * choose the number kind for both Parse and FromOrderedJson, so the two ways in agree. WriteTo
 * recurses over a Value, appending to one string and stopping at the first part it cannot write;
 * Write then drops the partial text.
 */
#include "foundation/data/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Text.h"

namespace Tolvane {

namespace {

using OrderedJson = nlohmann::ordered_json;

// Doubles mode may round integers beyond 2^53. In Exact mode 2147483647 becomes Int32 and
// 2147483648 becomes Int64.
Value IntegerValue(std::int64_t v, JsonNumbers numbers) {
    if (numbers == JsonNumbers::Doubles) return Value(static_cast<double>(v));
    if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return Value(static_cast<std::int32_t>(v));
    return Value(v);
}

// The parser reports non-negative integers as unsigned, so 5 comes here and -5 goes straight to
// IntegerValue. The range check must precede the signed cast: 9223372036854775807 stays an
// integer, while 9223372036854775808 becomes a double even in Exact mode.
Value UnsignedValue(std::uint64_t v, JsonNumbers numbers) {
    if (numbers == JsonNumbers::Exact && v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return IntegerValue(static_cast<std::int64_t>(v), numbers);
    return Value(static_cast<double>(v));
}

// Builds Values as the parser reports tokens, the way nlohmann's own DOM
// builder does: a stack of open containers, values placed in the innermost.
class ValueBuilder {
public:
    using number_integer_t = OrderedJson::number_integer_t;
    using number_unsigned_t = OrderedJson::number_unsigned_t;
    using number_float_t = OrderedJson::number_float_t;
    using string_t = OrderedJson::string_t;
    using binary_t = OrderedJson::binary_t;

    explicit ValueBuilder(JsonNumbers numbers) : numbers_(numbers) {}

    bool null() { return Place(Value()); }
    bool boolean(bool v) { return Place(Value(v)); }
    bool number_integer(number_integer_t v) { return Place(IntegerValue(v, numbers_)); }
    bool number_unsigned(number_unsigned_t v) { return Place(UnsignedValue(v, numbers_)); }
    // Numbers with a fraction or exponent stay Double in both modes, so 1.0 is not narrowed to
    // Int32.
    bool number_float(number_float_t v, const string_t&) { return Place(Value(v)); }
    bool string(string_t& v) { return Place(Value(std::move(v))); }
    bool binary(binary_t&) { return false; }
    // Values are torn down recursively, so an unbounded nesting from a hostile
    // text would overflow the stack; deeper texts are refused.
    static constexpr std::size_t MAX_DEPTH = 512;

    bool start_object(std::size_t) {
        // The check precedes the push: with 511 containers open the 512th is accepted, with 512
        // open the next is refused.
        if (stack_.size() >= MAX_DEPTH) return Refuse();
        Value* v = PlaceAndGet(Value(ValueTable()));
        // The pointer aims into the parent's storage and stays valid while stacked, because the
        // parent gains no element until this container closes and is popped.
        stack_.push_back(v);
        return true;
    }
    bool key(string_t& k) {
        // One key serves every level, since a value follows its key at once: in {"a":{"b":1}} the
        // table for "a" is already stored when "b" overwrites key_.
        key_ = std::move(k);
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        if (stack_.size() >= MAX_DEPTH) return Refuse();
        Value* v = PlaceAndGet(Value(ValueList()));
        stack_.push_back(v);
        return true;
    }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        // Setting the flag and returning false ends the parse without an exception for malformed
        // text.
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }
    Value& root() { return root_; }

private:
    bool Refuse() {
        failed_ = true;
        return false;
    }
    bool Place(Value v) {
        PlaceAndGet(std::move(v));
        return true;
    }
    // Returns the stored value's address so that a container can be filled in place by later
    // tokens. Just lists and tables are pushed, so when AsList gives null the top is a table and
    // AsTable can be dereferenced.
    Value* PlaceAndGet(Value v) {
        if (stack_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Value* top = stack_.back();
        if (ValueList* list = top->AsList()) return &list->emplace_back(std::move(v));
        // A repeated key keeps its first position and takes the later value.
        return &top->AsTable()->Set(key_, std::move(v));
    }

    JsonNumbers numbers_;
    Value root_;
    std::vector<Value*> stack_;
    std::string key_;
    bool failed_ = false;
};

// to_chars gives the shortest text that reads back as the same T, whatever the locale. Keeping T
// as float matters: 0.1f gives 0.1. A double 1.0 gives 1, which Exact parsing returns as Int32.
template <class T> bool WriteNumber(T v, std::string& out) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) return false;
    }
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec != std::errc()) return false;
    out.append(buffer, end);
    return true;
}

} // namespace

std::optional<Value> Json::Parse(std::string_view text, JsonNumbers numbers) {
    ValueBuilder builder(numbers);
    const bool ok = OrderedJson::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                           /*strict=*/true);
    if (!ok || builder.failed()) return std::nullopt;
    return std::move(builder.root());
}

// Copies plain text in runs: runStart marks the first byte not yet appended, and an escape or the
// end of the text flushes the run. For a"b, the quote flushes a and adds \", then b follows after
// the loop. On false, out keeps the opening quote and whatever was flushed.
bool Json::WriteString(std::string_view text, std::string& out) {
    static constexpr char HEX[] = "0123456789abcdef";
    out += '"';
    std::size_t runStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            const engine::text::Utf8Char ch = engine::text::DecodeUtf8(text, i);
            if (!ch.valid) return false;
            i += ch.size;
            continue;
        }
        out.append(text.data() + runStart, i - runStart);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
            break;
        }
        runStart = ++i;
    }
    out.append(text.data() + runStart, text.size() - runStart);
    out += '"';
    return true;
}

bool Json::WriteTo(const Value& value, std::string& out) {
    switch (value.kind()) {
    case ValueKind::Null: out += "null"; return true;
    case ValueKind::Bool: out += *value.AsBool() ? "true" : "false"; return true;
    case ValueKind::Int32: return WriteNumber(*value.TryGet<std::int32_t>(), out);
    case ValueKind::Int64: return WriteNumber(*value.TryGet<std::int64_t>(), out);
    case ValueKind::Float: return WriteNumber(*value.TryGet<float>(), out);
    case ValueKind::Double: return WriteNumber(*value.TryGet<double>(), out);
    case ValueKind::String: return WriteString(*value.AsString(), out);
    case ValueKind::List: {
        out += '[';
        bool first = true;
        for (const Value& item : *value.AsList()) {
            if (!first) out += ',';
            first = false;
            if (!WriteTo(item, out)) return false;
        }
        out += ']';
        return true;
    }
    case ValueKind::Table: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : *value.AsTable()) {
            if (!first) out += ',';
            first = false;
            if (!WriteString(key, out)) return false;
            out += ':';
            if (!WriteTo(item, out)) return false;
        }
        out += '}';
        return true;
    }
    }
    return false;
}

std::optional<std::string> Json::Write(const Value& value) {
    std::string out;
    if (!WriteTo(value, out)) return std::nullopt;
    return out;
}

OrderedJson Json::ToOrderedJson(const Value& value) {
    switch (value.kind()) {
    case ValueKind::Null: return nullptr;
    case ValueKind::Bool: return *value.AsBool();
    case ValueKind::Int32: return *value.TryGet<std::int32_t>();
    case ValueKind::Int64: return *value.TryGet<std::int64_t>();
    // Widening exposes the float's full value: 0.1f becomes 0.10000000149011612 in the document,
    // where WriteTo gives 0.1.
    case ValueKind::Float: return static_cast<double>(*value.TryGet<float>());
    case ValueKind::Double: return *value.TryGet<double>();
    case ValueKind::String: return *value.AsString();
    case ValueKind::List: {
        OrderedJson array = OrderedJson::array();
        for (const Value& item : *value.AsList()) array.push_back(ToOrderedJson(item));
        return array;
    }
    case ValueKind::Table: {
        OrderedJson object = OrderedJson::object();
        // Indexing finds or adds the key, so a key that Append stored twice ends up once, with the
        // later value; WriteTo would write both.
        for (const auto& [key, item] : *value.AsTable()) object[key] = ToOrderedJson(item);
        return object;
    }
    }
    return nullptr;
}

Value Json::FromOrderedJson(const OrderedJson& json, JsonNumbers numbers) {
    switch (json.type()) {
    case OrderedJson::value_t::boolean: return Value(json.get<bool>());
    case OrderedJson::value_t::number_integer: return IntegerValue(json.get<std::int64_t>(), numbers);
    case OrderedJson::value_t::number_unsigned: return UnsignedValue(json.get<std::uint64_t>(), numbers);
    case OrderedJson::value_t::number_float: return Value(json.get<double>());
    case OrderedJson::value_t::string: return Value(json.get_ref<const std::string&>());
    case OrderedJson::value_t::array: {
        ValueList list;
        list.reserve(json.size());
        for (const auto& item : json) list.push_back(FromOrderedJson(item, numbers));
        return Value(std::move(list));
    }
    case OrderedJson::value_t::object: {
        ValueTable table;
        table.reserve(json.size());
        // Keys of a document object are already unique, so Append can skip the scan that Set makes
        // for each entry.
        for (const auto& [key, item] : json.items()) table.Append(key, FromOrderedJson(item, numbers));
        return Value(std::move(table));
    }
    default: return Value();
    }
}

} // namespace Tolvane
