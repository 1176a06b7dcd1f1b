/*
 * Turns the credits text into lists of names in a single pass, where the block opened last takes
 * each name that follows.
 */
#include "frontend/CreditsText.h"

#include "engine/core/Log.h"
#include "engine/core/TextLines.h"

namespace game {

std::vector<std::vector<std::string>> readCredits(std::string_view text) {
    std::vector<std::vector<std::string>> blocks;
    engine::text::LineReader reader(text);
    while (const auto line = reader.next()) {
        if (line->text.empty() || line->text.front() == '#') continue;
        if (line->text == "block")
            blocks.emplace_back();
        else if (!blocks.empty())
            blocks.back().emplace_back(line->text);
        else
            engine::log(std::string(kCreditsFile) + ": " + engine::text::lineError(line->number, "name before any block"));
    }
    return blocks;
}

} // namespace game
