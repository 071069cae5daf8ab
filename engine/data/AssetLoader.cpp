/*
 * Turns JSON text into scenes, templates and records, copies live object trees, and dumps objects
 * back to JSON. For scenes and templates a Builder first makes the whole tree, filling the id
 * table and queueing the component fields, and then runs a Reader over that queue, so a reference
 * may name an object that stands later in the file. Reader and Writer are visitors driven by the
 * registered fields of a type, one taking values in and the other putting them out. Most mistakes
 * in the input are logged and cost just the field or entry concerned, while malformed JSON yields
 * no result. CloneTree copies objects directly, without JSON.
 */
#include "engine/data/AssetLoader.h"

#include <cmath>
#include <limits>
#include <set>
#include <unordered_map>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/data/FieldCopy.h"
#include "engine/data/JsonText.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;
using detail::WorldAccess;

namespace {

// Shared by the Readers of one file: the name used in messages and the id table, whose pointers
// own nothing. ParseRecord leaves the table empty, so a {"ref": id} inside a record is reported as
// dangling.
struct Ctx {
    std::string file;
    std::unordered_map<std::int64_t, Object*> ids;
};

// Used for messages. The registered name is preferred; the last fallback is the implementation's
// own spelling of the type, which differs between compilers.
std::string TypeLabel(const std::type_info* type) {
    if (!type) return "object";
    if (const TypeInfo* t = TypeRegistry::Of(*type)) return t->fullName();
    if (*type == typeid(GameObject)) return "GameObject";
    if (*type == typeid(Object)) return "Object";
    return type->name();
}

// The default case serves the signed and the unsigned integer kinds, which the JSON library keeps
// apart.
const char* KindOf(const json& j) {
    switch (j.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_float: return "a number";
    default: return "an integer";
    }
}

// Reads fields from a JSON object (or, for list elements, one JSON value).
class Reader final : public FieldVisitor {
public:
    // Holds node and ctx by reference, so both must outlive the Reader. With single set, node is
    // the value itself: the names passed to the visits are ignored and prefix is already the full
    // path of the value, such as "items[2]".
    Reader(const json& node, Ctx& ctx, std::string where, std::string prefix, bool single)
        : node_(node), ctx_(ctx), where_(std::move(where)), prefix_(std::move(prefix)), single_(single) {}

    // Reports the keys that no field took.
    void Finish() {
        if (single_ || !node_.is_object()) return;
        // A field whose value had the wrong type still counts as used, because Take marks the key
        // before the type is checked. Such a key gets its type error and no second "unknown field"
        // error.
        for (const auto& [key, value] : node_.items()) {
            if (!used_.count(key)) Error(key, "unknown field");
        }
    }
    // For a key handled outside the visitor, such as the "type" that stands beside the fields in a
    // flat record; Finish would report it otherwise.
    void MarkUsed(const std::string& key) { used_.insert(key); }

