#pragma once
// Single values to text and back: numbers, bools, dates, '|'-joined arrays,
// vectors, rotations and colours. Every reader takes a default and an error
// text, logged (when not empty) whenever the default is returned.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "foundation/data/Value.h"
#include "foundation/time/DateTime.h"

namespace Tolvane {

class DataUtils {
public:
    static constexpr char DEFAULT_SPLIT = ',';
    static constexpr char ARRAY_SEPARATOR = '|';

    // --- writers ------------------------------------------------------------------------
    // Components rounded to 4 decimals (halves to even).
    static std::string Vector2ToString(engine::Vector2 v, char split = DEFAULT_SPLIT);
    static std::string Vector3ToString(engine::Vector3 v, char split = DEFAULT_SPLIT);
    static std::string Vector4ToString(engine::Vector4 v, char split = DEFAULT_SPLIT);
    static std::string QuaternionToString(engine::Quaternion c, char split = DEFAULT_SPLIT);
    static std::string Color32ToString(engine::Color32 c, char split = DEFAULT_SPLIT);
    static std::string BoolToString(bool b) { return b ? "1" : "0"; }
    // 999 and above as K, M or B (see ToKMBString rules); below 999 plain decimal.
    static std::string ToKMBString(int num, bool highPrecision = false);

    // --- readers: components -----------------------------------------------------------------
    static engine::Vector2 GetVector2(std::string_view s, char separator, engine::Vector2 defaultValue,
                                      std::string_view error = {});
    static engine::Vector2 GetVector2(std::string_view s, engine::Vector2 defaultValue = {},
                                      std::string_view error = {});
    // Object forms take a text or null; another kind is an invalid cast:
    // logged, nullopt. The 2-vector form answers with z = 0.
    static std::optional<engine::Vector3> GetVector2(const Value& obj, engine::Vector2 defaultValue = {},
                                                     std::string_view error = {});
    static engine::Vector3 GetVector3(std::string_view s, char separator, engine::Vector3 defaultValue,
                                      std::string_view error = {});
    static engine::Vector3 GetVector3(std::string_view s, engine::Vector3 defaultValue = {},
                                      std::string_view error = {});
    static std::optional<engine::Vector3> GetVector3(const Value& obj, engine::Vector3 defaultValue = {},
                                                     std::string_view error = {});
    static engine::Vector4 GetVector4(std::string_view s, char separator, engine::Vector4 defaultValue,
                                      std::string_view error = {});
    static engine::Vector4 GetVector4(std::string_view s, engine::Vector4 defaultValue = {},
                                      std::string_view error = {});
    static std::optional<engine::Vector4> GetVector4(const Value& obj, engine::Vector4 defaultValue = {},
                                                     std::string_view error = {});
    // Exactly four parts.
    static engine::Quaternion GetQuaternion(std::string_view s, char separator, engine::Quaternion defaultValue,
                                            std::string_view error = {});
    static engine::Quaternion GetQuaternion(std::string_view s, engine::Quaternion defaultValue = ZERO_ROTATION,
                                            std::string_view error = {});
    static std::optional<engine::Quaternion>
    GetQuaternion(const Value& obj, engine::Quaternion defaultValue = ZERO_ROTATION, std::string_view error = {});
    static engine::Color32 GetColor32(std::string_view s, char separator, engine::Color32 defaultValue,
                                      std::string_view error = {});
    static engine::Color32 GetColor32(std::string_view s, engine::Color32 defaultValue = ZERO_COLOR,
                                      std::string_view error = {});

    // --- readers: single values ----------------------------------------------------------------
    static int GetInt(std::string_view s, int defaultValue = 0, std::string_view error = {});
    // Int32 itself, Double truncated toward zero, String parsed; else the default.
    static int GetInt(const Value& o, int defaultValue = 0, std::string_view error = {});
    static float GetFloat(std::string_view s, float defaultValue = 0.0f, std::string_view error = {});
    // Float itself, Double narrowed, Int32 converted, String parsed; else the default.
    static float GetFloat(const Value& o, float defaultValue = 0.0f, std::string_view error = {});
    // False only for the empty text and exactly "0".
    static bool GetBool(std::string_view s) { return !(s.empty() || s == "0"); }
    // An integer text gives (value == 1), "true"/"false" in any case their value;
    // false (result false) for anything else.
    static bool TryGetBool(std::string_view s, bool& result);
    static DateTime GetDateTime(std::string_view s, DateTime defaultValue = DateTime(), std::string_view error = {});
    // Every '|'-part read by GetInt.
    static std::vector<int> GetIntArray(std::string_view s, int defaultValue = 0, std::string_view error = {});
    static std::vector<std::string> GetStringArray(std::string_view s);
    // Null: nullopt; a list: its text items (others skipped); another kind is
    // an invalid cast: logged, nullopt.
    static std::optional<std::vector<std::string>> GetStringArray(const Value& obj);
    // Every code point a decimal digit of some script; false for the empty text.
    static bool IsAllDigital(std::string_view s);
    static int Parse(std::optional<int> i, int defaultValue = 0) { return i ? *i : defaultValue; }

    // --- number texts as the readers accept them ---------------------------------------------
    // Integers: spaces around, a leading sign, decimal digits, 32-bit range.
    static std::optional<int> TryParseInt(std::string_view s);
    static std::optional<std::int64_t> TryParseInt64(std::string_view s);
    static std::optional<std::uint8_t> TryParseByte(std::string_view s);
    // Floats: also a decimal point, an exponent, ',' group separators in the
    // integral part, "Infinity" and "NaN"; overflow gives an infinity.
    static std::optional<float> TryParseFloat(std::string_view s);
    static std::optional<double> TryParseDouble(std::string_view s);
    // Splits at every separator, empty parts kept.
    static std::vector<std::string_view> Split(std::string_view s, char separator);

    static constexpr engine::Quaternion ZERO_ROTATION{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr engine::Color32 ZERO_COLOR{0, 0, 0, 0};
};

} // namespace Tolvane
