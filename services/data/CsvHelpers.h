#pragma once
// CSV helpers beside the databases: row and line splitters, the grid reader of
// the CSVReader component, and a 4-byte XOR scrambler for scrambled CSV texts.
// Their key is build configuration (QUILLRUN_CSV_SCRAMBLE_KEY, 8 hex digits;
// none configured means no scrambling); nothing is built into the code.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/data/Resources.h"

namespace Tolvane {

class SimpleEncryptor {
public:
    // The scrambler's 64-bit constant from the build (0 when not configured).
    static std::uint64_t KEY_ENCRYPT_DB();
    // The 4-byte key, made on first use and kept.
    static const std::array<std::uint8_t, 4>& securityCode();
    static std::vector<std::uint8_t> Encrypt(std::string_view text);
    static std::vector<std::uint8_t> Encrypt(const std::vector<std::uint8_t>& bytes);
    // Each byte back as one character code 0-255 (so only single-byte text round-trips).
    static std::string Decrypt(const std::vector<std::uint8_t>& bytes);
};

class CSVReader : public engine::Script {
public:
    using Grid = std::vector<std::vector<std::optional<std::string>>>; // [column][row]

    engine::Ref<engine::TextAsset> csvFile;
    void VisitFields(engine::FieldVisitor& v) { v.Field("csvFile", csvFile); }

    // The fields of one line: empty fields before a comma are empty texts, a
    // quoted field keeps its doubled quotes, and an empty last field yields nothing.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // The cells of the text as the databases read them (engine::CsvGrid's rules),
    // in (widest row's cell count + 1) columns by (row count + 1) rows; the other
    // cells stay empty.
    static Grid SplitCsvGrid(std::string_view text);
    // "size = <columns>,<rows>" and the grid as "|"-separated rows.
    static std::string DebugText(const Grid& grid);

protected:
    void Start() override;
};

class DatabaseUtils {
public:
    // The text (with decrypt: unscrambled) split at line feeds, empty pieces dropped.
    static std::vector<std::string> SplitCsvToRows(const engine::TextAsset& asset, bool decrypt = true);
    static std::vector<std::string> SplitCsvRowSimple(std::string_view row);
    // Simple without quotes; otherwise SplitCsvLine, each field space-trimmed and unquoted.
    static std::vector<std::string> SplitCsvRow(std::string_view row);
    // Blank-tolerant fields: '...' or "..." with backslash escapes kept as written,
    // or bare values; an empty last value is not returned.
    static std::vector<std::string> SplitCsvRowRegex(std::string_view row);
};

} // namespace Tolvane