    // When the key is absent or its value has the wrong type, v keeps what it held: the default of
    // the new object or the value cloned from a template. The other plain value visits follow the
    // same rule.
    void Visit(std::string_view name, bool& v) override {
        if (const json* j = Take(name)) {
            if (j->is_boolean()) {
                v = j->get<bool>();
            } else {
                WrongType(name, "a boolean", *j);
            }
        }
    }
    void Visit(std::string_view name, int& v) override {
        // Reads through 64 bits so that a value out of range is reported instead of wrapped:
        // 3000000000 passes ReadInteger, exceeds 2147483647, and v stays as it was.
        std::int64_t raw = v;
        if (ReadInteger(name, raw)) {
            if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) {
                Error(name, "the value " + std::to_string(raw) + " does not fit a 32-bit integer");
            } else {
                v = static_cast<int>(raw);
            }
        }
    }
    void Visit(std::string_view name, std::int64_t& v) override { ReadInteger(name, v); }
    void Visit(std::string_view name, float& v) override {
        double d = v;
        if (!ReadNumber(name, d)) return;
        // Checked before the cast, since converting a finite double beyond float range is
        // undefined: 1e39 is above the float limit of about 3.4e38 and is refused.
        if (!FitsFloat(d)) {
            Error(name, "the value " + std::to_string(d) + " does not fit a 32-bit float");
            return;
        }
        v = static_cast<float>(d);
    }
    void Visit(std::string_view name, double& v) override { ReadNumber(name, v); }
    void Visit(std::string_view name, std::string& v) override {
        if (const json* j = Take(name)) {
            if (j->is_string()) {
                v = j->get<std::string>();
            } else {
                WrongType(name, "a string", *j);
            }
        }
    }
    void Visit(std::string_view name, Vector2& v) override {
        // Starts from the present components, so an object may give some of them: {"y": 5} changes
        // y and keeps x. A list has to give both.
        float f[2] = {v.x, v.y};
        if (ReadFloats(name, f, 2, 2, "xy")) v = {f[0], f[1]};
    }
    void Visit(std::string_view name, Vector3& v) override {
        // A list of two is accepted and leaves z alone: [1, 2] on (7, 8, 9) gives (1, 2, 9).
        float f[3] = {v.x, v.y, v.z};
        if (ReadFloats(name, f, 2, 3, "xyz")) v = {f[0], f[1], f[2]};
    }
    void Visit(std::string_view name, Vector4& v) override {
        float f[4] = {v.x, v.y, v.z, v.w};
        if (ReadFloats(name, f, 4, 4, "xyzw")) v = {f[0], f[1], f[2], f[3]};
    }
    void Visit(std::string_view name, Quaternion& v) override {
        // The shape of the value picks its meaning: a list of three numbers is Euler angles,
        // anything else goes on to the x, y, z, w form below. Peek looks without marking the key;
        // ReadFloats does the marking.
        const json* j = Peek(name);
        if (j && j->is_array() && j->size() == 3) {
            float e[3] = {0, 0, 0};
            if (ReadFloats(name, e, 3, 3, "xyz")) v = Quaternion::Euler(e[0], e[1], e[2]);
            return;
        }
        float f[4] = {v.x, v.y, v.z, v.w};
        // Normalised because hand-written components need not have unit length: [0, 0, 0, 2]
        // becomes (0, 0, 0, 1).
        if (ReadFloats(name, f, 4, 4, "xyzw")) v = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
    }
    void Visit(std::string_view name, Color& v) override {
        const json* j = Peek(name);
        if (j && j->is_string()) {
            // This branch does not go through ReadFloats, so it has to mark the key itself or
            // Finish would call the field unknown.
            Take(name);
            if (!ParseHex(j->get<std::string>(), v))
                Error(name, "'" + j->get<std::string>() + "' is not a #RRGGBB(AA) colour");
            return;
        }
        // Alpha starts at 1 and not at v.a, so a colour written without it becomes opaque: on
        // (0.2, 0.2, 0.2, 0.5) the object {"g": 1} gives (0.2, 1, 0.2, 1). The other three
        // channels keep their present values when left out.
        float f[4] = {v.r, v.g, v.b, 1.0f};
        if (ReadFloats(name, f, 3, 4, "rgba")) {
            const bool hasAlpha = j && ((j->is_array() && j->size() == 4) || (j->is_object() && j->contains("a")));
            v = {f[0], f[1], f[2], hasAlpha ? f[3] : 1.0f};
        }
    }
    void VisitEnum(std::string_view name, std::int64_t& raw, const EnumInfo* info) override {
        const json* j = Take(name);
        if (!j) return;
        // A number is stored as it stands, without a check that the enum has a member of that
        // value. Only text is looked up, and without an EnumInfo text is an error.
        if (j->is_number_integer()) {
            raw = j->get<std::int64_t>();
        } else if (j->is_string()) {
            const std::string text = j->get<std::string>();
            std::optional<std::int64_t> value;
            if (info) {
                // The plain lookup goes first and the one with the flag set runs only when it
                // finds nothing, so a match by the first wins.
                value = info->ValueOf(text);
                if (!value) value = info->ValueOf(text, true);
            }
            if (value) {
                raw = *value;
            } else {
                Error(name, "'" + text + "' is not a member of " + (info ? info->FullName() : std::string("the enum")));
            }
        } else {
            WrongType(name, "an enum number or name", *j);
        }
    }
    void VisitRef(std::string_view name, RefField& ref) override {
        const json* j = Take(name);
        if (!j) return;
        // Unlike a plain value, a reference that is present but cannot be resolved overwrites the
        // field with null. Only an absent key keeps the old target.
        ref.value = Resolve(name, *j, ref.adapt, ref.type);
    }
    void VisitCallList(std::string_view name, CallList& calls) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_array()) {
            WrongType(name, "a list of calls", *j);
            return;
        }
        // The JSON list replaces the calls the field had, those cloned from a template included.
        // Entries that fail below are skipped, so the result can be shorter than the JSON list;
        // the index in a message is the position in the JSON.
        calls.calls.clear();
        for (std::size_t i = 0; i < j->size(); ++i) {
            const json& entry = (*j)[i];
            const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
            if (!entry.is_object()) {
                WrongType(at, "a call {\"target\", \"method\"}", entry);
                continue;
            }
            BoundCall call;
            auto target = entry.find("target");
            auto method = entry.find("method");
            if (method == entry.end() || !method->is_string()) {
                Error(at + ".method", "missing or not a string");
                continue;
            }
            call.method = method->get<std::string>();
            if (target == entry.end()) {
                Error(at + ".target", "missing");
                continue;
            }
            // A bare integer target is short for a reference: 12 is wrapped as {"ref": 12} so that
            // Resolve has one form to deal with.
            json targetRef = target->is_number_integer() ? json{{"ref", *target}} : *target;
            call.target = Resolve(at + ".target", targetRef, &detail::AdaptRef<Object>, &typeid(Object));
            // A target of null drops the call without a message. For the other failures Resolve
            // has already logged the reason.
            if (!call.target) continue;
            // Checked while loading so that a misspelt method is reported with its file and field,
            // instead of showing up when the call is made.
            if (!HasMethod(call.target.Get(), call.method)) {
                Error(at + ".method", "'" + call.target->name + "' has no bound method '" + call.method + "'");
                continue;
            }
            // The order of the tests matters: is_number is also true for integers, so the integer
            // test comes first and 5 is kept as an integer while 5.5 becomes a double. With the
            // key absent or null, the call keeps its default argument.
            if (auto arg = entry.find("arg"); arg != entry.end()) {
                if (arg->is_boolean()) {
                    call.arg = arg->get<bool>();
                } else if (arg->is_number_integer()) {
                    call.arg = arg->get<std::int64_t>();
                } else if (arg->is_number()) {
                    call.arg = arg->get<double>();
                } else if (arg->is_string()) {
                    call.arg = arg->get<std::string>();
                } else if (arg->is_object()) {
                    call.arg = Resolve(at + ".arg", *arg, &detail::AdaptRef<Object>, &typeid(Object));
                } else if (!arg->is_null()) {
                    WrongType(at + ".arg", "a boolean, number, string or reference", *arg);
                }
            }
            // An unknown key is reported, but the call itself is still kept.
            for (const auto& [key, value] : entry.items()) {
                if (key != "target" && key != "method" && key != "arg") Error(at + "." + key, "unknown field");
            }
            calls.calls.push_back(std::move(call));
        }
    }
    void VisitList(std::string_view name, ListField& list) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_array()) {
            WrongType(name, "a list", *j);
            return;
        }
        // The list takes the length of the JSON list, so a longer list from a template is cut down
        // and a shorter one grows.
        list.resize(j->size());
        for (std::size_t i = 0; i < j->size(); ++i) {
            // Each element gets its own single Reader with the full path as prefix: element 2 of
            // "items" inside the record "loot" reports as "loot.items[2]". Sharing ctx_ lets
            // references in elements use the same id table.
            Reader element((*j)[i], ctx_, where_, Path(name) + "[" + std::to_string(i) + "]", true);
            list.VisitElement(i, element);
        }
    }
    void VisitRecord(std::string_view name, RecordField& record) override {
        const json* j = Take(name);
        if (!j) return;
        if (!j->is_object()) {
            WrongType(name, "an object", *j);
            return;
        }
        // A record reads through its own Reader, which has its own set of used keys and so needs
        // its own Finish. The prefix "loot." makes a bad key inside it read as "loot.count" in the
        // message.
        Reader sub(*j, ctx_, where_, Path(name) + ".", false);
        record.VisitFields(sub);
        sub.Finish();
    }

    // Public because Builder reports layer, transform and unknown-key errors through it too, which
    // gives them the same file, owner and field prefix.
    void Error(std::string_view name, const std::string& problem) const {
        Log::Error("[Assets] {0}: {1}field '{2}': {3}", ctx_.file, where_.empty() ? "" : where_ + " ", Path(name),
                   problem);
    }

