#include "ShapeList.h"

#include <charconv>
#include <set>

#include "Manifest.h"
#include "assets/CollisionFilter.h"

namespace assetgen {
namespace {

std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == '#' && cur.empty()) break;
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::vector<std::string> items(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == '|') {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

template <class T>
bool number(const std::string& s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Applies one option word to the entry; the reason when it is not understood.
std::string option(const std::string& w, ShapeEntrySpec& e) {
    const std::size_t eq = w.find('=');
    const std::string key = w.substr(0, eq), value = eq == std::string::npos ? "" : w.substr(eq + 1);
    if (w == "sensor") e.sensor = true;
    else if (w == "boxes=base") e.baseBoxes = true;
    else if (key == "base" && assets::collisionFilter(value)) e.baseFilter = value;
    else if (key == "ids") e.ids = items(value);
    else if (key == "groups") {
        for (const std::string& g : items(value)) {
            int n = 0;
            if (!number(g, n) || n < -32768 || n > 32767) return "groups must be 16-bit numbers";
            e.groups.push_back(n);
        }
    } else if (key == "round" && number(value, e.round) && e.round > 0) {
    } else if (key == "corner" && number(value, e.corner) && e.corner > 0) {
    } else {
        return "unknown option " + w;
    }
    return {};
}

} // namespace

std::optional<std::vector<ShapeTableSpec>> parseShapeList(std::string_view text, std::string* error) {
    std::vector<ShapeTableSpec> tables;
    std::set<std::string> tableNames;
    int lineNo = 0;
    const auto failAt = [&](const std::string& why) -> std::optional<std::vector<ShapeTableSpec>> {
        *error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const auto w = words(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (w.empty()) continue;
        if (w[0] == "shapes") {
            if (w.size() < 3 || w.size() > 4 || (w.size() == 4 && w[3] != "traced=@15x"))
                return failAt("expected: shapes <table> <sheet> [traced=@15x]");
            if (!tableNames.insert(w[1]).second) return failAt("table " + w[1] + " repeated");
            tables.push_back({w[1], w[2], w.size() == 4, {}, lineNo});
        } else if (w[0] == "entry") {
            if (tables.empty()) return failAt("an entry before any table");
            if (w.size() < 3 || !assets::collisionFilter(w[2])) return failAt("expected: entry <pattern> <filter> ...");
            std::string why;
            const auto names = expandPattern(w[1], &why);
            if (names.empty()) return failAt(why);
            ShapeEntrySpec spec;
            spec.filter = spec.baseFilter = w[2];
            spec.line = lineNo;
            for (std::size_t i = 3; i < w.size(); ++i)
                if (const std::string bad = option(w[i], spec); !bad.empty()) return failAt(bad);
            for (const std::string& n : names) {
                for (const ShapeEntrySpec& other : tables.back().entries)
                    if (other.name == n) return failAt("entry " + n + " repeated");
                spec.name = n;
                tables.back().entries.push_back(spec);
            }
        } else {
            return failAt("unknown line \"" + w[0] + "\"");
        }
    }
    return tables;
}

} // namespace assetgen
