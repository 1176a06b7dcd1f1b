// Feeds the local game network's file reader any bytes. What it keeps are
// catalogue identifiers with finite values, percents at most 100, skipped
// lines named by their numbers in order, and the reader gives back what the
// writer makes of the records, byte for byte.
#include <cmath>

#include "FuzzCheck.h"
#include "engine/gamenet/LocalFile.h"

using namespace engine::gamenet;
using fuzzcheck::require;

namespace {

Catalogue catalogue() {
    Catalogue c;
    for (const char* id : {"a1", "ach.two", "x"}) c.achievements.push_back({id, id});
    for (const char* id : {"board", "x", "lb-3"}) c.leaderboards.push_back({id, id});
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Catalogue known = catalogue();
    const std::string_view text = fuzzcheck::text(data, size);
    const LocalFileRead read = readLocalFile(text, known);
    if (!read.known) {
        require(read.records.percents.empty() && read.records.scores.empty() && read.skipped.empty());
        return 0;
    }
    for (const auto& [id, v] : read.records.percents)
        require(findEntry(known.achievements, id) && std::isfinite(v) && v <= kFullPercent);
    for (const auto& [id, v] : read.records.scores) require(findEntry(known.leaderboards, id) && std::isfinite(v));
    int previous = 1;  // the header is line 1
    for (const auto& [line, why] : read.skipped) {
        require(line > previous && line <= fuzzcheck::lineCount(text) && !why.empty());
        previous = line;
    }
    const std::string once = formatLocalFile(read.records);
    const LocalFileRead again = readLocalFile(once, known);
    require(again.known && again.skipped.empty());
    require(formatLocalFile(again.records) == once);
    return 0;
}