private:
    // In a single Reader the prefix is already the complete path, so adding the visited name would
    // repeat or falsify it.
    std::string Path(std::string_view name) const {
        if (single_) return prefix_;
        return prefix_ + std::string(name);
    }
    // Looks a field up without marking it used. A single Reader returns its one value under
    // whatever name is asked for.
    const json* Peek(std::string_view name) const {
        if (single_) return &node_;
        if (!node_.is_object()) return nullptr;
        auto it = node_.find(std::string(name));
        return it == node_.end() ? nullptr : &*it;
    }
    // A key counts as used as soon as a field asks for it, whether or not its value turns out to
    // be usable.
    const json* Take(std::string_view name) {
        const json* j = Peek(name);
        if (j && !single_) used_.insert(std::string(name));
        return j;
    }
    void WrongType(std::string_view name, const char* wanted, const json& got) const {
        Error(name, std::string("expected ") + wanted + ", found " + KindOf(got));
    }
    // False means that v is untouched and either the key is absent or an error has been logged, so
    // callers need not report anything.
    bool ReadInteger(std::string_view name, std::int64_t& v) {
        const json* j = Take(name);
        if (!j) return false;
        // Has to precede the signed read: is_number_integer is true for unsigned values as well,
        // and one above 9223372036854775807 would come out of the conversion negative.
        if (j->is_number_unsigned() &&
            j->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            Error(name, "the value " + std::to_string(j->get<std::uint64_t>()) + " does not fit a 64-bit integer");
            return false;
        }
        if (j->is_number_integer()) {
            v = j->get<std::int64_t>();
            return true;
        }
        if (j->is_number_float()) {
            const double d = j->get<double>();
            // Accepts whole numbers written as floats: 3.0 gives 3, while 3.5 falls through to the
            // type error. The bound lies below 2^63, about 9.22e18, which keeps the cast in range;
            // it also stops infinities, and NaN fails the first comparison.
            if (std::floor(d) == d && std::fabs(d) < 9.0e18) {
                v = static_cast<std::int64_t>(d);
                return true;
            }
        }
        WrongType(name, "an integer", *j);
        return false;
    }
    bool ReadNumber(std::string_view name, double& v) {
        const json* j = Take(name);
        if (!j) return false;
        // Takes integers as well, so a float field may be written as 3 instead of 3.0.
        if (j->is_number()) {
            v = j->get<double>();
            return true;
        }
        WrongType(name, "a number", *j);
        return false;
    }
    // An array of min..max numbers, or an object with the named components.
    bool ReadFloats(std::string_view name, float* out, std::size_t min, std::size_t max, const char* keys) {
        // On false the contents of out must not be used: an object may have filled some components
        // before a bad one was met. The callers therefore pass a local array and assign the field
        // only on true.
        const json* j = Take(name);
        if (!j) return false;
        if (j->is_array() && j->size() >= min && j->size() <= max) {
            for (std::size_t i = 0; i < j->size(); ++i) {
                if (!(*j)[i].is_number()) {
                    WrongType(name, "a list of numbers", (*j)[i]);
                    return false;
                }
                if (!FitsFloat((*j)[i].get<double>())) {
                    Error(name, "a value does not fit a 32-bit float");
                    return false;
                }
            }
            // A list shorter than max leaves the remaining slots as the caller set them, which is
            // how a two-number Vector3 keeps its z.
            for (std::size_t i = 0; i < j->size(); ++i) out[i] = (*j)[i].get<float>();
            return true;
        }
        if (j->is_object()) {
            // The object form has no minimum: each component is optional, and a missing one keeps
            // the value the caller put in out.
            for (std::size_t i = 0; i < max; ++i) {
                auto it = j->find(std::string(1, keys[i]));
                if (it == j->end()) continue;
                if (!it->is_number()) {
                    WrongType(name, "numbers", *it);
                    return false;
                }
                if (!FitsFloat(it->get<double>())) {
                    Error(name, std::string("'") + keys[i] + "' does not fit a 32-bit float");
                    return false;
                }
                out[i] = it->get<float>();
            }
            return true;
        }
        // Reads "a list of 4 numbers" for a fixed length and "a list of 2 to 3 numbers" for a
        // range. A list of the wrong length ends up here too.
        const std::string wanted =
            "a list of " + (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
            " numbers";
        WrongType(name, wanted.c_str(), *j);
        return false;
    }
    // Infinities pass (copies carry them); finite values beyond float range would overflow.
    static bool FitsFloat(double d) {
        return !std::isfinite(d) || std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
    }
    static bool ParseHex(const std::string& s, Color& out) {
        // Seven characters are # with RRGGBB, nine are # with RRGGBBAA. The output is written only
        // at the very end, so a refused string leaves the colour as it was.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        unsigned long value = 0;
        try {
            std::size_t used = 0;
            value = std::stoul(s.substr(1), &used, 16);
            // stoul stops at the first character that is not a hex digit instead of failing. For
            // "#12345G" it uses 5 of 6 characters, and this comparison refuses the string.
            if (used != s.size() - 1) return false;
        } catch (...) {
            return false;
        }
        // Six digits get an opaque alpha so that both forms unpack alike: #FF8000 becomes
        // FF8000FF, which gives r = 1, g = 128/255 (about 0.502), b = 0 and a = 1.
        if (s.size() == 7) value = (value << 8) | 0xFF;
        out = {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
               (value & 0xFF) / 255.0f};
        return true;
    }
    // A call aimed at a GameObject may name a method of one of its components, so those are
    // searched when the object's own type does not have it.
    static bool HasMethod(Object* target, const std::string& method) {
        if (const TypeInfo* t = TypeRegistry::Of(*target); t && t->FindMethod(method)) return true;
        if (auto* g = dynamic_cast<GameObject*>(target)) {
            for (const auto& c : g->components()) {
                const TypeInfo* t = TypeRegistry::Of(*c);
                if (t && t->FindMethod(method)) return true;
            }
        }
        return false;
    }
    // Turns a JSON reference into an object that fits the field. JSON null is a valid empty
    // reference and logs nothing; the other ways to get null each log an error.
    Object* Resolve(std::string_view name, const json& j, Object* (*adapt)(Object*), const std::type_info* type) {
        if (j.is_null()) return nullptr;
        if (j.is_object() && j.contains("ref")) {
            const json& id = j["ref"];
            if (!id.is_number_integer()) {
                WrongType(name, "an integer id in \"ref\"", id);
                return nullptr;
            }
            // Complete only because Builder reads fields after the whole file has been built;
            // while objects are still being built, a reference to a later one would look dangling.
            auto it = ctx_.ids.find(id.get<std::int64_t>());
            if (it == ctx_.ids.end() || !it->second) {
                Error(name,
                      "dangling reference " + std::to_string(id.get<std::int64_t>()) + " (no object has that id)");
                return nullptr;
            }
            // adapt decides whether the object found suits the wanted type, and its result, not
            // the object found, is what gets stored.
            Object* fit = adapt(it->second);
            if (!fit) {
                Error(name, "reference " + std::to_string(id.get<std::int64_t>()) + " ('" + it->second->name +
                                "') is not a " + TypeLabel(type));
            }
            return fit;
        }
        if (j.is_object() && j.contains("asset")) {
            const json& path = j["asset"];
            if (!path.is_string()) {
                WrongType(name, "a path in \"asset\"", path);
                return nullptr;
            }
            const std::string p = path.get<std::string>();
            Object* asset = Resources::LoadObject(p);
            if (!asset) {
                Error(name, "missing asset '" + p + "'");
                return nullptr;
            }
            Object* fit = adapt(asset);
            if (!fit) Error(name, "asset '" + p + "' is not a " + TypeLabel(type));
            return fit;
        }
        WrongType(name, "null, {\"ref\": id} or {\"asset\": path}", j);
        return nullptr;
    }

    // Points into the parsed document, which has to stay alive and unchanged while the Reader
    // works.
    const json& node_;
    Ctx& ctx_;
    std::string where_;
    std::string prefix_;
    bool single_;
    // Keys that were present and asked for, plus those passed to MarkUsed. Finish reports the
    // remaining ones.
    std::set<std::string, std::less<>> used_;
};

