#pragma once
// Physics shape tables: one data module per table ("col_creatures",
// "col_creatures@15x", ...), read from "<module>.shapes" in the resource
// directory and kept in the game's module registry. A table maps an art name
// (the image's frame name) to the fixtures of a body for that art, in the
// art's pixels about the image's centre.
//
// The level asks a table for a body at the object's scale:
//   auto table = requireShapes("col_ep1_objcts@15x")->physicsData(scale);
//   if (auto* fixtures = table.get(imageName)) {
//       for (auto& f : *fixtures) f.density = rowDensity;  // and friction, bounce
//       engine::physics::addBody(obj, type, *fixtures);
//   }
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/ShapeFormat.h"
#include "engine/modules/Module.h"
#include "engine/physics/FixtureDef.h"

namespace assets {

// The fixtures of a table at one scale, built when first asked for.
class ShapeTable {
public:
    ShapeTable(std::string module, std::shared_ptr<const ShapeTableData> data, double scale);

    // The fixtures of an art name in stored order, coordinates and radii times
    // the scale. They are this table's own, so a caller may change them before
    // handing them to the physics layer. A polygon degenerate at this scale, or
    // a circle below half a point, is left out with a log line (so scale 0
    // leaves none). Null, with a log line, for a name the table does not hold.
    std::vector<engine::physics::FixtureDef>* get(std::string_view name);
    // The label of the entry's fixture `index` (from 1) among those get gives;
    // nothing for a name or number the table does not hold.
    std::optional<std::string> getFixtureId(std::string_view name, int index);
    bool has(std::string_view name) const { return data_->find(name) != nullptr; }
    double scale() const { return scale_; }

private:
    struct Built {
        std::vector<engine::physics::FixtureDef> fixtures;
        std::vector<std::string> ids;
    };
    Built* built(std::string_view name);

    std::string module_;
    std::shared_ptr<const ShapeTableData> data_;
    double scale_;
    std::map<std::string, Built, std::less<>> built_;
};

class ShapeTableModule : public engine::Module {
public:
    ShapeTableModule(std::string name, ShapeTableData data);

    // Null and a log line when the text is malformed.
    static std::shared_ptr<ShapeTableModule> fromText(const std::string& name, std::string_view text);

    const std::string& name() const { return name_; }
    const ShapeTableData& data() const { return *data_; }
    // A new table on every call, so callers may change what they get freely.
    ShapeTable physicsData(double scale = 1) const { return ShapeTable(name_, data_, scale); }

private:
    std::string name_;
    std::shared_ptr<const ShapeTableData> data_;
};

// The shape-table module of that name from the registry, read from the
// resource directory on first use. Null, with a log line, for a name that is
// not plain or whose file is missing or malformed; a failed load leaves no
// entry, so a later call tries again.
std::shared_ptr<ShapeTableModule> requireShapes(engine::ModuleRegistry& modules, std::string_view moduleName);

std::string shapesFile(std::string_view moduleName);

} // namespace assets
