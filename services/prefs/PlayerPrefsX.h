#pragma once
// PlayerPrefsX: collections kept as one text each in the preference store.
// Forms (no header, no escaping; the reader must know the kind):
//   int / float arrays and lists   3|-1|42        floats invariant, shortest exact form
//   bool arrays and lists          True|False
//   text arrays and lists          items joined by the separator (newline by default)
//   3-component vector             1|2|3
//   2D int grid                    1,2,|3,4,|     each cell then ",", each row then "|"
//   int-keyed dictionaries         2,7|1,5        entries in the given order
// A setter given nothing to store deletes the key and returns false. A getter
// whose stored text does not parse as its kind logs a warning and gives the
// same result as an absent key; it never throws.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace Tolvane {

class PlayerPrefsX {
public:
    static constexpr char SEPARATOR = '|';
    static constexpr char DEFAULT_TEXT_SEPARATOR = '\n';

    // Dictionaries are written in the order given (any sequence of key/value
    // pairs: a map, or a vector of pairs to choose the order).
    using IntEntries = std::vector<std::pair<int, int>>;
    using StringEntries = std::vector<std::pair<int, std::string>>;

    static bool SetIntArray(std::string_view key, const std::vector<int>& values);
    static bool SetFloatArray(std::string_view key, const std::vector<float>& values);
    static bool SetBoolArray(std::string_view key, const std::vector<bool>& values);
    static std::vector<int> GetIntArray(std::string_view key);
    static std::vector<int> GetIntArray(std::string_view key, int defaultValue, int defaultSize);
    static std::vector<float> GetFloatArray(std::string_view key);
    static std::vector<float> GetFloatArray(std::string_view key, float defaultValue, int defaultSize);
    static std::vector<bool> GetBoolArray(std::string_view key);
    static std::vector<bool> GetBoolArray(std::string_view key, bool defaultValue, int defaultSize);

    static bool SetVector3(std::string_view key, engine::Vector3 vector);
    // The zero vector when fewer than three floats are stored.
    static engine::Vector3 GetVector3(std::string_view key);

    static bool SetStringArray(std::string_view key, char separator, const std::vector<std::string>& values);
    static bool SetStringArray(std::string_view key, const std::vector<std::string>& values);
    static std::vector<std::string> GetStringArray(std::string_view key, char separator);
    static std::vector<std::string> GetStringArray(std::string_view key);
    static std::vector<std::string> GetStringArray(std::string_view key, char separator,
                                                   const std::string& defaultValue, int defaultSize);
    static std::vector<std::string> GetStringArray(std::string_view key, const std::string& defaultValue,
                                                   int defaultSize);

    // Lists share the array forms.
    static bool SetIntList(std::string_view key, const std::vector<int>& values) { return SetIntArray(key, values); }
    static bool SetBoolList(std::string_view key, const std::vector<bool>& values) { return SetBoolArray(key, values); }
    static bool SetStringList(std::string_view key, const std::vector<std::string>& values) {
        return SetStringArray(key, values);
    }
    static std::vector<int> GetIntList(std::string_view key) { return GetIntArray(key); }
    static std::vector<int> GetIntList(std::string_view key, int defaultValue, int defaultSize) {
        return GetIntArray(key, defaultValue, defaultSize);
    }
    static std::vector<bool> GetBoolList(std::string_view key) { return GetBoolArray(key); }
    static std::vector<bool> GetBoolList(std::string_view key, bool defaultValue, int defaultSize) {
        return GetBoolArray(key, defaultValue, defaultSize);
    }
    static std::vector<std::string> GetStringList(std::string_view key) { return GetStringArray(key); }
    static std::vector<std::string> GetStringList(std::string_view key, const std::string& defaultValue,
                                                  int defaultSize) {
        return GetStringArray(key, defaultValue, defaultSize);
    }

    // Rows of a grid; the reader takes the column count from the first row.
    static bool Set2DIntArray(std::string_view key, const std::vector<std::vector<int>>& grid);
    static std::vector<std::vector<int>> Get2DIntArray(std::string_view key);
    static std::vector<std::vector<int>> Get2DIntArray(std::string_view key, int defaultValue, int defaultRows,
                                                       int defaultColumns);

    static bool SetIntDictionary(std::string_view key, const IntEntries& dictionary);
    static bool SetIntDictionary(std::string_view key, const std::map<int, int>& dictionary) {
        return SetIntDictionary(key, IntEntries(dictionary.begin(), dictionary.end()));
    }
    static bool SetStringDictionary(std::string_view key, const StringEntries& dictionary);
    static bool SetStringDictionary(std::string_view key, const std::map<int, std::string>& dictionary) {
        return SetStringDictionary(key, StringEntries(dictionary.begin(), dictionary.end()));
    }
    // A later entry with the same key replaces an earlier one; pieces without
    // a "," are skipped, and so is the text after a second ",".
    static std::map<int, int> GetIntDictionary(std::string_view key);
    static std::map<int, std::string> GetStringDictionary(std::string_view key);

    // The text forms without the store (shared with the other stored collections).
    static std::string FloatText(float value);
    static bool TryParseInt(std::string_view text, int& value);
    static bool TryParseFloat(std::string_view text, float& value);
    static bool TryParseBool(std::string_view text, bool& value);
};

} // namespace Tolvane