using Encoder = std::function<ojson(Object*)>;

// Writes fields as JSON (dumps, and the first half of a copy).
class Writer final : public FieldVisitor {
public:
    Writer(ojson& out, const Encoder& encode, bool single) : out_(out), encode_(encode), single_(single) {
        // Makes the output an object before any field is written, so a type without fields gives
        // {} instead of null. A single Writer leaves out_ alone, since its one value will replace
        // it.
        if (!single_ && !out_.is_object()) out_ = ojson::object();
    }
    void Visit(std::string_view n, bool& v) override { Put(n, v); }
    void Visit(std::string_view n, int& v) override { Put(n, v); }
    void Visit(std::string_view n, std::int64_t& v) override { Put(n, v); }
    void Visit(std::string_view n, float& v) override { Put(n, v); }
    void Visit(std::string_view n, double& v) override { Put(n, v); }
    void Visit(std::string_view n, std::string& v) override { Put(n, v); }
    void Visit(std::string_view n, Vector2& v) override { Put(n, ojson::array({v.x, v.y})); }
    void Visit(std::string_view n, Vector3& v) override { Put(n, ojson::array({v.x, v.y, v.z})); }
    void Visit(std::string_view n, Vector4& v) override { Put(n, ojson::array({v.x, v.y, v.z, v.w})); }
    // Written as four components and not as Euler angles, so that Reader takes it back by the
    // four-number form rather than as a list of three angles.
    void Visit(std::string_view n, Quaternion& v) override { Put(n, ojson::array({v.x, v.y, v.z, v.w})); }
    void Visit(std::string_view n, Color& v) override { Put(n, ojson::array({v.r, v.g, v.b, v.a})); }
    // The number is written, not the member name; VisitEnum in Reader accepts it as it stands, so
    // values without a name survive too.
    void VisitEnum(std::string_view n, std::int64_t& raw, const EnumInfo*) override { Put(n, raw); }
    // The encoder passed in decides what a reference looks like, so Writer itself needs no
    // knowledge of ids or asset paths.
    void VisitRef(std::string_view n, RefField& ref) override { Put(n, encode_(ref.value.Get())); }
    void VisitCallList(std::string_view n, CallList& calls) override {
        ojson arr = ojson::array();
        for (const BoundCall& call : calls.calls) {
            ojson c = ojson::object();
            c["target"] = encode_(call.target.Get());
            c["method"] = call.method;
            // The argument keeps its own type. An empty one writes no "arg" key, which Reader
            // takes as no argument, and an object goes through the encoder like the target does.
            std::visit(
                [&](const auto& a) {
                    using A = std::decay_t<decltype(a)>;
                    if constexpr (std::is_same_v<A, Ref<Object>>) {
                        c["arg"] = encode_(a.Get());
                    } else if constexpr (!std::is_same_v<A, std::monostate>) {
                        c["arg"] = a;
                    }
                },
                call.arg);
            arr.push_back(std::move(c));
        }
        Put(n, std::move(arr));
    }
    void VisitList(std::string_view n, ListField& list) override {
        ojson arr = ojson::array();
        for (std::size_t i = 0; i < list.size(); ++i) {
            ojson element;
            // A single Writer puts the value straight into element, without a key around it. This
            // mirrors the single Reader used for list elements.
            Writer w(element, encode_, true);
            list.VisitElement(i, w);
            arr.push_back(std::move(element));
        }
        Put(n, std::move(arr));
    }
    void VisitRecord(std::string_view n, RecordField& record) override {
        ojson obj = ojson::object();
        Writer w(obj, encode_, false);
        record.VisitFields(w);
        Put(n, std::move(obj));
    }

private:
    // One exit for the visits above: a single Writer replaces its whole output, the others set a
    // key. The ordered JSON type keeps the keys in the order the fields were visited.
    void Put(std::string_view n, ojson value) {
        if (single_) {
            out_ = std::move(value);
        } else {
            out_[std::string(n)] = std::move(value);
        }
    }
    ojson& out_;
    const Encoder& encode_;
    bool single_;
};

// An unregistered type visits nothing. Reader's Finish then reports each key of it as unknown, and
// a dump gives an empty object.
void VisitObject(Object& object, FieldVisitor& v) {
    if (const TypeInfo* t = TypeRegistry::Of(object)) t->VisitFields(object, v);
}

// --- building trees from JSON ----------------------------------------------------------

const std::set<std::string, std::less<>> OBJECT_KEYS = {"id",        "name",       "tag",      "layer",    "active",
                                                        "transform", "components", "children", "template", "overrides"};

