#pragma once
// Small pieces the builders share: a record's colour, a frame of a record's
// sheet, the catalogue row of a record and an alpha the display can take.
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/FixtureDef.h"
#include "leveldata/CatalogueRow.h"
#include "leveldata/LevelFormat.h"
#include "shell/LG.h"

namespace game::leveldata {

// Three colour fields as a colour: all three numbers (0 to 255, clamped), else nothing.
std::optional<Rgb> recordColor(const LevelRecord& record, Field r, Field g, Field b);

// A frame of a sheet, by a record's picture name (".png" dropped).
struct SheetFrame {
    std::shared_ptr<ImageSheetEntry> sheet;
    int frame = 0;
};
// The frame, or the reason there is none (no such sheet, no such frame).
std::optional<SheetFrame> findFrame(const std::string& sheet, const std::string& image, std::string& why);

// The merged row of name in a catalogue list (equal names).
CatalogueRow catalogueRow(const std::string& list, const std::string& name);

// A catalogue value as a field value (absent stays absent).
LevelValue valueOf(const std::optional<double>& n);
LevelValue valueOf(const std::optional<std::string>& text);

// The layer group of an index, for builders that place objects themselves.
void insertInto(int layer, engine::DisplayObject& object);
// addResetObject through the level slot; nothing without a level runtime.
void addResetObject(engine::DisplayObject& object);

// The merged rows of a list whose names contain name (links, gears).
CatalogueRow catalogueRowContaining(const std::string& list, const std::string& name);

// An alpha field for the display: "f" or absent is 1; kept within 0 to 1.
double alphaOf(const LevelRecord& record);

// The collision filters of the level's bodies (category, mask).
namespace filters {
inline constexpr engine::physics::CollisionFilter worldSolid{1, 1, 0};
inline constexpr engine::physics::CollisionFilter noCollision{0, 0, 0};
inline constexpr engine::physics::CollisionFilter spiritTarget{8, 16, 0};
} // namespace filters

// One fixture of the given material and filter (a box over the object when
// no radius is set).
engine::physics::FixtureDef fixture(double density, double friction, double bounce,
                                    engine::physics::CollisionFilter filter, std::optional<double> radius = {});

// The reader's shapeDivisor: 2 with base art, else 1.
double shapeDivisor();

// The fixtures of an art name in the "@15x" variant of a shape table at a
// scale, the table registered with addPhysicsSheet; nothing (with why) when
// the table, the name or every fixture at that scale is missing.
std::optional<std::vector<engine::physics::FixtureDef>> tableFixtures(const std::string& table, const std::string& art,
                                                                      double scale, std::string& why);

// A body made of fixtures, or the reason it could not be.
std::optional<std::string> bodyProblem(engine::DisplayObject& object, engine::physics::BodyType type,
                                       const std::vector<engine::physics::FixtureDef>& fixtures);

// A field's number when it is usable (finite, within the reader's range);
// text fields holding a number (the link ends) count.
std::optional<double> usable(const LevelRecord& record, Field f);

// The chosen material: the record's density, friction and bounce, or the
// defaults when its density is "f" (or no number); with a density of its own,
// a friction or bounce of "f" takes its own default.
struct Material {
    double density = 1, friction = 1, bounce = 0;
};
Material chooseMaterial(const LevelRecord& record, Material defaults);
// Writes the chosen material into the record's three fields.
void writeMaterial(LevelRecord& record, const Material& m);

// The editor views a later issue draws over the data of each kind's editor
// group; called at the end of the editor build, empty for now.
enum class EditorView { Spawn, Dynamic, Square, DynamicSquare, Circle, Line, Curve, Link, Gear, Mover };
void editorView(EditorView kind, engine::Group& group, const LevelRecord& record);

} // namespace game::leveldata
