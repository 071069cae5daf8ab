/*
 * Parses literal CSV texts and compares the whole grid, the unterminated-quote flag and the
 * captured warnings with what is expected. Rows turns a grid into nested vectors so that one
 * comparison covers every cell, padding included. Where log output matters, the capture is created
 * before the parse, as the warning is logged during it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/CsvReader.h"

namespace {

using engine::CsvGrid;
using engine::LogCapture;
using engine::LogLevel;
using Cells = std::vector<std::vector<std::optional<std::string>>>;
// Stands for an empty cell and for a padded one alike: "a,,c\nd" gives {a, NONE, c} and {d, NONE,
// NONE}.
constexpr std::nullopt_t NONE = std::nullopt;

// The grid as rows padded to its width.
Cells Rows(const CsvGrid& grid) {
    Cells rows;
    for (std::size_t r = 0; r < grid.rowCount(); ++r) rows.push_back(grid.Row(r));
    return rows;
}

TEST(CsvReaderTest, GridRules) {
    const struct {
        const char* name;
        std::string text;
        Cells rows;
    } cases[] = {
        {"plain", "id,name\n1,Ada", {{"id", "name"}, {"1", "Ada"}}},
        {"quoted comma", "a,\"b,c\",d", {{"a", "b,c", "d"}}},
        {"doubled quotes", "\"say \"\"hi\"\"\"", {{"say \"hi\""}}},
        {"quote inside a cell", "x\"y,z\"w", {{"xy,zw"}}},
        {"line feed inside quotes", "\"two\nlines\",b\nc", {{"two\nlines", "b"}, {"c", NONE}}},
        {"trailing line feed", "h\n1\n", {{"h"}, {"1"}, {NONE}}},
        {"empty and missing cells", "a,,c\nd", {{"a", NONE, "c"}, {"d", NONE, NONE}}},
        {"empty quoted cell", "\"\",x", {{NONE, "x"}}},
        {"carriage returns kept", "a,b\r\nc\r", {{"a", "b\r"}, {"c\r", NONE}}},
        {"blanks kept", " a , b ", {{" a ", " b "}}},
        {"empty text", "", {{NONE}}},
        {"widest row sets the width", "a\nb,c,d\n", {{"a", NONE, NONE}, {"b", "c", "d"}, {NONE, NONE, NONE}}},
        {"utf-8 passes through", "\xC3\xA9t\xC3\xA9,\xE2\x9C\x93", {{"\xC3\xA9t\xC3\xA9", "\xE2\x9C\x93"}}},
    };
    for (const auto& c : cases) {
        LogCapture log;
        const CsvGrid grid = CsvGrid::Parse(c.text);
        EXPECT_EQ(Rows(grid), c.rows) << c.name;
        EXPECT_FALSE(grid.unterminatedQuote()) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning), 0) << c.name;
    }
}

TEST(CsvReaderTest, AnUnterminatedQuoteEndsTheCellAtTheEndWithAWarning) {
    LogCapture log;
    const CsvGrid grid = CsvGrid::Parse("id,text\n1,\"open,\nstill open", "ShopDatabase");
    // The open quote swallows the comma and the line feed after it, so the text makes two rows,
    // not three.
    EXPECT_TRUE(grid.unterminatedQuote());
    EXPECT_EQ(Rows(grid), (Cells{{"id", "text"}, {"1", "open,\nstill open"}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ShopDatabase"));
}

TEST(CsvReaderTest, CellsOutsideTheGridAreNoText) {
    // The widest row makes this grid two by two. (1, 1) is padding, while (5, 0) and (0, 9) lie
    // outside; all three read as nullopt.
    const CsvGrid grid = CsvGrid::Parse("a,b\nc");
    EXPECT_EQ(grid.columnCount(), 2u);
    EXPECT_EQ(grid.At(1, 1), std::nullopt);
    EXPECT_EQ(grid.At(5, 0), std::nullopt);
    EXPECT_EQ(grid.At(0, 9), std::nullopt);
    EXPECT_EQ(grid.At(1, 0), "b");
}

} // namespace
