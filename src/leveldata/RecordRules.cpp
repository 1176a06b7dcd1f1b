/*
 * Decides what kind a level record is and whether its numbers let it be built. kindOf derives the
 * kind from objType and, for collision records, the name. recordRefusal checks the layer, then
 * looks up the fields that kind needs and tests them one by one. shapeRefusal is a separate second
 * test, not called by recordRefusal, of what the numbers mean as a shape, such as a box's size or
 * two ends that coincide. Both return the first problem found as text, and the record is never
 * changed.
 */
#include "leveldata/RecordRules.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/core/TextLines.h"

namespace game::leveldata {
namespace {

using F = Field;

// How strict the test of a field is. Number accepts 0, Size and Scale do not, and Scale may also
// be absent or "f", which scaleOf reads as 1.
enum class Need { Number, Size, Scale };

struct Needed {
    Field field;
    Need need;
};

// The fields to test for a kind. The lists are static, so the returned reference stays valid after
// the call.
const std::vector<Needed>& neededBy(Kind kind, bool isEditor) {
    static const std::vector<Needed> none;
    static const std::vector<Needed> placed{{F::x, Need::Number}, {F::y, Need::Number}, {F::rotation, Need::Number}};
    static const std::vector<Needed> sized{{F::x, Need::Number},      {F::y, Need::Number},
                                           {F::rotation, Need::Number}, {F::myW, Need::Size},
                                           {F::myH, Need::Size}};
    static const std::vector<Needed> picture{{F::x, Need::Number},       {F::y, Need::Number},
                                             {F::rotation, Need::Number}, {F::imageW, Need::Size},
                                             {F::imageH, Need::Size},     {F::xScale, Need::Scale},
                                             {F::yScale, Need::Scale}};
    static const std::vector<Needed> scaled{{F::x, Need::Number},       {F::y, Need::Number},
                                            {F::rotation, Need::Number}, {F::xScale, Need::Scale},
                                            {F::yScale, Need::Scale}};
    static const std::vector<Needed> at{{F::x, Need::Number}, {F::y, Need::Number}};
    switch (kind) {
        case Kind::Background:
        case Kind::Square:
        case Kind::DynamicSquare: return sized;
        case Kind::Static:
        case Kind::Overlay: return picture;
        case Kind::Gear:
        case Kind::Camera: return scaled;
        // In play a mover starts from its path, so its own x, y and rotation are not demanded; the
        // editor does need them.
        case Kind::Mover: return isEditor ? placed : none;
        case Kind::Widget:
        case Kind::Spawn: return placed;
        case Kind::Dynamic:
        case Kind::Curve: return at;
        // A link in play is placed by its ends alone, which shapeRefusal tests.
        case Kind::Link: return isEditor ? at : none;
        // Circles and lines need nothing here because shapeRefusal checks their radius, position
        // and ends.
        case Kind::Circle:
        case Kind::Line:
        case Kind::None: break;
    }
    return none;
}

std::optional<std::string> numberProblem(const LevelRecord& record, const Needed& n) {
    const LevelValue& v = record[n.field];
    const std::string field(fieldInfo(n.field).name);
    // Must come before the number test, which would refuse an absent scale as no number.
    if (n.need == Need::Scale && (v.isAbsent() || v.isF())) return std::nullopt;
    const std::optional<double> value = v.asNumber();
    if (!value) return field + " is no number";
    // The limit itself is still allowed: 1000000 passes and 1000001 does not.
    if (!std::isfinite(*value) || std::fabs(*value) > kNumberLimit) return field + " is out of range";
    // Only 0 is refused, so a negative scale, which mirrors a picture, passes. Collision boxes get
    // their stricter test for a size above 0 in shapeRefusal.
    if (n.need != Need::Number && *value == 0) return field + " is 0";
    return std::nullopt;
}

} // namespace

Kind kindOf(const LevelRecord& record) {
    const std::string type = record.text(F::objType);
    if (type == "backgrounds") return Kind::Background;
    if (type == "mover") return Kind::Mover;
    if (type == "static") return Kind::Static;
    if (type == "gears") return Kind::Gear;
    if (type == "overlays") return Kind::Overlay;
    if (type == "widget") return Kind::Widget;
    if (type == "camera") return Kind::Camera;
    if (type == "dynamic" || type == "spinners") return Kind::Dynamic;
    if (type == "spawn") return Kind::Spawn;
    if (type == "link") return Kind::Link;
    if (type == "collision") {
        const std::string name = record.text(F::name);
        if (name == "square") return Kind::Square;
        if (name == "dynamicSquare") return Kind::DynamicSquare;
        if (name == "circle") return Kind::Circle;
        if (name == "line") return Kind::Line;
        // A curve is recognised by a part of its name, the other collision shapes by the whole
        // name.
        if (name.find("curve") != std::string::npos) return Kind::Curve;
    }
    return Kind::None;
}

std::optional<std::string> recordRefusal(const LevelRecord& record, bool isEditor) {
    // The layer is tested first, so a record with a bad layer and an unknown type is reported for
    // its layer.
    if (!layerOf(record)) return std::string("layer is not a whole number from 0 to 8");
    const Kind kind = kindOf(record);
    if (kind == Kind::None) {
        const std::string type = record.text(F::objType);
        return type == "collision" ? "no builder takes a collision record named \"" + shown(record.text(F::name)) + "\""
                                   : "no builder takes objType \"" + shown(type) + "\"";
    }
    for (const Needed& n : neededBy(kind, isEditor))
        if (auto problem = numberProblem(record, n)) return problem;
    // An absent myRot is fine and leaves the rotation to the builder. A myRot that is present but
    // yields nothing is refused, such as "f" beside a rotation that is no number.
    if (kind == Kind::Dynamic && dynamicRotation(record) == std::nullopt && !record[F::myRot].isAbsent())
        return std::string("neither myRot nor rotation is a usable number");
    return std::nullopt;
}

std::optional<double> usableNumber(const LevelRecord& record, Field f) {
    const std::string* text = record[f].asText();
    // Text is parsed and other values are taken as numbers. numberProblem has no such parsing, so
    // the end fields stored as text are tested through this function.
    const std::optional<double> n = text ? engine::text::toNumber(*text) : record[f].asNumber();
    if (!n || !std::isfinite(*n) || std::fabs(*n) > kNumberLimit) return std::nullopt;
    return n;
}

namespace {

std::optional<std::string> endsProblem(const LevelRecord& record, Field ax, Field ay, Field bx, Field by,
                                       const char* what, bool needLength) {
    const auto x1 = usableNumber(record, ax), y1 = usableNumber(record, ay);
    const auto x2 = usableNumber(record, bx), y2 = usableNumber(record, by);
    if (!x1 || !y1 || !x2 || !y2) return std::string("the ") + what + "'s ends are no usable numbers";
    // Only ends that are exactly equal have length 0. A curve passes needLength as false, so its
    // ends may coincide.
    if (needLength && *x1 == *x2 && *y1 == *y2) return std::string("the ") + what + " has length 0";
    return std::nullopt;
}

} // namespace

std::optional<std::string> shapeRefusal(const LevelRecord& record, bool isEditor) {
    switch (kindOf(record)) {
        case Kind::Square:
        case Kind::DynamicSquare:
            // A missing size reads as 0 and is refused like a negative one.
            if (!(record[F::myW].numberOr(0) > 0) || !(record[F::myH].numberOr(0) > 0))
                return std::string("the box has no size");
            return std::nullopt;
        case Kind::Circle: {
            const auto radius = usableNumber(record, F::temp2);
            if (!radius || !(*radius > 0)) return std::string("temp2 gives the circle no radius");
            if (!usableNumber(record, F::x) || !usableNumber(record, F::y))
                return std::string("the circle has no usable x, y");
            return std::nullopt;
        }
        case Kind::Line: return endsProblem(record, F::g_ApointX, F::g_ApointY, F::g_BpointX, F::g_BpointY, "line", true);
        case Kind::Curve:
            return endsProblem(record, F::g_ApointX, F::g_ApointY, F::g_BpointX, F::g_BpointY, "curve", false);
        case Kind::Link:
            // The same pair of field sets that buildLink reads: plain ends in the editor, g_ ends
            // in play. Lines and curves use the g_ ends in both modes.
            if (isEditor) return endsProblem(record, F::ApointX, F::ApointY, F::BpointX, F::BpointY, "link", true);
            return endsProblem(record, F::g_ApointX, F::g_ApointY, F::g_BpointX, F::g_BpointY, "link", true);
        default: return std::nullopt;
    }
}

std::optional<int> layerOf(const LevelRecord& record) {
    const std::optional<double> layer = record[F::layer].asNumber();
    // 2.5 fails the floor comparison and 9 the range. A NaN differs even from itself and fails the
    // first test, so the cast below only sees whole numbers from 0 to 8.
    if (!layer || *layer != std::floor(*layer) || *layer < 0 || *layer > 8) return std::nullopt;
    return static_cast<int>(*layer);
}

double scaleOf(const LevelRecord& record, Field f) { return record[f].numberOr(1); }

std::optional<double> dynamicRotation(const LevelRecord& record) {
    const std::string* myRot = record[F::myRot].asText();
    if (!myRot) return std::nullopt;
    // With a rotation of 10, a myRot of "45" gives 45 and a myRot of "f" gives 10.
    std::optional<double> rotation =
        myRot->find('f') == std::string::npos ? engine::text::toNumber(*myRot) : record[F::rotation].asNumber();
    if (rotation && std::fabs(*rotation) > kNumberLimit) rotation.reset();
    return rotation;
}

} // namespace game::leveldata
