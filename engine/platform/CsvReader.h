#pragma once
// The spreadsheet reader of the data files: CSV text into a grid of cells.
//   - a double quote opens a quoted section (also in the middle of a cell): commas
//     and line feeds inside belong to the cell, "" stands for one quote, the quotes
//     themselves are dropped and the cell goes on after the closing quote;
//   - a comma ends the cell, a line feed (LF) ends the cell and the row, the end of
//     the text ends the cell (so a final LF leaves one more row of one empty cell);
//   - a carriage return is an ordinary character and nothing is trimmed;
//   - the grid is as wide as its widest row; an empty cell, or one a shorter row
//     lacks, reads as no text (nullopt);
//   - a text that ends inside a quoted section closes the cell at its end, warned.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CsvGrid {
public:
    using Cell = std::optional<std::string>;

    static CsvGrid Parse(std::string_view text, std::string_view sourceName = "CSV text");

    std::size_t rowCount() const { return rows_.size(); }
    std::size_t columnCount() const { return columns_; }
    // No text for an empty cell and for one outside the row.
    const Cell& At(std::size_t column, std::size_t row) const;
    // The cells of a row padded to the grid's width.
    std::vector<Cell> Row(std::size_t row) const;
    // True when the text ended inside a quoted section.
    bool unterminatedQuote() const { return unterminatedQuote_; }

private:
    std::vector<std::vector<Cell>> rows_;
    std::size_t columns_ = 0;
    bool unterminatedQuote_ = false;
};

} // namespace engine
