/*
 * Turns the text and numbers of level records into what the builders need to make objects:
 * colours, sheet frames, fixtures, materials and alpha. Lookups that can fail return nothing and
 * put the reason in why, for the builder to pass on. The remaining helpers reach the layers, the
 * editor hooks and the level runtime, and do nothing where those are absent.
 */
#include "leveldata/BuilderSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NumText.h"
#include "engine/core/TextLines.h"
#include "leveldata/editorData.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/RecordRules.h"
#include "leveldata/editLoadLevel.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"
#include "shell/l_gameMain.h"

namespace game::leveldata {

// One field without a number discards the whole colour. The texts "300", "128" and "-5" give 255,
// 128 and 0.
std::optional<Rgb> recordColor(const LevelRecord& record, Field r, Field g, Field b) {
    Rgb out;
    for (auto [field, channel] : {std::pair{r, &out.r}, {g, &out.g}, {b, &out.b}}) {
        const std::string* text = record[field].asText();
        const std::optional<double> n = text ? engine::text::toNumber(*text) : std::nullopt;
        if (!n) return std::nullopt;
        *channel = std::clamp(*n, 0.0, 255.0);
    }
    return out;
}

std::optional<SheetFrame> findFrame(const std::string& sheet, const std::string& image, std::string& why) {
    auto entry = require<LG>()->getImageSheet(sheet);
    if (!entry) {
        why = "no image sheet \"" + shown(sheet) + "\"";
        return std::nullopt;
    }
    const std::string frame = LG::cleanPng(image);
    const int number = entry->frame(frame);
    // Frame numbers start at 1, so 0 means the name was not found.
    if (number == 0) {
        why = "sheet \"" + shown(sheet) + "\" has no frame \"" + shown(frame) + "\"";
        return std::nullopt;
    }
    return SheetFrame{entry, number};
}

CatalogueRow catalogueRow(const std::string& list, const std::string& name) {
    return findKind(require<editorData>()->getLevelObjests(list), name, NameMatch::Equal);
}

engine::physics::FixtureDef fixture(double density, double friction, double bounce,
                                    engine::physics::CollisionFilter filter, std::optional<double> radius) {
    engine::physics::FixtureDef f;
    f.density = density;
    f.friction = friction;
    f.bounce = bounce;
    f.filter = filter;
    f.radius = radius;
    return f;
}

double shapeDivisor() { return require<editLoadLevel>()->shapeDivisor(); }

std::optional<std::vector<engine::physics::FixtureDef>> tableFixtures(const std::string& table, const std::string& art,
                                                                      double scale, std::string& why) {
    // A table "rocks" is looked up as "rocks@15x".
    const std::string module = table + "@15x";
    auto shapes = requireShapes(module);
    if (!shapes) {
        why = "no shape table \"" + shown(module) + "\"";
        return std::nullopt;
    }
    // Registered only once the table is known to exist.
    require<l_gameMain>()->addPhysicsSheet(module);
    auto built = shapes->physicsData(scale);
    auto* fixtures = built.get(art);
    // Null means the table lacks the name; an empty list means the shape is there but nothing of
    // it is left at this scale. The two get different reasons.
    if (!fixtures || fixtures->empty()) {
        why = fixtures ? "the shape \"" + shown(art) + "\" leaves no fixture at scale " + engine::numToText(scale)
                       : "shape table \"" + shown(module) + "\" has no shape \"" + shown(art) + "\"";
        return std::nullopt;
    }
    // Returned as a copy, because fixtures points into built, which ends with this function.
    return *fixtures;
}

// The result reads the other way round from the lookups above: nothing means success, and a text
// means the body was not made.
std::optional<std::string> bodyProblem(engine::DisplayObject& object, engine::physics::BodyType type,
                                       const std::vector<engine::physics::FixtureDef>& fixtures) {
    if (engine::physics::addBody(object, type, fixtures).isValid()) return std::nullopt;
    return std::string("the body of \"") + shown(object.name) + "\" could not be made";
}

std::optional<double> usable(const LevelRecord& record, Field f) { return usableNumber(record, f); }

// Density decides whether the record's material counts at all. With defaults of 1, 0.3 and 0.2, a
// record of density 2, friction "f" and bounce 0.5 gives 2, 0.3 and 0.5. With density "f" it gives
// the defaults, and its bounce of 0.5 is ignored.
Material chooseMaterial(const LevelRecord& record, Material defaults) {
    const std::optional<double> density = usable(record, Field::density);
    if (!density) return defaults;
    return {*density, usable(record, Field::friction).value_or(defaults.friction),
            usable(record, Field::bounce).value_or(defaults.bounce)};
}

// Afterwards the record holds plain numbers in place of any "f", so later readers see the material
// that was chosen.
void writeMaterial(LevelRecord& record, const Material& m) {
    record[Field::density] = LevelValue::number(m.density);
    record[Field::friction] = LevelValue::number(m.friction);
    record[Field::bounce] = LevelValue::number(m.bounce);
}

void editorView(EditorView kind, engine::Group& group, const LevelRecord& record) {
    const auto& hook = require<editLoadLevel>()->editorViews().of(kind);
    if (hook) hook(group, record);
}

LevelValue valueOf(const std::optional<double>& n) { return n ? LevelValue::number(*n) : LevelValue{}; }
LevelValue valueOf(const std::optional<std::string>& text) { return text ? LevelValue::text(*text) : LevelValue{}; }

void insertInto(int layer, engine::DisplayObject& object) {
    // Without that layer the object stays in the group it is in.
    if (auto group = layerGroup(layer)) group->insert(&object);
}

void addResetObject(engine::DisplayObject& object) {
    auto& slot = screenServices().level;
    // Both the slot and the runtime behind it can be empty, so each is tested before the call.
    if (auto level = slot ? slot.get() : nullptr) level->addResetObject(object.ref());
}

// A looser match than catalogueRow: "gear" also takes in rows named "gear_small" and "gear_big",
// so a short name can merge several.
CatalogueRow catalogueRowContaining(const std::string& list, const std::string& name) {
    return findKind(require<editorData>()->getLevelObjests(list), name, NameMatch::Contains);
}

// A field of 1.5 gives 1, -0.2 gives 0, and one without a number gives 1, fully opaque.
double alphaOf(const LevelRecord& record) { return std::clamp(record[Field::alpha].numberOr(1), 0.0, 1.0); }

} // namespace game::leveldata
