/*
 * Supplies the hash, text and logging functions that the parameter templates call for their value
 * types. A parameter's hash is built in two steps: HashOf reduces the value to 32 bits, then
 * CombineHash folds in the override flag. Arithmetic that may overflow is done unsigned, where
 * wrapping is defined, and converted back at the end.
 */
#include "foundation/params/ParameterOverride.h"

#include <bit>

namespace Tolvane::params {

namespace {

std::int32_t Wrap(std::uint32_t v) { return static_cast<std::int32_t>(v); }
std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }

// Component mix: a ^ (b << 2) ^ (c >> 2) ^ (d >> 1).
std::int32_t Mix(float a, float b, float c = 0.0f, float d = 0.0f) {
    return Wrap(U(HashOf(a)) ^ (U(HashOf(b)) << 2) ^ (U(HashOf(c)) >> 2) ^ (U(HashOf(d)) >> 1));
}

std::string Components(std::initializer_list<float> values) {
    std::string out = "(";
    bool first = true;
    for (float v : values) {
        if (!first) out += ", ";
        first = false;
        out += engine::FormatValue(v, "F2");
    }
    return out + ")";
}

} // namespace

std::int32_t HashOf(bool v) { return v ? 1 : 0; }
std::int32_t HashOf(int v) { return v; }
std::int32_t HashOf(float v) {
    // The two zeros compare equal but differ in their sign bit.
    if (v == 0.0f) return 0; // -0 and +0 hash alike
    return std::bit_cast<std::int32_t>(v);
}
std::int32_t HashOf(const std::string& v) {
    std::uint32_t h = 2166136261u; // FNV-1a
    // Read as unsigned char, since a signed char above 127 would be sign-extended and alter the
    // upper bits.
    for (unsigned char c : v) {
        h ^= c;
        h *= 16777619u;
    }
    return Wrap(h);
}
std::int32_t HashOf(engine::Color v) { return Mix(v.r, v.g, v.b, v.a); }
std::int32_t HashOf(engine::Vector2 v) { return Mix(v.x, v.y); }
std::int32_t HashOf(engine::Vector3 v) { return Mix(v.x, v.y, v.z); }
std::int32_t HashOf(engine::Vector4 v) { return Mix(v.x, v.y, v.z, v.w); }
// Hashes identity, not content: two curves with equal keys normally differ, and editing a curve in
// place leaves its hash as it was.
std::int32_t HashOf(const std::shared_ptr<engine::AnimationCurve>& v) {
    const auto address = reinterpret_cast<std::uintptr_t>(v.get());
    return Wrap(static_cast<std::uint32_t>(address ^ (address >> 32)));
}

std::string TextOf(bool v) { return engine::ToString(v); }
std::string TextOf(int v) { return engine::ToString(v); }
std::string TextOf(float v) { return engine::ToString(v); }
std::string TextOf(const std::string& v) { return v; }
std::string TextOf(engine::Color v) { return v.ToString(); }
std::string TextOf(engine::Vector2 v) { return Components({v.x, v.y}); }
std::string TextOf(engine::Vector3 v) { return Components({v.x, v.y, v.z}); }
std::string TextOf(engine::Vector4 v) { return Components({v.x, v.y, v.z, v.w}); }
std::string TextOf(const std::shared_ptr<engine::AnimationCurve>& v) { return v ? "AnimationCurve" : std::string(); }

// For the value 5, an active override gives (391 + 1) * 23 + 5 = 9021 and an inactive one 8998.
std::int32_t CombineHash(bool overrideState, std::int32_t valueHash) {
    std::uint32_t h = 17u * 23u + U(HashOf(overrideState));
    h = h * 23u + U(valueHash);
    return Wrap(h);
}

void LogInvalidCast(std::string_view from, std::string_view to) {
    engine::Log::Error("[ParameterOverride] : invalid cast from {0} to a parameter of {1}", from, to);
}

} // namespace Tolvane::params
