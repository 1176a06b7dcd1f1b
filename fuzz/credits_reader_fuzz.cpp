// Feeds the credits reader any bytes. Every name is one non-empty line that
// is neither a comment nor a block marker, and there are never more names
// than lines.
#include <string>

#include "FuzzCheck.h"
#include "engine/core/Log.h"
#include "frontend/CreditsText.h"

using fuzzcheck::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::LogQuiet quiet;  // names before a block are logged on purpose
    const std::string_view text = fuzzcheck::text(data, size);
    std::size_t names = 0;
    for (const auto& block : game::readCredits(text))
        for (const std::string& name : block) {
            ++names;
            require(!name.empty() && name.front() != '#' && name != "block");
            require(name.find('\n') == std::string::npos);
        }
    require(names <= static_cast<std::size_t>(fuzzcheck::lineCount(text)));
    return 0;
}
