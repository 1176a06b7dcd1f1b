#pragma once
// The shape list (data/assets/shapes.txt): which art each physics shape table
// holds, traced on which sheet variant, with each entry's filter and fixture
// labels. One line per item:
//
//   shapes <table> <sheet> [traced=@15x]
//   entry <pattern> <filter> [base=<filter>] [ids=A|B] [groups=0|1] [sensor]
//         [round=<step>] [corner=<px>] [boxes=base]
//
// A "shapes" line makes two tables: <table> from the sheet's base frames and
// <table>@15x from its high-resolution frames ("traced=@15x": both from the
// high-resolution frames). Patterns expand as in the manifest. "base=" gives
// the base table another filter; "ids" and "groups" go to the entry's fixtures
// in order; "round" rounds coordinates to that step; "corner" moves the
// bottom-right vertex that far inward; "boxes=base" makes each base polygon
// its bounding box.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

struct ShapeEntrySpec {
    std::string name;
    std::string filter, baseFilter;
    std::vector<std::string> ids;
    std::vector<int> groups;
    bool sensor = false, baseBoxes = false;
    double round = 0, corner = 0;
    int line = 0;
};

struct ShapeTableSpec {
    std::string table;
    std::string sheet;
    bool tracedHigh = false;
    std::vector<ShapeEntrySpec> entries;
    int line = 0;
};

// Absent with "line N: why" in *error on the first fault.
std::optional<std::vector<ShapeTableSpec>> parseShapeList(std::string_view text, std::string* error);

} // namespace assetgen
