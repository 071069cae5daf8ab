#pragma once
// Parameter overrides: a setting value with a flag saying whether it is to be
// applied. ParameterOverride<> is the abstract base, ParameterOverride<T> the
// generic base over the value type, and the eleven sealed types below are what
// component settings hold (stored as overrideState, then value).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/FieldVisitor.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Tolvane {

template <class T = void> class ParameterOverride;

namespace params {
// Value hashes: bool 1/0, an int itself, floats by their bits, vectors and
// colours from their components, references by the referenced object (0 for none).
std::int32_t HashOf(bool v);
std::int32_t HashOf(int v);
std::int32_t HashOf(float v);
std::int32_t HashOf(const std::string& v);
std::int32_t HashOf(engine::Color v);
std::int32_t HashOf(engine::Vector2 v);
std::int32_t HashOf(engine::Vector3 v);
std::int32_t HashOf(engine::Vector4 v);
std::int32_t HashOf(const std::shared_ptr<engine::AnimationCurve>& v);
template <class O> std::int32_t HashOf(const engine::Ref<O>& v) { return v ? v->GetInstanceID() : 0; }

// The value's own text form; empty for a missing reference.
std::string TextOf(bool v);
std::string TextOf(int v);
std::string TextOf(float v);
std::string TextOf(const std::string& v);
std::string TextOf(engine::Color v);
std::string TextOf(engine::Vector2 v);
std::string TextOf(engine::Vector3 v);
std::string TextOf(engine::Vector4 v);
std::string TextOf(const std::shared_ptr<engine::AnimationCurve>& v);
template <class O> std::string TextOf(const engine::Ref<O>& v) { return v ? v->name : std::string(); }

// (17 * 23 + hash(state)) * 23 + hash(value), wrapping in 32 bits.
std::int32_t CombineHash(bool overrideState, std::int32_t valueHash);
void LogInvalidCast(std::string_view from, std::string_view to);

template <class T> inline constexpr bool IS_STORED_FIELD = true;
template <> inline constexpr bool IS_STORED_FIELD<std::shared_ptr<engine::AnimationCurve>> = false;
} // namespace params

template <> class ParameterOverride<void> {
public:
    virtual ~ParameterOverride() = default;
    ParameterOverride(const ParameterOverride&) = default;
    ParameterOverride& operator=(const ParameterOverride&) = default;

    bool overrideState = false;

    virtual std::int32_t GetHash() const = 0;
    // "<full type name>: overrideState=<True|False>, value=<value text>".
    virtual std::string ToString() const = 0;
    // Full type name, as "Tolvane.FloatParameter".
    virtual std::string_view TypeName() const = 0;

    // The value when this parameter holds a T; otherwise an invalid-cast error
    // is logged and nullopt returned.
    template <class T> std::optional<T> GetValue() const {
        if (const auto* typed = dynamic_cast<const ParameterOverride<T>*>(this)) return typed->value;
        params::LogInvalidCast(TypeName(), typeid(T).name());
        return std::nullopt;
    }

    // Library use: copies the other parameter's value; both flags stay as they
    // are. False (logged, value kept) for a missing parameter or another value type.
    virtual bool SetValue(const ParameterOverride<>& parameter) = 0;
    bool SetValue(const ParameterOverride<>* parameter) {
        if (!parameter) {
            engine::Log::Error("[ParameterOverride] : SetValue - parameter is null");
            return false;
        }
        return SetValue(*parameter);
    }

protected:
    ParameterOverride() = default;
    virtual void OnEnable() {}
    virtual void OnDisable() {}
};

template <class T> class ParameterOverride : public ParameterOverride<> {
public:
    T value{};

    ParameterOverride() : ParameterOverride(T{}, false) {}
    explicit ParameterOverride(T value_) : ParameterOverride(std::move(value_), false) {}
    ParameterOverride(T value_, bool overrideState_) : value(std::move(value_)) { overrideState = overrideState_; }

    // Sets the value and switches the override on.
    void Override(T x) {
        value = std::move(x);
        overrideState = true;
    }

    std::int32_t GetHash() const override { return params::CombineHash(overrideState, params::HashOf(value)); }

    std::string ToString() const override {
        return engine::Format("{0}: overrideState={1}, value={2}", TypeName(), overrideState, params::TextOf(value));
    }

    bool SetValue(const ParameterOverride<>& parameter) override {
        std::optional<T> other = parameter.template GetValue<T>();
        if (!other) return false;
        value = std::move(*other);
        return true;
    }
    using ParameterOverride<>::SetValue;

    operator T() const { return value; }

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("overrideState", overrideState);
        if constexpr (params::IS_STORED_FIELD<T>) v.Field("value", value);
    }
};

#define TOLVANE_PARAMETER_TYPE(Name, ValueType)                                                                        \
    class Name final : public ParameterOverride<ValueType> {                                                           \
    public:                                                                                                            \
        Name() = default;                                                                                              \
        std::string_view TypeName() const override { return "Tolvane." #Name; }                                        \
    };

TOLVANE_PARAMETER_TYPE(BoolParameter, bool)
TOLVANE_PARAMETER_TYPE(IntParameter, int)
TOLVANE_PARAMETER_TYPE(FloatParameter, float)
// An empty text stands for no text.
TOLVANE_PARAMETER_TYPE(StringParameter, std::string)
TOLVANE_PARAMETER_TYPE(ColorParameter, engine::Color)
TOLVANE_PARAMETER_TYPE(Vector2Parameter, engine::Vector2)
TOLVANE_PARAMETER_TYPE(Vector3Parameter, engine::Vector3)
TOLVANE_PARAMETER_TYPE(Vector4Parameter, engine::Vector4)
// Shares the curve with its owner; not part of the stored form.
TOLVANE_PARAMETER_TYPE(AnimationCurveParameter, std::shared_ptr<engine::AnimationCurve>)
// Textures are engine objects; the handle reads as null once the texture is gone.
TOLVANE_PARAMETER_TYPE(TextureParameter, engine::Ref<engine::Object>)
TOLVANE_PARAMETER_TYPE(GameObjectParameter, engine::Ref<engine::GameObject>)

#undef TOLVANE_PARAMETER_TYPE

} // namespace Tolvane
