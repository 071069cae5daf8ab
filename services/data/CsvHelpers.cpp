/*
 * Cuts CSV text into rows, fields or a grid, and XORs text with a repeating four-byte key.
 * SplitCsvToRows yields rows, and the row splitters each take one row. Those splitters treat
 * quotes, blanks and empty last fields differently, so swapping one for another changes the
 * result. The grid path is separate and leaves the parsing of the whole text to engine::CsvGrid.
 * Only the key is kept between calls.
 */
#include "services/data/CsvHelpers.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/CsvReader.h"

#ifndef QUILLRUN_CSV_SCRAMBLE_KEY
#define QUILLRUN_CSV_SCRAMBLE_KEY ""
#endif
#ifndef QUILLRUN_CSV_KEY_ENCRYPT_DB
#define QUILLRUN_CSV_KEY_ENCRYPT_DB 0
#endif

ENGINE_REGISTER_TYPE(Tolvane::CSVReader, "Tolvane.CSVReader", engine::Script)

namespace Tolvane {

namespace {

// Gives one piece more than there are separators: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty piece.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

// Copies the first quote of each pair and skips the second, so a""b becomes a"b. A lone quote
// stays.
std::string Unquote(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        out += field[i];
        if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
    }
    return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

std::uint64_t SimpleEncryptor::KEY_ENCRYPT_DB() { return static_cast<std::uint64_t>(QUILLRUN_CSV_KEY_ENCRYPT_DB); }

const std::array<std::uint8_t, 4>& SimpleEncryptor::securityCode() {
    // The initialiser runs once, so a malformed key is reported a single time and the result holds
    // for the whole process.
    static const std::array<std::uint8_t, 4> key = [] {
        std::array<std::uint8_t, 4> k{};
        const std::string_view hex = QUILLRUN_CSV_SCRAMBLE_KEY;
        if (hex.empty()) return k;
        const auto bytes = engine::text::FromHex(hex);
        if (!bytes || bytes->size() != 4) {
            engine::Log::Error("[SimpleEncryptor] the configured key is not 8 hex digits; not scrambling");
            return k;
        }
        for (std::size_t i = 0; i < 4; ++i) k[i] = static_cast<std::uint8_t>((*bytes)[i]);
        return k;
    }();
    return key;
}

std::vector<std::uint8_t> SimpleEncryptor::Encrypt(std::string_view text) {
    return Encrypt(std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::uint8_t> SimpleEncryptor::Encrypt(const std::vector<std::uint8_t>& bytes) {
    const auto& key = securityCode();
    std::vector<std::uint8_t> out(bytes.size());
    // Byte 5 meets key byte 1. The key starts over with each call, so data split into chunks
    // matches a single pass only if each chunk but the last is a multiple of four bytes long.
    for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = bytes[i] ^ key[i % 4];
    return out;
}

std::string SimpleEncryptor::Decrypt(const std::vector<std::uint8_t>& bytes) {
    const auto& key = securityCode();
    std::string out;
    out.reserve(bytes.size());
    // Codes from 128 up take two bytes in UTF-8, so the result can be longer than the input and
    // outgrow the reserved size.
    for (std::size_t i = 0; i < bytes.size(); ++i) engine::text::AppendUtf8(out, bytes[i] ^ key[i % 4]);
    return out;
}

// Reads one field per turn, and each turn moves p forward, so the loop ends on any input. For
// a,"b,c", it gives a and b,c.
std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t p = 0;
    // Eats the separator behind a filled field; left in place, it would be read as an empty field
    // on the next turn.
    auto takeComma = [&] {
        if (p < line.size() && line[p] == ',') ++p;
    };
    while (p < line.size()) {
        const char c = line[p];
        if (c == ',' || c == '\r' || c == '\n') {
            fields.emplace_back();
            ++p; // past the comma; after an empty match at a line end, on by one
            continue;
        }
        if (c == '"') {
            // One or more of (not a quote | a doubled quote), then a closing quote;
            // when no closing quote follows, the last doubled quote closes instead.
            std::size_t q = p + 1;
            std::size_t items = 0;
            std::optional<std::size_t> lastPair;
            std::size_t itemsBeforeLastPair = 0;
            std::optional<std::size_t> closing;
            while (q < line.size()) {
                if (line[q] != '"') {
                    ++q;
                    ++items;
                } else if (q + 1 < line.size() && line[q + 1] == '"') {
                    // A doubled quote counts as one item and does not close the field. Its
                    // position is remembered in case no real closing quote follows.
                    lastPair = q;
                    itemsBeforeLastPair = items;
                    q += 2;
                    ++items;
                } else {
                    closing = q;
                    break;
                }
            }
            std::size_t contentItems = items;
            // For "ab"" no lone quote closes the field, so the pair's first quote does: the field
            // is ab, and the quote left over becomes a field of its own.
            if (!closing && lastPair) {
                closing = *lastPair;
                contentItems = itemsBeforeLastPair;
            }
            // Without a closing quote the opening one is plain text, and the bare branch below
            // splits at the next comma: "ab,c gives "ab and c.
            if (closing && contentItems > 0) {
                fields.emplace_back(line.substr(p + 1, *closing - p - 1));
                p = *closing + 1;
                takeComma();
                continue;
            }
        }
        // A bare field: up to a comma or line end, quotes included.
        std::size_t end = p;
        while (end < line.size() && line[end] != ',' && line[end] != '\r' && line[end] != '\n') ++end;
        fields.emplace_back(line.substr(p, end - p));
        p = end;
        takeComma();
    }
    return fields;
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view text) {
    // The databases' reader, so that a table reads the same here as in the game.
    const engine::CsvGrid cells = engine::CsvGrid::Parse(text, "CSVReader text");
    // Three columns by two rows of cells make a grid of 4 by 3; the spare column and row hold no
    // value.
    Grid grid(cells.columnCount() + 1, std::vector<std::optional<std::string>>(cells.rowCount() + 1));
    for (std::size_t y = 0; y < cells.rowCount(); ++y) {
        for (std::size_t x = 0; x < cells.columnCount(); ++x) grid[x][y] = cells.At(x, y);
    }
    return grid;
}

std::string CSVReader::DebugText(const Grid& grid) {
    const std::size_t columns = grid.size();
    // The first column's height stands for all, so the columns must be equally long, as
    // SplitCsvGrid makes them.
    const std::size_t rows = columns ? grid[0].size() : 0;
    std::string text;
    // Leaves out the spare last row and column. Adding 1 on the left, rather than subtracting on
    // the right, keeps the unsigned count from wrapping when the grid is empty.
    for (std::size_t y = 0; y + 1 < rows; ++y) {
        for (std::size_t x = 0; x + 1 < columns; ++x) {
            text += grid[x][y].value_or("");
            text += '|';
        }
        text += '\n';
    }
    return text;
}

void CSVReader::Start() {
    engine::TextAsset* asset = csvFile.Get();
    if (!asset) {
        engine::Log::Error("[CSVReader] Start - no CSV file on {0}", gameObject() ? gameObject()->name : "");
        return;
    }
    const Grid grid = SplitCsvGrid(asset->text);
    engine::Log::Info("size = {0},{1}", grid.size(), grid.empty() ? 0 : grid[0].size());
    engine::Log::Info(DebugText(grid));
}

std::vector<std::string> DatabaseUtils::SplitCsvToRows(const engine::TextAsset& asset, bool decrypt) {
    const std::string text =
        decrypt ? SimpleEncryptor::Decrypt(std::vector<std::uint8_t>(asset.text.begin(), asset.text.end()))
                : asset.text;
    std::vector<std::string> rows = SplitAt(text, '\n');
    // Dropping empty pieces also removes the one after a final line feed, so a row's index need
    // not match its line in the file. Only line feeds are cut, so a carriage return stays on its
    // row.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [](const std::string& r) { return r.empty(); }), rows.end());
    return rows;
}

std::vector<std::string> DatabaseUtils::SplitCsvRowSimple(std::string_view row) { return SplitAt(row, ','); }

std::vector<std::string> DatabaseUtils::SplitCsvRow(std::string_view row) {
    // The quote-free path keeps spaces and an empty last field: a, gives two fields here, while
    // "a", gives one below.
    if (row.find('"') == std::string_view::npos) return SplitCsvRowSimple(row);
    std::vector<std::string> fields = CSVReader::SplitCsvLine(row);
    for (std::string& f : fields) {
        const std::size_t first = f.find_first_not_of(' ');
        const std::size_t last = f.find_last_not_of(' ');
        // A field of spaces alone has no first position, so it becomes an empty text before any
        // length is computed from it.
        f = first == std::string::npos ? std::string() : Unquote(std::string_view(f).substr(first, last - first + 1));
    }
    return fields;
}

// Each turn skips blanks, reads a quoted or bare value, skips blanks again and then needs a comma
// or the end. The row 'a' , b c , gives a and b c.
std::vector<std::string> DatabaseUtils::SplitCsvRowRegex(std::string_view row) {
    std::vector<std::string> values;
    std::size_t p = 0;
    for (;;) {
        while (p < row.size() && IsBlank(row[p])) ++p;
        const std::size_t start = p;
        std::string value;
        if (p < row.size() && (row[p] == '\'' || row[p] == '"')) {
            const char quote = row[p++];
            while (p < row.size() && row[p] != quote) {
                // The backslash is copied along with the character after it, so an escaped quote
                // does not end the value.
                if (row[p] == '\\' && p + 1 < row.size()) value += row[p++];
                value += row[p++];
            }
            if (p >= row.size()) return values; // an open quote matches nothing more
            ++p;
        } else {
            std::size_t end = p;
            // Marks the end of the last non-blank character, so blanks inside a bare value stay
            // and trailing ones go.
            std::size_t lastText = p;
            while (end < row.size() && row[end] != ',' && row[end] != '\'' && row[end] != '"' && row[end] != '\\') {
                if (!IsBlank(row[end])) lastText = end + 1;
                ++end;
            }
            value = std::string(row.substr(p, lastText - p));
            p = lastText;
        }
        while (p < row.size() && IsBlank(row[p])) ++p;
        if (p >= row.size()) {
            // An empty value counts at the end only if something was written for it: a row ending
            // in '' keeps it, while blanks after the last comma add nothing.
            if (!(value.empty() && start == row.size())) values.push_back(std::move(value));
            return values;
        }
        // Other text after a value stops the parse and drops that value too: x,'a'b,c gives only
        // x.
        if (row[p] != ',') return values;
        values.push_back(std::move(value));
        ++p;
        if (p >= row.size()) return values; // an empty last value is not matched
    }
}

} // namespace Tolvane
