// Feeds the shape-table reader any bytes. A table it accepts has unique
// entry names, fixtures with finite numbers and polygons of 3 to 8 vertices
// or a circle, and after one reading the writer and the reader agree on it
// byte for byte (numbers are written to 14 digits, so the first writing may
// round).
#include <cmath>
#include <set>

#include "FuzzCheck.h"
#include "assets/ShapeFormat.h"

using fuzzcheck::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto table = assets::parseShapes(fuzzcheck::text(data, size), &error);
    if (!table) {
        require(!error.empty());
        return 0;
    }
    std::set<std::string> names;
    for (const auto& entry : table->entries) {
        require(names.insert(entry.name).second);
        require(!entry.fixtures.empty() && table->find(entry.name) != nullptr);
        for (const auto& f : entry.fixtures) {
            require(std::isfinite(f.density) && std::isfinite(f.friction) && std::isfinite(f.bounce));
            if (f.radius) {
                require(f.poly.empty() && std::isfinite(*f.radius));
            } else {
                require(f.poly.size() % 2 == 0 && f.poly.size() >= 6 &&
                        f.poly.size() <= 2 * assets::kMaxPolygonVertices);
                for (double v : f.poly) require(std::isfinite(v));
            }
        }
    }
    const std::string once = assets::formatShapes(*table);
    const auto again = assets::parseShapes(once);
    require(again.has_value());
    const std::string twice = assets::formatShapes(*again);
    const auto third = assets::parseShapes(twice);
    require(third && assets::formatShapes(*third) == twice);
    return 0;
}
