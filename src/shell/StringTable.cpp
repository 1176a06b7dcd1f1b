/*
 * Splits the text into lines and cells and pushes one entry per line, so positions keep matching
 * line numbers.
 */
#include "shell/StringTable.h"

#include "shell/util.h"

namespace game {

std::vector<std::optional<std::string>> stringTableColumn(std::string_view fileText, int id) {
    std::vector<std::optional<std::string>> column;
    for (const std::string& line : util::split(fileText, "\n")) {
        const std::vector<std::string> cells = util::split(line, "\t");
        const std::size_t cell = static_cast<std::size_t>(id);  // cell id + 1, counted from 1
        // From cells a, b, c, id 2 picks c and id 3 gives nullopt.
        if (id >= 1 && cell < cells.size()) column.emplace_back(cells[cell]);
        else column.emplace_back(std::nullopt);
    }
    return column;
}

} // namespace game
