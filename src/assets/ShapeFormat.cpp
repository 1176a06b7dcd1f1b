#include "assets/ShapeFormat.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/TextLines.h"

namespace assets {
namespace {

using engine::text::keyValue;
using engine::text::readNumber;
using engine::text::words;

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
    for (int i = 0; i < 8; ++i) {
        const auto value = w.size() > static_cast<std::size_t>(i + 1) ? keyValue(w[i + 1], keys[i]) : std::nullopt;
        if (!value) return std::string("expected ") + keys[i] + "=";
        v[i] = *value;
    }
    if (v[0].empty()) return "empty id";
    f.id = v[0] == "-" ? "" : std::string(v[0]);
    if (!readNumber(v[1], f.density) || !readNumber(v[2], f.friction) || !readNumber(v[3], f.bounce))
        return "density, friction and bounce must be numbers";
    if (v[4] != "0" && v[4] != "1") return "sensor must be 0 or 1";
    f.sensor = v[4] == "1";
    if (!readNumber(v[5], f.categoryBits) || !readNumber(v[6], f.maskBits) || !readNumber(v[7], f.groupIndex))
        return "cat and mask must be 16-bit numbers, group a signed 16-bit number";
    return {};
}

std::string readShape(const std::vector<std::string_view>& w, ShapeFixtureData& f) {
    constexpr std::size_t kShape = 9;
    if (w.size() <= kShape) return "expected poly or circle";
    if (w[kShape] == "circle") {
        double r = 0;
        if (w.size() != kShape + 2 || !readNumber(w[kShape + 1], r) || r <= 0) return "a circle needs one positive radius";
        f.radius = r;
        return {};
    }
    if (w[kShape] != "poly") return "expected poly or circle";
    const std::size_t count = w.size() - kShape - 1;
    if (count % 2 != 0 || count < 6 || count > 2 * kMaxPolygonVertices) return "a polygon needs 3 to 8 x, y pairs";
    for (std::size_t i = kShape + 1; i < w.size(); ++i) {
        double c = 0;
        if (!readNumber(w[i], c)) return "a polygon coordinate is not a number";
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
        if (error) *error = engine::text::lineError(line, why);
        return std::nullopt;
    };
    engine::text::LineReader lines(text);
    while (const auto line = lines.next()) {
        const int lineNo = line->number;
        const auto w = words(line->text);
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
    // A table that stops inside an entry is refused at its end: the line after
    // a final line end.
    const int endLine = lines.number() + (text.empty() || text.back() == '\n' ? 1 : 0);
    if (!table.entries.empty() && table.entries.back().fixtures.empty())
        return failAt(endLine, "entry " + table.entries.back().name + " has no fixtures");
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
