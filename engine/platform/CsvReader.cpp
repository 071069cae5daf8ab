/*
 * Turns CSV text into rows of optional strings in one pass over the bytes, with one flag telling
 * whether the scan is inside quotes. Rows keep their own length; the widest sets the column count,
 * and lookups read the gaps as empty cells.
 */
#include "engine/platform/CsvReader.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// At returns a reference, so an absent cell needs an object that outlives the call.
const CsvGrid::Cell NO_CELL;
} // namespace

CsvGrid CsvGrid::Parse(std::string_view text, std::string_view sourceName) {
    CsvGrid grid;
    std::vector<Cell> row;
    std::string cell;
    auto endCell = [&] {
        row.push_back(cell.empty() ? Cell() : Cell(std::move(cell)));
        cell.clear();
    };
    auto endRow = [&] {
        if (row.size() > grid.columns_) grid.columns_ = row.size();
        grid.rows_.push_back(std::move(row));
        row.clear();
    };
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                cell += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                // In "a""b" the first quote of the pair adds one quote and the skip passes the
                // second, giving a"b.
                cell += '"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        switch (c) {
        case '"': quoted = true; break;
        case ',': endCell(); break;
        case '\n':
            endCell();
            endRow();
            break;
        default: cell += c; break;
        }
    }
    if (quoted) {
        grid.unterminatedQuote_ = true;
        Log::Warning("[CsvReader] {0} ends inside a quoted cell (row {1}); the cell ends with the text", sourceName,
                     grid.rows_.size());
    }
    // Runs even for empty text, which therefore gives one row with one empty cell.
    endCell();
    endRow();
    return grid;
}

const CsvGrid::Cell& CsvGrid::At(std::size_t column, std::size_t row) const {
    if (row >= rows_.size() || column >= rows_[row].size()) return NO_CELL;
    return rows_[row][column];
}

std::vector<CsvGrid::Cell> CsvGrid::Row(std::size_t row) const {
    std::vector<Cell> cells(columns_);
    if (row < rows_.size()) {
        for (std::size_t c = 0; c < rows_[row].size(); ++c) cells[c] = rows_[row][c];
    }
    return cells;
}

} // namespace engine
