#include "assets/ShapeFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

namespace assets {
namespace {

std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T>
bool number(std::string_view s, T& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool finiteNumber(std::string_view s, double& out) { return number(s, out) && std::isfinite(out); }

// "key=value" with the expected key.
bool field(std::string_view word, std::string_view key, std::string_view& value) {
    if (word.size() <= key.size() || word.substr(0, key.size()) != key || word[key.size()] != '=') return false;
    value = word.substr(key.size() + 1);
    return true;
}

bool isEntryName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// The eight fields after "fixture", in order; the reason when one is off.
std::string readFields(const std::vector<std::string_view>& w, ShapeFixtureData& f) {
    static const char* const keys[] = {"id", "density", "friction", "bounce", "sensor", "cat", "mask", "group"};
    std::string_view v[8];
    for (int i = 0; i < 8; ++i)
        if (w.size() <= static_cast<std::size_t>(i + 1) || !field(w[i + 1], keys[i], v[i]))
            return std::string("expected ") + keys[i] + "=";
    if (v[0].empty()) return "empty id";
    f.id = v[0] == "-" ? "" : std::string(v[0]);
    if (!finiteNumber(v[1], f.density) || !finiteNumber(v[2], f.friction) || !finiteNumber(v[3], f.bounce))
        return "density, friction and bounce must be numbers";
    if (v[4] != "0" && v[4] != "1") return "sensor must be 0 or 1";
    f.sensor = v[4] == "1";
    if (!number(v[5], f.categoryBits) || !number(v[6], f.maskBits) || !number(v[7], f.groupIndex))
        return "cat and mask must be 16-bit numbers, group a signed 16-bit number";
    return {};
}

std::string readShape(const std::vector<std::string_view>& w, ShapeFixtureData& f) {
    constexpr std::size_t kShape = 9;
    if (w.size() <= kShape) return "expected poly or circle";
    if (w[kShape] == "circle") {
        double r = 0;
        if (w.size() != kShape + 2 || !finiteNumber(w[kShape + 1], r) || r <= 0) return "a circle needs one positive radius";
        f.radius = r;
        return {};
    }
    if (w[kShape] != "poly") return "expected poly or circle";
    const std::size_t count = w.size() - kShape - 1;
    if (count % 2 != 0 || count < 6 || count > 2 * kMaxPolygonVertices) return "a polygon needs 3 to 8 x, y pairs";
    for (std::size_t i = kShape + 1; i < w.size(); ++i) {
        double c = 0;
        if (!finiteNumber(w[i], c)) return "a polygon coordinate is not a number";
        f.poly.push_back(c);
    }
    return {};
}

std::string formatNumber(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

} // namespace

const ShapeEntryData* ShapeTableData::find(std::string_view name) const {
    for (const ShapeEntryData& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

double doubleArea(const std::vector<double>& xy) {
    const std::size_t n = xy.size() / 2;
    double a = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        a += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
    }
    return a;
}

std::string polygonDefect(const std::vector<double>& xy, double weld, double minArea) {
    const std::size_t n = xy.size() / 2;
    if (xy.size() % 2 != 0 || n < 3 || n > static_cast<std::size_t>(kMaxPolygonVertices))
        return "it needs 3 to 8 vertices";
    for (double c : xy)
        if (!std::isfinite(c)) return "a coordinate is not finite";
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (std::hypot(xy[2 * i] - xy[2 * j], xy[2 * i + 1] - xy[2 * j + 1]) <= weld)
                return "fewer than 3 distinct vertices remain apart";
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n, k = (i + 2) % n;
        const double ex = xy[2 * j] - xy[2 * i], ey = xy[2 * j + 1] - xy[2 * i + 1];
        const double fx = xy[2 * k] - xy[2 * j], fy = xy[2 * k + 1] - xy[2 * j + 1];
        if (ex * fy - ey * fx <= 0) return "it is not convex and clockwise on screen";  // y down: clockwise turns are positive
    }
    if (doubleArea(xy) / 2 <= minArea) return "its area is too small";
    return {};
}

std::optional<ShapeTableData> parseShapes(std::string_view text, std::string* error) {
    ShapeTableData table;
    std::set<std::string, std::less<>> seen;
    const auto failAt = [&](int line, const std::string& why) -> std::optional<ShapeTableData> {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const auto w = words(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNo;
        if (w.empty() || w[0][0] == '#') continue;
        if (w[0] == "entry") {
            if (w.size() != 2 || !isEntryName(w[1])) return failAt(lineNo, "an entry needs one art name");
            if (!table.entries.empty() && table.entries.back().fixtures.empty())
                return failAt(lineNo, "entry " + table.entries.back().name + " has no fixtures");
            if (!seen.insert(std::string(w[1])).second) return failAt(lineNo, "entry " + std::string(w[1]) + " repeated");
            table.entries.push_back({std::string(w[1]), {}});
        } else if (w[0] == "fixture") {
            if (table.entries.empty()) return failAt(lineNo, "a fixture before any entry");
            ShapeFixtureData f;
            std::string why = readFields(w, f);
            if (why.empty()) why = readShape(w, f);
            if (!why.empty()) return failAt(lineNo, why);
            table.entries.back().fixtures.push_back(std::move(f));
        } else {
            return failAt(lineNo, "unknown line \"" + std::string(w[0]) + "\"");
        }
    }
    if (!table.entries.empty() && table.entries.back().fixtures.empty())
        return failAt(lineNo, "entry " + table.entries.back().name + " has no fixtures");
    return table;
}

std::string formatShapes(const ShapeTableData& table) {
    std::string out;
    for (const ShapeEntryData& e : table.entries) {
        out += "entry " + e.name + "\n";
        for (const ShapeFixtureData& f : e.fixtures) {
            out += "fixture id=" + (f.id.empty() ? std::string("-") : f.id) + " density=" + formatNumber(f.density) +
                   " friction=" + formatNumber(f.friction) + " bounce=" + formatNumber(f.bounce) +
                   " sensor=" + (f.sensor ? "1" : "0") + " cat=" + std::to_string(f.categoryBits) +
                   " mask=" + std::to_string(f.maskBits) + " group=" + std::to_string(f.groupIndex);
            if (f.radius) {
                out += " circle " + formatNumber(*f.radius);
            } else {
                out += " poly";
                for (double c : f.poly) out += " " + formatNumber(c);
            }
            out += "\n";
        }
    }
    return out;
}

} // namespace assets