// Works on one file: call Build for the root entries, then ApplyFields once. The parsed document
// must outlive both steps, because the queue points into it.
struct Builder {
    Ctx ctx;
    struct PendingFields {
        // Held as a Ref instead of a bare pointer, so that ApplyFields can ask whether there is
        // still an object to fill.
        Ref<Object> object;
        // Points into the parsed document, not to a copy. Changing or freeing the document before
        // ApplyFields would leave it dangling.
        const json* fields;
        std::string where;
    };
    // Kept in the order queued, so when two entries set the same field of one component the later
    // one wins.
    std::vector<PendingFields> pending;
    bool depthReported = false; // the nesting limit is reported once per file
    bool failed = false;

    // The id is optional. Objects and components share one table, so an id must be unique across
    // both within a file.
    void RegisterId(const json& j, Object* object, const std::string& where) {
        auto it = j.find("id");
        if (it == j.end()) return;
        if (!it->is_number_integer()) {
            Log::Error("[Assets] {0}: {1} field 'id': expected an integer, found {2}", ctx.file, where, KindOf(*it));
            return;
        }
        const std::int64_t id = it->get<std::int64_t>();
        // emplace does not replace an existing entry: of two objects with the same id, references
        // go to the first one built.
        if (!ctx.ids.emplace(id, object).second) {
            Log::Error("[Assets] {0}: {1} field 'id': the id {2} is used twice", ctx.file, where, id);
        }
    }

    // Applied at once instead of queued, because these values hold no references. Each value
    // starts from what the object has, so on a placed template a key left out keeps the template's
    // value.
    void ApplyCommon(const json& j, GameObject& g, const std::string& path) {
        const std::string where = "'" + path + "'";
        Reader r(j, ctx, where, "", false);
        r.Visit("name", g.name);
        r.Visit("tag", g.tag);
        int layer = g.layer();
        r.Visit("layer", layer);
        // Layers run from 0 to 31. A value outside is reported and the object keeps the layer it
        // had.
        if (layer < 0 || layer > 31) {
            r.Error("layer", "layer " + std::to_string(layer) + " is outside 0..31");
        } else {
            WorldAccess::SetLayerQuiet(g, layer);
        }
        bool active = g.activeSelf();
        r.Visit("active", active);
        WorldAccess::SetActiveQuiet(g, active);
        if (auto t = j.find("transform"); t != j.end()) {
            if (!t->is_object()) {
                r.Error("transform", std::string("expected an object, found ") + KindOf(*t));
            } else {
                Reader tr(*t, ctx, where, "transform.", false);
                Transform& tf = *g.transform();
                // Starts from the present local pose, so {"position": [1, 2, 3]} on a placed
                // template moves it and keeps the template's rotation and scale.
                Vector3 p = tf.localPosition();
                Quaternion q = tf.localRotation();
                Vector3 s = tf.localScale();
                tr.Visit("position", p);
                tr.Visit("rotation", q);
                tr.Visit("scale", s);
                tr.Finish();
                tf.SetLocalPosition(p);
                tf.SetLocalRotation(q);
                tf.SetLocalScale(s);
            }
        }
        // Replaces Finish for this Reader: keys such as "components" and "children" are valid here
        // but are read elsewhere, so they are checked against OBJECT_KEYS instead of the used set.
        for (const auto& [key, value] : j.items()) {
            if (!OBJECT_KEYS.count(key)) r.Error(key, "unknown field");
        }
    }

