/*
 * Turns saved percentages and scores into text and back without touching the disk. The reader
 * checks the header, then judges each line alone, so a bad line is noted with its number and the
 * others still count. The writer puts the same three-word lines under the same header, which
 * relies on identifiers being single words.
 */
#include "engine/gamenet/LocalFile.h"

#include <algorithm>

#include "engine/core/NumText.h"
#include "engine/core/TextLines.h"

namespace engine::gamenet {
namespace {

constexpr std::string_view kHeader = "spiritportal-gamenetwork 1";

} // namespace

const CatalogueEntry* findEntry(const std::vector<CatalogueEntry>& entries, std::string_view identifier) {
    for (const CatalogueEntry& e : entries)
        if (e.identifier == identifier) return &e;
    return nullptr;
}

LocalFileRead readLocalFile(std::string_view data, const Catalogue& catalogue) {
    LocalFileRead out;
    text::LineReader reader(data);
    const auto header = reader.next();
    if (!header || header->text != kHeader) return out;
    out.known = true;
    while (const auto line = reader.next()) {
        const auto w = text::words(line->text);
        if (w.empty()) continue;
        // A wrong word count and an unreadable number both leave this empty, so one check below
        // covers them.
        const auto value = w.size() == 3 ? text::toNumber(w[2]) : std::nullopt;
        if (!value)
            out.skipped.emplace_back(line->number, "not a kind, an identifier and a finite number");
        else if (w[0] == "achievement" && findEntry(catalogue.achievements, w[1]))
            out.records.percents[std::string(w[1])] = std::min(*value, kFullPercent);
        else if (w[0] == "score" && findEntry(catalogue.leaderboards, w[1]))
            out.records.scores[std::string(w[1])] = *value;
        else
            out.skipped.emplace_back(line->number, "unknown entry");
    }
    return out;
}

std::string formatLocalFile(const LocalRecords& records) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [id, v] : records.percents) out += "achievement " + id + " " + numToText(v) + "\n";
    for (const auto& [id, v] : records.scores) out += "score " + id + " " + numToText(v) + "\n";
    return out;
}

} // namespace engine::gamenet
