/*
 * Turns parsed shape text into physics fixtures at a chosen scale. A module parses its text once
 * and holds the result as shared, read-only data, so a table made from it copies a pointer and no
 * shapes. Each table then scales an entry when its name is first asked for and caches that copy,
 * which is the one callers may edit. Fixtures that fail the size checks are logged and dropped at
 * that point, so the cache holds only those that passed.
 */
#include "assets/ShapeTable.h"

#include <cmath>
#include <cstdio>

#include "assets/DataModule.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/physics/Limits.h"

namespace assets {
namespace {

namespace ph = engine::physics;

// The physics layer welds vertices closer than this and refuses polygons this
// small, so such a polygon would reach Box2D changed or not at all.
constexpr double kWeldPoints = ph::kWeldMetres * ph::kPointsPerMetre;
// An area grows with the square of the length, hence the conversion factor twice.
constexpr double kMinAreaPoints = ph::kMinPolygonArea * ph::kPointsPerMetre * ph::kPointsPerMetre;

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

ph::FixtureDef scaled(const ShapeFixtureData& f, double s) {
    ph::FixtureDef d;
    d.density = f.density;
    d.friction = f.friction;
    d.bounce = f.bounce;
    d.isSensor = f.sensor;
    d.filter = {f.categoryBits, f.maskBits, f.groupIndex};
    if (f.radius) d.radius = *f.radius * s;
    for (double c : f.poly) d.shape.push_back(c * s);
    return d;
}

// Why the fixture cannot be built at this scale; empty when it can.
std::string defectOf(const ph::FixtureDef& d) {
    // The finite test refuses an infinite radius, which the minimum alone would let through.
    if (d.radius) return std::isfinite(*d.radius) && *d.radius >= ph::kMinSizePoints ? "" : "its radius is below half a point";
    return polygonDefect(d.shape, kWeldPoints, kMinAreaPoints);
}

} // namespace

ShapeTable::ShapeTable(std::string module, std::shared_ptr<const ShapeTableData> data, double scale)
    : module_(std::move(module)), data_(std::move(data)), scale_(scale) {}

// The pointer stays good for the table's lifetime, because map nodes do not move when other names
// are added. Labels and fixtures are pushed in pairs, so they share positions after a fixture is
// dropped: if the first of three fails, index 1 means the second stored one, while the log counts
// in stored order.
ShapeTable::Built* ShapeTable::built(std::string_view name) {
    if (auto it = built_.find(name); it != built_.end()) return &it->second;
    const ShapeEntryData* entry = data_->find(name);
    if (!entry) return nullptr;
    Built b;
    for (std::size_t i = 0; i < entry->fixtures.size(); ++i) {
        ph::FixtureDef d = scaled(entry->fixtures[i], scale_);
        if (const std::string why = defectOf(d); !why.empty()) {
            engine::log("Shape table " + module_ + ": fixture " + std::to_string(i + 1) + " of " + entry->name +
                        " left out at scale " + numberText(scale_) + ": " + why);
            continue;
        }
        b.fixtures.push_back(std::move(d));
        b.ids.push_back(entry->fixtures[i].id);
    }
    // An entry that lost every fixture is cached too, so its log lines are not repeated by later
    // calls.
    return &built_.emplace(entry->name, std::move(b)).first->second;
}

std::vector<ph::FixtureDef>* ShapeTable::get(std::string_view name) {
    Built* b = built(name);
    if (!b) {
        engine::log("Shape table " + module_ + " has no entry " + std::string(name));
        return nullptr;
    }
    return &b->fixtures;
}

std::optional<std::string> ShapeTable::getFixtureId(std::string_view name, int index) {
    const Built* b = built(name);
    // Unlike get, this is silent about an unknown name; index 0 and negative numbers also give
    // nothing.
    if (!b || index < 1 || index > static_cast<int>(b->ids.size())) return std::nullopt;
    return b->ids[static_cast<std::size_t>(index - 1)];
}

ShapeTableModule::ShapeTableModule(std::string name, ShapeTableData data)
    : name_(std::move(name)), data_(std::make_shared<const ShapeTableData>(std::move(data))) {}

std::shared_ptr<ShapeTableModule> ShapeTableModule::fromText(const std::string& name, std::string_view text) {
    std::string why;
    auto data = parseShapes(text, &why);
    if (!data) {
        engine::log("Shape table " + name + " refused: " + why);
        return nullptr;
    }
    return std::make_shared<ShapeTableModule>(name, std::move(*data));
}

std::string shapesFile(std::string_view moduleName) { return std::string(moduleName) + ".shapes"; }

std::shared_ptr<ShapeTableModule> requireShapes(engine::ModuleRegistry& modules, std::string_view moduleName) {
    return requireDataModule<ShapeTableModule>(modules, moduleName, ".shapes", "Shape table",
                                               &ShapeTableModule::fromText);
}


} // namespace assets