    // Each entry stands alone: one that fails a check is logged and skipped, and the rest are
    // still added. On a placed template the entries add to the cloned components; changing a
    // cloned one is done by an override.
    void AddComponents(const json& list, GameObject& g, const std::string& where) {
        if (!list.is_array()) {
            Log::Error("[Assets] {0}: '{1}' field 'components': expected a list, found {2}", ctx.file, where,
                       KindOf(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& c = list[i];
            const std::string at = "components[" + std::to_string(i) + "]";
            if (!c.is_object()) {
                Log::Error("[Assets] {0}: '{1}' field '{2}': expected an object, found {3}", ctx.file, where, at,
                           KindOf(c));
                continue;
            }
            auto typeIt = c.find("type");
            if (typeIt == c.end() || !typeIt->is_string()) {
                Log::Error("[Assets] {0}: '{1}' field '{2}.type': missing or not a string", ctx.file, where, at);
                continue;
            }
            const std::string typeName = typeIt->get<std::string>();
            const TypeInfo* type = TypeRegistry::Find(typeName);
            if (!type) {
                Log::Error("[Assets] {0}: '{1}' field '{2}.type': unknown type '{3}'", ctx.file, where, at, typeName);
                continue;
            }
            // Also guards the static_cast to Component further down, which has no check of its
            // own.
            if (!type->isComponent() || !type->canCreate()) {
                Log::Error("[Assets] {0}: '{1}' field '{2}.type': '{3}' is not a concrete component type", ctx.file,
                           where, at, typeName);
                continue;
            }
            Component* comp = nullptr;
            // A new object already has a transform, so an entry naming exactly that type supplies
            // fields for it instead of making a second one. A different transform type is created
            // and attached.
            if (type->isTransform() && DynamicTypeOf(*g.transform()) == type->cppType()) {
                comp = g.transform(); // the object's own transform, with fields
            } else {
                std::unique_ptr<Object> made = type->Create();
                // Ownership moves from the created Object to the GameObject; comp is a plain
                // pointer that owns nothing.
                comp = WorldAccess::AttachQuiet(g, std::unique_ptr<Component>(static_cast<Component*>(made.release())));
            }
            const std::string compWhere = "'" + where + "' " + type->fullName();
            RegisterId(c, comp, compWhere);
            // Only a Behaviour has an enabled state. On any other component a boolean here is
            // accepted and has no effect.
            if (auto e = c.find("enabled"); e != c.end()) {
                if (!e->is_boolean()) {
                    Log::Error("[Assets] {0}: {1} field 'enabled': expected a boolean, found {2}", ctx.file, compWhere,
                               KindOf(*e));
                } else if (auto* b = dynamic_cast<Behaviour*>(comp)) {
                    WorldAccess::SetEnabledQuiet(*b, e->get<bool>());
                }
            }
            for (const auto& [key, value] : c.items()) {
                if (key != "id" && key != "type" && key != "enabled" && key != "fields") {
                    Log::Error("[Assets] {0}: {1} field '{2}': unknown field", ctx.file, compWhere, key);
                }
            }
            if (auto f = c.find("fields"); f != c.end()) {
                if (!f->is_object()) {
                    Log::Error("[Assets] {0}: {1} field 'fields': expected an object, found {2}", ctx.file, compWhere,
                               KindOf(*f));
                } else {
                    // The fields wait in the queue until every object has been built, since they
                    // may refer to ids that come later in the file.
                    pending.push_back({Ref<Object>(comp), &*f, compWhere});
                }
            }
        }
    }

    // Adjusts parts of a placed template. Each entry picks an object by its path below root, may
    // switch it on or off, and may name one of its components to set fields on.
    void AddOverrides(const json& list, GameObject& root, const std::string& where, const std::string& templatePath) {
        if (!list.is_array()) {
            Log::Error("[Assets] {0}: '{1}' field 'overrides': expected a list, found {2}", ctx.file, where,
                       KindOf(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& o = list[i];
            const std::string at = "overrides[" + std::to_string(i) + "]";
            if (!o.is_object()) {
                Log::Error("[Assets] {0}: '{1}' field '{2}': expected an object, found {3}", ctx.file, where, at,
                           KindOf(o));
                continue;
            }
            std::string path;
            if (auto p = o.find("path"); p != o.end() && p->is_string()) path = p->get<std::string>();
            // An absent or empty path means the placed root itself; "Body/Arm" would mean the
            // child Arm of its child Body.
            GameObject* target = &root;
            if (!path.empty()) {
                Transform* t = root.transform()->Find(path);
                if (!t) {
                    Log::Error("[Assets] {0}: '{1}' field '{2}.path': template '{3}' has no child '{4}'", ctx.file,
                               where, at, templatePath, path);
                    continue;
                }
                target = t->gameObject();
            }
            if (auto a = o.find("active"); a != o.end() && a->is_boolean()) {
                WorldAccess::SetActiveQuiet(*target, a->get<bool>());
            }
            auto typeIt = o.find("type");
            // An entry without a type is complete at this point: it can set just the active state.
            if (typeIt == o.end()) continue;
            if (!typeIt->is_string()) {
                Log::Error("[Assets] {0}: '{1}' field '{2}.type': expected a string", ctx.file, where, at);
                continue;
            }
            const std::string typeName = typeIt->get<std::string>();
            if (!TypeRegistry::Find(typeName)) {
                Log::Error("[Assets] {0}: '{1}' field '{2}.type': unknown type '{3}'", ctx.file, where, at, typeName);
                continue;
            }
            // An override changes a component that is already there and does not add one; adding
            // is what the "components" list is for.
            Component* comp = target->GetComponent(typeName);
            if (!comp) {
                Log::Error("[Assets] {0}: '{1}' field '{2}.type': '{3}' has no {4} component", ctx.file, where, at,
                           target->Path(), typeName);
                continue;
            }
            if (auto f = o.find("fields"); f != o.end() && f->is_object()) {
                // Queued behind the fields of the entry's own components, so the override is
                // written after them.
                pending.push_back({Ref<Object>(comp), &*f, "'" + target->Path() + "' " + typeName});
            }
        }
    }

    // Builds one object entry (and its subtree); attaches it under parent when given.
    // `depth` counts the levels of children above this entry.
    std::unique_ptr<GameObject> Build(const json& j, GameObject* parent, const std::string& at, int depth = 0) {
        if (!j.is_object()) {
            Log::Error("[Assets] {0}: field '{1}': expected an object, found {2}", ctx.file, at, KindOf(j));
            return nullptr;
        }
        std::unique_ptr<GameObject> owned;
        std::string templatePath;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) {
                Log::Error("[Assets] {0}: field '{1}.template': expected a path string", ctx.file, at);
                return nullptr;
            }
            templatePath = t->get<std::string>();
            // The loaded root is used only as a source for the clone. The cast gives null both
            // when nothing was loaded and when the asset is something other than a GameObject.
            auto* root = dynamic_cast<GameObject*>(Resources::LoadObject(templatePath));
            if (!root || !root->isTemplate()) {
                Log::Error("[Assets] {0}: field '{1}.template': missing template asset '{2}'", ctx.file, at,
                           templatePath);
                return nullptr;
            }
            // Each placement gets its own copy, so the values and overrides applied below do not
            // reach the template asset or its other placements.
            owned = AssetLoader::CloneTree(*root);
            if (!owned) return nullptr;
        } else {
            owned = std::make_unique<GameObject>("GameObject");
        }
        GameObject* g = owned.get();
        // Set ahead of the other values because the path used in messages is built from it. A name
        // of the wrong type is passed over here and reported by ApplyCommon.
        if (auto n = j.find("name"); n != j.end() && n->is_string()) g->name = n->get<std::string>();
        if (parent) {
            // Ownership passes to the parent and owned becomes null, but g stays valid. Attaching
            // before Path() is called lets messages show the full path through the parents.
            WorldAccess::AddChild(*parent, std::move(owned));
        }
        const std::string where = g->Path();
        ApplyCommon(j, *g, where);
        // Components carry the name of their object. The components of a clone still have the
        // template's name at this point, so they are renamed to match.
        for (const auto& c : g->components()) c->name = g->name;
        // Registers the entry's own id. The objects inside a placed template are not entered in
        // this file's table, so references here cannot name them by id.
        RegisterId(j, g, "'" + where + "'");
        if (auto c = j.find("components"); c != j.end()) AddComponents(*c, *g, where);
        if (auto o = j.find("overrides"); o != j.end()) {
            if (templatePath.empty()) {
                Log::Error("[Assets] {0}: '{1}' field 'overrides': only a placed template has overrides", ctx.file,
                           where);
            } else {
                // Runs before the entry's own children are built, so an override path is looked up
                // among the children that came with the template.
                AddOverrides(*o, *g, where, templatePath);
            }
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) {
                Log::Error("[Assets] {0}: '{1}' field 'children': expected a list, found {2}", ctx.file, where,
                           KindOf(*ch));
            } else if (!ch->empty() && depth >= AssetLoader::MAX_CHILD_DEPTH) {
                // An entry at depth MAX_CHILD_DEPTH is built itself, but its children are not.
                // This bounds the recursion of Build, whatever the file holds. An empty children
                // list at the limit is no error.
                if (!depthReported) {
                    Log::Error("[Assets] {0}: '{1}' field 'children': objects nest deeper than {2} levels; the "
                               "deeper ones are not loaded",
                               ctx.file, where, AssetLoader::MAX_CHILD_DEPTH);
                }
                depthReported = true;
            } else {
                for (std::size_t i = 0; i < ch->size(); ++i) {
                    // The result can be ignored: a child that was built already belongs to g, and
                    // one that failed gave null and was logged.
                    Build((*ch)[i], g, where + ".children[" + std::to_string(i) + "]", depth + 1);
                }
            }
        }
        return owned; // null when attached to parent
    }

    // Second half of loading, to be run after the last Build call, when the id table holds every
    // id of the file.
    void ApplyFields() {
        for (const auto& p : pending) {
            Object* o = p.object.Get();
            if (!o) continue;
            Reader reader(*p.fields, ctx, p.where, "", false);
            VisitObject(*o, reader);
            reader.Finish();
        }
        // Drops the pointers into the document, which the caller may free from here on.
        pending.clear();
    }
};

// Logs the reason on failure and leaves out untouched.
bool ParseJson(std::string_view text, const std::string& file, json& out) {
    std::string why;
    std::optional<json> parsed = JsonText::Parse<json>(text, &why);
    if (!parsed) {
        Log::Error("[Assets] {0}: malformed JSON: {1}", file, why);
        return false;
    }
    out = std::move(*parsed);
    return true;
}

// Copies the objects and components of a subtree without their field values; `map`
// records each original with its copy (components in the order copied).
void CloneNode(const GameObject& src, GameObject& dst, detail::ObjectRemap& map,
               std::vector<std::pair<const Object*, Object*>>& pairs) {
    // Leaves the fields out because they may refer to objects of the subtree that have no copy
    // yet. CloneTree fills them in once the whole map exists.
    dst.tag = src.tag;
    WorldAccess::SetLayerQuiet(dst, src.layer());
    WorldAccess::SetActiveQuiet(dst, src.activeSelf());
    map.Add(&src, &dst);
    // Destroy takes effect at the end of the frame: an object on its way out is copied
    // whole; only the parts removed on their own are left out.
    for (const auto& c : src.components()) {
        if (c->isBeingDestroyed() && !src.isBeingDestroyed()) continue;
        Component* copy = nullptr;
        // dst already has a plain transform. It is kept when the source has a plain one too; a
        // source with another transform type gets one of the same type attached first.
        if (c.get() == src.transform()) {
            if (DynamicTypeOf(*c) != typeid(Transform)) {
                const TypeInfo* t = TypeRegistry::Of(*c);
                if (t && t->canCreate()) {
                    std::unique_ptr<Object> made = t->Create();
                    WorldAccess::AttachQuiet(dst, std::unique_ptr<Component>(static_cast<Component*>(made.release())));
                } else {
                    Log::Error("[Instantiate] '{0}': its transform type is not registered; a plain one is used",
                               src.Path());
                }
            }
            // Fetches dst.transform() again after the attachment above, so that the pose goes to
            // the transform dst has now.
            dst.transform()->CopyLocalFrom(*src.transform());
            copy = dst.transform();
        } else {
            const TypeInfo* t = TypeRegistry::Of(*c);
            // A type that cannot be created is left out with an error. It gets no entry in the map
            // either, so the map has no copy to offer for it.
            if (!t || !t->canCreate()) {
                Log::Error("[Instantiate] '{0}': component {1} is not a registered type; left out of the copy",
                           src.Path(), DynamicTypeOf(*c).name());
                continue;
            }
            std::unique_ptr<Object> made = t->Create();
            copy = WorldAccess::AttachQuiet(dst, std::unique_ptr<Component>(static_cast<Component*>(made.release())));
            if (auto* b = dynamic_cast<const Behaviour*>(c.get())) {
                // The cast needs no check: copy was created from the registered type of c, and c
                // has just been found to be a Behaviour.
                WorldAccess::SetEnabledQuiet(*static_cast<Behaviour*>(copy), b->enabled());
            }
        }
        copy->name = dst.name;
        map.Add(c.get(), copy);
        // Queues the components for CloneTree to copy their fields. Objects are not queued, as
        // their name, tag, layer and active state are set directly.
        pairs.emplace_back(c.get(), copy);
    }
    for (const auto& child : src.children()) {
        // Same rule as for components: a child being destroyed on its own is left out, but when
        // src itself is being destroyed the child is copied with it.
        if (child->isBeingDestroyed() && !src.isBeingDestroyed()) continue;
        auto childCopy = std::make_unique<GameObject>(child->name);
        // Taken before the move; the copy then belongs to dst, and cc stays valid for the
        // recursion.
        GameObject* cc = childCopy.get();
        WorldAccess::AddChild(dst, std::move(childCopy));
        CloneNode(*child, *cc, map, pairs);
    }
}

} // namespace

