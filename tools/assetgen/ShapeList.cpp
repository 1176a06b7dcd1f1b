/*
 * Reads the shape list line by line into table specs. A "shapes" line opens a table and the
 * "entry" lines after it belong to that table until the next one. Each entry's pattern is expanded
 * into one spec per name, all with the same options. Filter names and group ranges are checked
 * here, and the shape builder relies on that. Parsing stops at the first fault.
 */
#include "ShapeList.h"

#include <set>

#include "Manifest.h"
#include "assets/CollisionFilter.h"
#include "engine/core/TextLines.h"

namespace assetgen {
namespace {

// The words of a line up to a word that starts with "#".
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    for (std::string_view w : engine::text::words(line)) {
        // Only a leading "#" starts a comment, so "A#1" stays a whole word.
        if (w.front() == '#') break;
        out.emplace_back(w);
    }
    return out;
}

// Applies one option word to the entry; the reason when it is not understood.
std::string option(const std::string& w, ShapeEntrySpec& e) {
    const std::size_t eq = w.find('=');
    // Without "=" the key is the whole word and the value is empty.
    const std::string key = w.substr(0, eq), value = eq == std::string::npos ? "" : w.substr(eq + 1);
    if (w == "sensor") e.sensor = true;
    else if (w == "boxes=base") e.baseBoxes = true;
    else if (key == "base" && assets::collisionFilter(value)) e.baseFilter = value;
    else if (key == "ids") e.ids = listItems(value, '|');
    else if (key == "groups") {
        for (const std::string& g : listItems(value, '|')) {
            int n = 0;
            if (!engine::text::readNumber(g, n) || n < -32768 || n > 32767) return "groups must be 16-bit numbers";
            e.groups.push_back(n);
        }
    } else if (key == "round" && engine::text::readNumber(value, e.round) && e.round > 0) {
    } else if (key == "corner" && engine::text::readNumber(value, e.corner) && e.corner > 0) {
    } else {
        // The two empty branches above need no body, since readNumber has already stored the
        // value. A base filter that is unknown, or a round or corner that is not above 0, ends up
        // here.
        return "unknown option " + w;
    }
    return {};
}

} // namespace

std::optional<std::vector<ShapeTableSpec>> parseShapeList(std::string_view text, std::string* error) {
    std::vector<ShapeTableSpec> tables;
    std::set<std::string> tableNames;
    int lineNo = 0;
    // Captures lineNo by reference, so the message names the line being read.
    const auto failAt = [&](const std::string& why) -> std::optional<std::vector<ShapeTableSpec>> {
        *error = engine::text::lineError(lineNo, why);
        return std::nullopt;
    };
    engine::text::LineReader lines(text);
    while (const auto line = lines.next()) {
        lineNo = line->number;
        const auto w = words(line->text);
        if (w.empty()) continue;
        if (w[0] == "shapes") {
            if (w.size() < 3 || w.size() > 4 || (w.size() == 4 && w[3] != "traced=@15x"))
                return failAt("expected: shapes <table> <sheet> [traced=@15x]");
            if (!tableNames.insert(w[1]).second) return failAt("table " + w[1] + " repeated");
            // A fourth word can only be "traced=@15x" by now, so the count alone sets tracedHigh.
            tables.push_back({w[1], w[2], w.size() == 4, {}, lineNo});
        } else if (w[0] == "entry") {
            if (tables.empty()) return failAt("an entry before any table");
            if (w.size() < 3 || !assets::collisionFilter(w[2])) return failAt("expected: entry <pattern> <filter> ...");
            std::string why;
            const auto names = expandPattern(w[1], &why);
            if (names.empty()) return failAt(why);
            ShapeEntrySpec spec;
            // Both tables start with the same filter; a "base=" option then replaces only the base
            // one.
            spec.filter = spec.baseFilter = w[2];
            spec.line = lineNo;
            for (std::size_t i = 3; i < w.size(); ++i)
                if (const std::string bad = option(w[i], spec); !bad.empty()) return failAt(bad);
            for (const std::string& n : names) {
                // Names already added from the same pattern are compared too.
                for (const ShapeEntrySpec& other : tables.back().entries)
                    if (other.name == n) return failAt("entry " + n + " repeated");
                spec.name = n;
                tables.back().entries.push_back(spec);
            }
        } else {
            return failAt("unknown line \"" + w[0] + "\"");
        }
    }
    // A list with no tables is a valid, empty result.
    return tables;
}

} // namespace assetgen
