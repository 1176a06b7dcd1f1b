// Feeds the string-table reader any bytes, in a column the first byte picks
// (every language, and one past either end). A cell never holds a line or
// cell separator, the column never has more entries than the text has lines,
// and a column below the first language is all absent.
#include <string>

#include "FuzzCheck.h"
#include "shell/StringTable.h"

using fuzzcheck::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int id = data[0] % 28 - 1;  // -1 to 26
    const std::string_view text = fuzzcheck::text(data + 1, size - 1);
    const auto column = game::stringTableColumn(text, id);
    require(column.size() <= static_cast<std::size_t>(fuzzcheck::lineCount(text)));
    for (const auto& cell : column) {
        if (id < 1) require(!cell.has_value());
        if (cell) require(cell->find('\n') == std::string::npos && cell->find('\t') == std::string::npos);
    }
    return 0;
}
