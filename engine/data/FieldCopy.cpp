/*
 * Flattens the fields of one object into a sequence of typed values and replays it on another.
 * Recorder and player are driven by the same field list, so position alone ties a value to its
 * field, and field names are ignored. The player checks the type of each entry and takes nothing
 * more after the first mismatch. Object references are swapped for their copies during replay, not
 * while recording.
 */
#include "engine/data/FieldCopy.h"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace engine::detail {
namespace {

// A type of its own, so that a list length on the tape can't be taken for an integer field.
struct ListSize {
    std::size_t n = 0;
};
using TapeValue = std::variant<bool, int, std::int64_t, float, double, std::string, Vector2, Vector3, Vector4,
                               Quaternion, Color, Ref<Object>, CallList, ListSize>;

// Only reads the fields it is handed; they arrive as mutable references because loading uses the
// same visitor interface.
class TapeRecorder final : public FieldVisitor {
public:
    explicit TapeRecorder(std::vector<TapeValue>& tape) : tape_(tape) {}
    void Visit(std::string_view, bool& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, int& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, std::int64_t& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, float& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, double& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, std::string& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, Vector2& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, Vector3& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, Vector4& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, Quaternion& v) override { tape_.emplace_back(v); }
    void Visit(std::string_view, Color& v) override { tape_.emplace_back(v); }
    void VisitEnum(std::string_view, std::int64_t& raw, const EnumInfo*) override { tape_.emplace_back(raw); }
    void VisitRef(std::string_view, RefField& ref) override { tape_.emplace_back(ref.value); }
    void VisitCallList(std::string_view, CallList& calls) override { tape_.emplace_back(calls); }
    // The length goes before the elements: a vector of int holding 7 and 9 becomes ListSize{2}, 7,
    // 9. The player needs it to size its list first.
    void VisitList(std::string_view, ListField& list) override {
        const std::size_t n = list.size();
        tape_.emplace_back(ListSize{n});
        for (std::size_t i = 0; i < n; ++i) list.VisitElement(i, *this);
    }
    // Records leave no marker of their own; their fields join the tape in line.
    void VisitRecord(std::string_view, RecordField& record) override { record.VisitFields(*this); }

private:
    std::vector<TapeValue>& tape_;
};

// Moves values out of the tape, so a tape can be played only once.
class TapePlayer final : public FieldVisitor {
public:
    TapePlayer(std::vector<TapeValue>& tape, const ObjectRemap* remap) : tape_(tape), remap_(remap) {}
    bool failed() const { return failed_; }

    void Visit(std::string_view, bool& v) override { Take(v); }
    void Visit(std::string_view, int& v) override { Take(v); }
    void Visit(std::string_view, std::int64_t& v) override { Take(v); }
    void Visit(std::string_view, float& v) override { Take(v); }
    void Visit(std::string_view, double& v) override { Take(v); }
    void Visit(std::string_view, std::string& v) override { Take(v); }
    void Visit(std::string_view, Vector2& v) override { Take(v); }
    void Visit(std::string_view, Vector3& v) override { Take(v); }
    void Visit(std::string_view, Vector4& v) override { Take(v); }
    void Visit(std::string_view, Quaternion& v) override { Take(v); }
    void Visit(std::string_view, Color& v) override { Take(v); }
    void VisitEnum(std::string_view, std::int64_t& raw, const EnumInfo*) override { Take(raw); }
    void VisitRef(std::string_view, RefField& ref) override {
        Ref<Object> value;
        // Taken into a local first, so a failed Take leaves the copy's reference as it was. The
        // wanted type is enforced afterwards, when FieldVisitor::Field casts the result.
        if (Take(value)) ref.value = Ref<Object>(Remap(value.Get()));
    }
    void VisitCallList(std::string_view, CallList& calls) override {
        if (!Take(calls)) return;
        // Both the target and an object argument may point into the copied tree, so each is
        // remapped.
        for (BoundCall& call : calls.calls) {
            call.target = Ref<Object>(Remap(call.target.Get()));
            if (auto* arg = std::get_if<Ref<Object>>(&call.arg)) *arg = Ref<Object>(Remap(arg->Get()));
        }
    }
    void VisitList(std::string_view, ListField& list) override {
        ListSize size;
        if (!Take(size)) return;
        // Elements must exist before they can be visited. If the replay fails midway, the list
        // keeps this size and the unreached elements stay as resize left them.
        list.resize(size.n);
        for (std::size_t i = 0; i < size.n && !failed_; ++i) list.VisitElement(i, *this);
    }
    void VisitRecord(std::string_view, RecordField& record) override { record.VisitFields(*this); }

private:
    // The type must match exactly: a recorded int does not satisfy an int64 field. On failure
    // neither the position nor `out` changes.
    template <class T> bool Take(T& out) {
        if (failed_ || next_ >= tape_.size()) return Fail();
        T* value = std::get_if<T>(&tape_[next_]);
        if (!value) return Fail();
        ++next_;
        out = std::move(*value);
        return true;
    }
    // A field list that visits differently on the copy (it depends on more than the
    // values copied so far) leaves the rest of the copy's fields as made.
    bool Fail() {
        failed_ = true;
        return false;
    }
    // Falls back to the original for objects outside the copied tree. The lookup is a binary
    // search, so the remap must be sealed before any copying starts.
    Object* Remap(Object* o) const {
        if (!o || !remap_) return o;
        Object* copy = remap_->Find(o);
        return copy ? copy : o;
    }
    std::vector<TapeValue>& tape_;
    const ObjectRemap* remap_;
    std::size_t next_ = 0;
    bool failed_ = false;
};

} // namespace

// The type comes from `from` alone and is then applied to `to`, so both must be of that type. An
// object without a registered type is left uncopied, with no message.
void CopyFieldValues(const Object& from, Object& to, const ObjectRemap* remap) {
    const TypeInfo* type = TypeRegistry::Of(from);
    if (!type) return;
    // Reused from copy to copy, so a copy allocates only for the values themselves.
    static std::vector<TapeValue> tape;
    // One tape serves every call, so a copy has to finish before the next begins.
    tape.clear();
    TapeRecorder recorder(tape);
    // The cast is needed because VisitFields takes a mutable object. Field still writes enums and
    // converted integers back to the source, with the value they had.
    type->VisitFields(const_cast<Object&>(from), recorder);
    TapePlayer player(tape, remap);
    type->VisitFields(to, player);
    if (player.failed()) {
        Log::Error("[Engine] Copying the fields of '{0}' ({1}): its field list visits the copy differently; "
                   "the rest of its fields keep their defaults",
                   from.name, type->fullName());
    }
    // Releases the strings, references and call lists still held, while the vector keeps its
    // capacity.
    tape.clear();
}

} // namespace engine::detail