// Works in two passes, first the objects and components, then the field values. The result has no
// parent and belongs to the caller.
std::unique_ptr<GameObject> AssetLoader::CloneTree(const GameObject& original) {
    auto root = std::make_unique<GameObject>(original.name);
    detail::ObjectRemap map;
    std::vector<std::pair<const Object*, Object*>> pairs;
    CloneNode(original, *root, map, pairs);
    // The last Add comes before this point; from here on the map is only handed to the field copy.
    map.Seal();
    // The map gives the field copy the counterpart of each copied object, so that references
    // inside the tree can lead to the copies instead of back to the source.
    for (const auto& [from, to] : pairs) detail::CopyFieldValues(*from, *to, &map);
    return root;
}

void AssetLoader::CopyFields(const Object& from, Object& to) { detail::CopyFieldValues(from, to); }

// Accepts {"root": {...}} or a scene-like document whose "objects" list has exactly one entry;
// "root" wins when both are present. Errors in single fields are logged and still yield a
// template.
std::unique_ptr<ObjectTemplate> AssetLoader::ParseTemplate(std::string_view text, const std::string& file) {
    json doc;
    if (!ParseJson(text, file, doc)) return nullptr;
    // Points into doc, which lives until the function returns and therefore outlasts ApplyFields.
    const json* rootJson = nullptr;
    if (doc.is_object() && doc.contains("root")) {
        rootJson = &doc["root"];
    } else if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array() && doc["objects"].size() == 1) {
        rootJson = &doc["objects"][0];
    } else {
        Log::Error("[Assets] {0}: field 'root': a template needs one root object", file);
        return nullptr;
    }
    Builder b;
    b.ctx.file = file;
    std::unique_ptr<GameObject> root = b.Build(*rootJson, nullptr, "root");
    // With no parent given, Build hands the object back to its caller, so null here means failure,
    // which has already been logged.
    if (!root) return nullptr;
    b.ApplyFields();
    auto tmpl = std::make_unique<ObjectTemplate>();
    tmpl->name = root->name;
    tmpl->root_ = std::move(root);
    return tmpl;
}

