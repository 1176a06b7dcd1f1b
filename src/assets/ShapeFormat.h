#pragma once
// The text form of a physics shape table, shared by the asset generator (which
// writes it) and the game (which reads it). Depends on nothing but the
// standard library so the generator can compile it on its own.
//
//   entry <art name>
//   fixture id=<label or -> density=<d> friction=<f> bounce=<b> sensor=0|1
//           cat=<bits> mask=<bits> group=<n> poly <x1> <y1> <x2> <y2> ...
//   fixture ... circle <radius>
//
// (one fixture per line). Coordinates are pixels of the table's art about the
// image's centre, y down; polygons run clockwise on screen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

inline constexpr int kMaxPolygonVertices = 8;

struct ShapeFixtureData {
    std::string id;  // "" for most fixtures; "-" in the text
    double density = 2, friction = 0, bounce = 0;
    bool sensor = false;
    std::uint16_t categoryBits = 1, maskBits = 1;
    std::int16_t groupIndex = 0;
    std::vector<double> poly;     // x1, y1, ...; empty for a circle
    std::optional<double> radius;  // a circle about the image's centre
};

struct ShapeEntryData {
    std::string name;
    std::vector<ShapeFixtureData> fixtures;
};

struct ShapeTableData {
    std::vector<ShapeEntryData> entries;  // names unique

    const ShapeEntryData* find(std::string_view name) const;
};

// Twice the signed area of a polygon: positive when it runs clockwise on screen.
double doubleArea(const std::vector<double>& xy);

// Why a polygon cannot make a body: empty when it has 3 to 8 vertices, no two
// closer than `weld`, turns clockwise on screen at every vertex and encloses
// more than `minArea`.
std::string polygonDefect(const std::vector<double>& xy, double weld = 0, double minArea = 0);

// Parses shape-table text; on failure the reason goes to *error with its line.
// Refuses malformed lines, duplicate entries, fixtures outside an entry,
// entries without fixtures and polygons of an odd or out-of-range count.
std::optional<ShapeTableData> parseShapes(std::string_view text, std::string* error = nullptr);

std::string formatShapes(const ShapeTableData& table);

} // namespace assets
