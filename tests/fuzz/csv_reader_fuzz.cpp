// Fuzz target: the CSV grid reader on any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/CsvReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::CsvGrid grid = engine::CsvGrid::Parse(text);
    std::size_t cells = 0;
    for (std::size_t r = 0; r < grid.rowCount(); ++r) {
        const auto row = grid.Row(r);
        if (row.size() != grid.columnCount()) std::abort();
        for (const auto& cell : row) {
            // An empty cell is no text, never an empty text.
            if (cell && cell->empty()) std::abort();
            cells += cell ? cell->size() : 0;
        }
    }
    if (cells > size) std::abort(); // cells only ever hold input characters
    return 0;
}