// Creates one object that is not a component. The type comes from the document's "type" or,
// without that, from expected; a type named in the file must also pass the check against expected
// when the caller gave one.
std::unique_ptr<Object> AssetLoader::ParseRecord(std::string_view text, const std::string& file,
                                                 const TypeInfo* expected) {
    json doc;
    if (!ParseJson(text, file, doc)) return nullptr;
    if (!doc.is_object()) {
        Log::Error("[Assets] {0}: expected a JSON object, found {1}", file, KindOf(doc));
        return nullptr;
    }
    const TypeInfo* type = expected;
    if (auto t = doc.find("type"); t != doc.end()) {
        if (!t->is_string()) {
            Log::Error("[Assets] {0}: field 'type': expected a string, found {1}", file, KindOf(*t));
            return nullptr;
        }
        type = TypeRegistry::Find(t->get<std::string>());
        if (!type) {
            Log::Error("[Assets] {0}: field 'type': unknown type '{1}'", file, t->get<std::string>());
            return nullptr;
        }
        if (expected && !type->IsSubclassOf(*expected)) {
            Log::Error("[Assets] {0}: field 'type': '{1}' is not a {2}", file, type->fullName(), expected->fullName());
            return nullptr;
        }
    }
    if (!type) {
        Log::Error("[Assets] {0}: field 'type': missing", file);
        return nullptr;
    }
    if (type->isComponent() || !type->canCreate()) {
        Log::Error("[Assets] {0}: field 'type': '{1}' is not a concrete record type", file, type->fullName());
        return nullptr;
    }
    std::unique_ptr<Object> object = type->Create();
    // Has no ids, since a record stands alone in its file; its references can lead to assets only.
    Ctx ctx;
    ctx.file = file;
    const std::string where = type->fullName();
    // Two layouts are read: {"type": "T", "fields": {"hp": 5}} and the flat {"type": "T", "hp":
    // 5}. The presence of "fields" chooses the first, where other top-level keys count as unknown.
    if (auto f = doc.find("fields"); f != doc.end()) {
        if (!f->is_object()) {
            Log::Error("[Assets] {0}: field 'fields': expected an object, found {1}", file, KindOf(*f));
            // Still returns the object, with the values it was created with.
            return object;
        }
        Reader reader(*f, ctx, where, "", false);
        VisitObject(*object, reader);
        reader.Finish();
        for (const auto& [key, value] : doc.items()) {
            if (key != "type" && key != "fields") {
                Log::Error("[Assets] {0}: field '{1}': unknown field", file, key);
            }
        }
    } else {
        Reader reader(doc, ctx, where, "", false);
        reader.MarkUsed("type");
        VisitObject(*object, reader);
        reader.Finish();
    }
    return object;
}

// Returns false only when the document as a whole is unusable. A root entry that fails is logged
// and left out, and the scene loads with the rest. New roots are appended to roots, in file order.
bool AssetLoader::BuildScene(std::string_view text, const std::string& file, Scene& scene,
                             std::vector<GameObject*>& roots) {
    json doc;
    if (!ParseJson(text, file, doc)) return false;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        Log::Error("[Assets] {0}: field 'objects': a scene needs a list of objects", file);
        return false;
    }
    Builder b;
    b.ctx.file = file;
    // Keeps the trees out of the scene until their fields are set, so nothing is added to it half
    // filled.
    std::vector<std::unique_ptr<GameObject>> built;
    const json& objects = doc["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        auto g = b.Build(objects[i], nullptr, "objects[" + std::to_string(i) + "]");
        if (g) built.push_back(std::move(g));
    }
    // Runs once, after the loop, because objects under one root may refer to objects under
    // another.
    b.ApplyFields();
    for (auto& g : built) {
        // Taken before the move, which leaves g empty.
        GameObject* raw = g.get();
        WorldAccess::AddRoot(scene, std::move(g));
        roots.push_back(raw);
    }
    return true;
}

ojson AssetLoader::DumpFields(Object& object) {
    // An object with an asset path is written as that path and any other by its instance id.
    // DumpObject writes the same instance ids as "id", so references between dumped objects can be
    // matched up within the dump.
    Encoder encode = [](Object* o) -> ojson {
        if (!o) return nullptr;
        const std::string path = Resources::PathOf(o);
        if (!path.empty()) return ojson{{"asset", path}};
        return ojson{{"ref", o->GetInstanceID()}};
    };
    ojson fields = ojson::object();
    Writer writer(fields, encode, false);
    VisitObject(object, writer);
    return fields;
}

// Uses the keys that Builder reads, with instance ids in place of ids from a file. Children follow
// by recursion in their present order.
ojson AssetLoader::DumpObject(GameObject& g) {
    ojson out = ojson::object();
    out["id"] = g.GetInstanceID();
    out["name"] = g.name;
    out["tag"] = g.tag;
    out["layer"] = g.layer();
    out["active"] = g.activeSelf();
    const Transform& t = *g.transform();
    const Vector3 p = t.localPosition();
    const Quaternion q = t.localRotation();
    const Vector3 s = t.localScale();
    out["transform"] = {{"position", {p.x, p.y, p.z}}, {"rotation", {q.x, q.y, q.z, q.w}}, {"scale", {s.x, s.y, s.z}}};
    ojson comps = ojson::array();
    for (const auto& c : g.components()) {
        const TypeInfo* type = TypeRegistry::Of(*c);
        ojson entry = ojson::object();
        entry["id"] = c->GetInstanceID();
        // A component of an unregistered type still appears, under the implementation's own type
        // name and with empty fields, because VisitObject finds nothing to visit.
        entry["type"] = type ? type->fullName() : std::string(DynamicTypeOf(*c).name());
        // The key is written for Behaviours alone, matching AddComponents, where it has an effect
        // only on them.
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) entry["enabled"] = b->enabled();
        entry["fields"] = DumpFields(*c);
        comps.push_back(std::move(entry));
    }
    out["components"] = std::move(comps);
    ojson children = ojson::array();
    for (const auto& child : g.children()) children.push_back(DumpObject(*child));
    out["children"] = std::move(children);
    return out;
}

} // namespace engine
