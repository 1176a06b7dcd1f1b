#pragma once
// Records of the machines for fixture levels: props and creatures with a
// uuid, links by target form, gears, movers and cannons.
#include <string>

#include "leveldata/LevelTestSupport.h"

namespace leveltest {

// A uuid of 23 characters, numbered.
inline std::string uuidNo(int n) {
    std::string digits = std::to_string(n);
    return "A" + std::string(7 - digits.size(), '0') + digits + "-0000-4000-8000";
}

inline std::string withExtra(FieldList f, const FieldList& extra) {
    f.insert(f.end(), extra.begin(), extra.end());
    return lineOf(f);
}

// A dynamic prop of the catalogue at x, y.
inline std::string propAt(const std::string& name, const std::string& image, int id, double x, double y,
                          FieldList extra = {}) {
    return withExtra({{"name", name}, {"objType", "dynamic"}, {"image", image}, {"sheet", "is_lm_ep1_gameplay"},
                      {"physicsSheet", "col_ep1_objcts"}, {"physicType", "dynamic"}, {"imageW", "56"},
                      {"imageH", "56"}, {"myW", "56"}, {"x", std::to_string(x)}, {"y", std::to_string(y)},
                      {"rotation", "0"}, {"layer", "6"}, {"uuid", uuidNo(id)}},
                     extra);
}

inline std::string crate(int id, double x, double y, FieldList extra = {}) {
    return propAt("wood_crate_001", "wood_crate_001.png", id, x, y, extra);
}

// A spawn (creature, cannon) of the catalogue at x, y.
inline std::string spawnAt(const std::string& name, const std::string& image, int id, double x, double y,
                           FieldList extra = {}, const std::string& sheet = "is_lm_creatures") {
    return withExtra({{"name", name}, {"objType", "spawn"}, {"image", image}, {"sheet", sheet},
                      {"x", std::to_string(x)}, {"y", std::to_string(y)}, {"rotation", "0"}, {"layer", "6"},
                      {"uuid", uuidNo(id)}},
                     extra);
}

inline std::string cannonAt(const std::string& name, int id, double x, double y, FieldList extra = {}) {
    return spawnAt(name, name == "Cannon_L" ? "lm_cannon_left.png" : "lm_cannon.png", id, x, y, extra,
                   "is_lm_cannon");
}

// A chain from A (ax, ay) to B (ax, ay + 100); targets "f" or uuids.
inline std::string chain(int id, const std::string& targetA, const std::string& targetB, double ax, double ay,
                         FieldList extra = {}) {
    const std::string x = std::to_string(ax), y0 = std::to_string(ay), y1 = std::to_string(ay + 100);
    return withExtra({{"name", "ChainNORivit"}, {"objType", "link"}, {"image", "chain_link_"},
                      {"sheet", "is_lm_links"}, {"x", x}, {"y", y0}, {"layer", "6"}, {"uuid", uuidNo(id)},
                      {"targetA", targetA}, {"targetB", targetB}, {"g_ApointX", x}, {"g_ApointY", y0},
                      {"g_BpointX", x}, {"g_BpointY", y1}, {"ApointX", x}, {"ApointY", y0}, {"BpointX", x},
                      {"BpointY", y1}},
                     extra);
}

inline std::string gearAt(int id, double x, double y, const std::string& targetA, const std::string& targetB,
                          FieldList extra = {}) {
    return withExtra({{"name", "gearObj_NoImage"}, {"objType", "gears"}, {"sheet", "is_lm_links"},
                      {"x", std::to_string(x)}, {"y", std::to_string(y)}, {"rotation", "0"}, {"layer", "6"},
                      {"uuid", uuidNo(id)}, {"targetA", targetA}, {"targetB", targetB}},
                     extra);
}

// A mover carrying targetA along path ("x,y~x,y..."), mode in MotorReverse.
inline std::string moverOf(int id, const std::string& targetA, const std::string& path, FieldList extra = {}) {
    return withExtra({{"name", "mover"}, {"objType", "mover"}, {"isInterActive", path}, {"x", "100"}, {"y", "100"},
                      {"rotation", "0"}, {"layer", "6"}, {"uuid", uuidNo(id)}, {"targetA", targetA}},
                     extra);
}

} // namespace leveltest
