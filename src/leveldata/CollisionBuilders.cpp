/*
 * Turns collision records into level geometry, with one public builder for each shape. A builder
 * first checks the record, then branches: the editor gets a visible group whose LevelObject fields
 * mirror the record, while play gets an invisible object with a physics body. When the body cannot
 * be made, the display object built so far is removed before the refusal is returned, so a refused
 * record leaves nothing in the parent.
 */
#include "leveldata/CollisionBuilders.h"

#include <cmath>

#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelObject.h"
#include "leveldata/RecordRules.h"
#include "leveldata/bezier.h"

namespace game::leveldata {
namespace {

namespace physics = engine::physics;
using F = Field;

// Density 1, friction 1 and bounce 0, handed to chooseMaterial as the defaults for boxes and
// circles.
constexpr Material kShapeDefaults{1, 1, 0};
constexpr double kPi = 3.14159265358;  // the angle of a line is taken with this pi

// Puts the material on the editor object's fields. Play does not use this; there the values go
// into the fixture and through writeMaterial.
void carryMaterial(LevelObject& fields, const Material& m) {
    fields.density = LevelValue::number(m.density);
    fields.friction = LevelValue::number(m.friction);
    fields.bounce = LevelValue::number(m.bounce);
}

// The editor's box: a tinted rectangle in a group.
Built editorBox(LevelRecord& record, const BuildContext& context, bool movable) {
    auto group = engine::display::newGroup(context.parent);
    const double w = record[F::myW].numberOr(0), h = record[F::myH].numberOr(0);
    // The rectangle is laid around the group's origin: 80 by 20 starts at -40, -10. Moving or
    // turning the group therefore acts on the middle of the box.
    auto rec = engine::display::newRect(-w / 2, -h / 2, w, h, group);
    rec->id = "rec";
    if (movable) rec->setFillColor(0, 0, 255, 99);
    else rec->setFillColor(255, 0, 255, 99);
    LevelObject& fields = group->data<LevelObject>();
    fields.isSaved = LevelValue::flag(true);
    copyFields(fields, record, {F::myW, F::myH});
    fields.myRec = rec;
    if (movable) {
        copyFields(fields, record, {F::uuid});
        fields.physicType = LevelValue::text("dynamic");
    } else {
        carryMaterial(fields, chooseMaterial(record, kShapeDefaults));
    }
    addEditAdorners(*rec, *group, record.text(F::name));
    // This handle component sits on the group itself and is separate from the ones addEditAdorners
    // puts on the move box and move circle.
    group->data<EditorHandle>().moveType = "collision";
    editorView(movable ? EditorView::DynamicSquare : EditorView::Square, *group, record);
    return {group};
}

// Makes the invisible rectangle and its body for both kinds of box. The caller chooses the body
// type and the fixture, and must test the result's object before adding fields, because a refusal
// carries none.
Built playBox(const LevelRecord& record, const BuildContext& context, const char* name, physics::BodyType type,
              const physics::FixtureDef& f) {
    const double w = record[F::myW].numberOr(0), h = record[F::myH].numberOr(0);
    auto rec = engine::display::newRect(-w / 2, -h / 2, w, h, context.parent);
    rec->setFillColor(0, 0, 0, 0);
    rec->name = name;
    if (auto problem = bodyProblem(*rec, type, {f})) {
        rec->removeSelf();
        return Built::refused(*problem);
    }
    return {rec};
}

struct Ends {
    engine::Point a, b;
    double length = 0;
};

// All four coordinates must be usable, otherwise there are no ends at all. The length is the
// straight distance: (0,0) to (30,40) gives 50.
std::optional<Ends> endsOf(const LevelRecord& record, Field ax, Field ay, Field bx, Field by) {
    const auto x1 = usable(record, ax), y1 = usable(record, ay), x2 = usable(record, bx), y2 = usable(record, by);
    if (!x1 || !y1 || !x2 || !y2) return std::nullopt;
    Ends e{{*x1, *y1}, {*x2, *y2}, std::hypot(*x2 - *x1, *y2 - *y1)};
    return e;
}

// Builds the editable line: a guide, two round end handles and the fields that hold the ends.
// Everything inside the group is relative to the record's centre, so with the centre at (100,50)
// an end at (70,50) is stored as (-30,0).
Built editorLine(const LevelRecord& record, const Ends& e, const BuildContext& context) {
    auto group = engine::display::newGroup(context.parent);
    // The group stands at the record's centre, which the play bar needs back.
    const double cx = record[F::x].numberOr(0), cy = record[F::y].numberOr(0);
    group->x = cx;
    group->y = cy;
    LevelObject& fields = group->data<LevelObject>();
    // Must be set before addEditBox runs, which reads it to give a line its own box size and
    // offset.
    fields.isLine = true;
    fields.isSaved = LevelValue::flag(true);
    auto guide = engine::display::newLine(e.a.x - cx, e.a.y - cy, e.b.x - cx, e.b.y - cy, group);
    guide->setStrokeColor(0, 0, 255);
    guide->strokeWidth = 2;
    guide->alpha = 0.8;
    fields.play.lineObj = guide;
    for (auto [end, id] : {std::pair{e.a, "circleA"}, {e.b, "circleB"}}) {
        auto handle = engine::display::newCircle(end.x - cx, end.y - cy, 6, group);
        handle->setFillColor(255, 0, 0);
        handle->alpha = 0.8;
        handle->id = id;
        (end == e.a ? fields.play.pointA : fields.play.pointB) = handle;
    }
    // The ends in the line's own coordinates, as the editor keeps them while
    // they are dragged and as the palette places them; g_ holds the layer's.
    fields.ApointX = LevelValue::number(e.a.x - cx);
    fields.ApointY = LevelValue::number(e.a.y - cy);
    fields.BpointX = LevelValue::number(e.b.x - cx);
    fields.BpointY = LevelValue::number(e.b.y - cy);
    addEditBox(*guide, *group, record.text(F::name));
    // Has to follow addEditBox, which resets the selection fields and would put pick back to
    // "locked".
    group->data<EditorObject>().pick = "loaded";
    editorView(EditorView::Line, *group, record);
    return {group};
}

} // namespace

Built buildSquareCollision(LevelRecord& record, const BuildContext& context) {
    if (auto problem = shapeRefusal(record, context.isEditor)) return Built::refused(*problem);
    if (context.isEditor) return editorBox(record, context, false);
    const Material m = chooseMaterial(record, kShapeDefaults);
    writeMaterial(record, m);
    return playBox(record, context, "square_collision", physics::BodyType::Kinematic,
                   fixture(m.density, m.friction, m.bounce, filters::worldSolid));
}

// In play this is a dynamic body of zero density behind the noCollision filter, so the material of
// the record is not consulted. The uuid is carried along in both modes.
Built buildDynamicSquare(LevelRecord& record, const BuildContext& context) {
    if (auto problem = shapeRefusal(record, context.isEditor)) return Built::refused(*problem);
    if (context.isEditor) return editorBox(record, context, true);
    Built built = playBox(record, context, record.text(F::name).c_str(), physics::BodyType::Dynamic,
                          fixture(0, 0, 0, filters::noCollision));
    // A refused playBox has no object to hang fields on.
    if (built.object) {
        LevelObject& fields = built.object->data<LevelObject>();
        fields.physicType = LevelValue::text("dynamic");
        copyFields(fields, record, {F::uuid});
    }
    return built;
}

Built buildCircleCollision(LevelRecord& record, const BuildContext& context) {
    if (auto problem = shapeRefusal(record, context.isEditor)) return Built::refused(*problem);
    // These values are dereferenced unchecked, so shapeRefusal has to have turned away a circle
    // without a usable radius, x or y. The radius is read from temp2.
    const double radius = *usable(record, F::temp2), x = *usable(record, F::x), y = *usable(record, F::y);
    const Material m = chooseMaterial(record, kShapeDefaults);
    auto group = engine::display::newGroup(context.parent);
    // The group carries the position and the disc stays at 0,0 inside it, so a body made on the
    // group is centred on the disc.
    group->x = x;
    group->y = y;
    auto disc = engine::display::newCircle(0, 0, radius, group);
    LevelObject& fields = group->data<LevelObject>();
    if (context.isEditor) {
        group->name = "circle";
        disc->name = record.text(F::name);
        disc->setFillColor(255, 0, 0, 200);
        fields.temp2 = record[F::temp2];
        carryMaterial(fields, m);
        fields.isCircle = true;
        // The fields point at the disc, since the object handed back is the group around it.
        fields.myObject = disc;
        addEditBox(*disc, *group, record.text(F::name));
        editorView(EditorView::Circle, *group, record);
        return {group};
    }
    disc->setFillColor(0, 0, 0, 0);
    writeMaterial(record, m);
    // The body belongs to the group, not the disc, and the fixture is given the radius explicitly
    // instead of relying on the group's bounds.
    if (auto problem = bodyProblem(*group, physics::BodyType::Kinematic,
                                   {fixture(m.density, m.friction, m.bounce, filters::worldSolid, radius)})) {
        group->removeSelf();
        return Built::refused(*problem);
    }
    return {group};
}

// Builds a thin bar as the body in play, because a drawn line has no area. The guide line and the
// bar are both fully transparent there. The ends are dereferenced unchecked, so shapeRefusal must
// have accepted all four coordinates first.
Built buildLineCollision(LevelRecord& record, const BuildContext& context) {
    if (auto problem = shapeRefusal(record, context.isEditor)) return Built::refused(*problem);
    const auto ends = endsOf(record, F::g_ApointX, F::g_ApointY, F::g_BpointX, F::g_BpointY);
    if (context.isEditor) return editorLine(record, *ends, context);
    const double L = ends->length;
    // The angle runs from B to A, in degrees. For A (0,0) and B (100,100) it is -135 rather than
    // 45, which is the same for a bar turned about its middle.
    const double angle = std::atan2(ends->a.y - ends->b.y, ends->a.x - ends->b.x) * 180 / kPi;
    auto group = engine::display::newGroup(context.parent);
    auto guide = engine::display::newLine(ends->a.x, ends->a.y, ends->b.x, ends->b.y, group);
    guide->strokeWidth = 2;
    guide->alpha = 0;
    group->setReferencePoint(engine::ReferencePoint::Center);
    // The bar is first laid flat with its middle at the record's x: for x 100 and length 50 it
    // starts at 75. The centre reference point must be set before the rotation so that it turns in
    // place and ends up along the guide.
    auto bar = engine::display::newRect(record[F::x].numberOr(0) - L / 2, record[F::y].numberOr(0), L, 2, group);
    bar->alpha = 0;
    bar->setReferencePoint(engine::ReferencePoint::Center);
    bar->rotation = angle;
    if (auto problem = bodyProblem(*bar, physics::BodyType::Kinematic, {fixture(1, 1, 0, filters::worldSolid)})) {
        // Removing the group takes the guide and the bar with it.
        group->removeSelf();
        return Built::refused(*problem);
    }
    return {group};
}

// Unlike the other builders this one checks x and y itself and leaves the shape to CreateBezier,
// which receives the record, the mode and the group and reports success or failure.
Built buildCurve(LevelRecord& record, const BuildContext& context) {
    const auto x = usable(record, F::x), y = usable(record, F::y);
    if (!x || !y) return Built::refused("the curve has no usable x, y");
    auto group = engine::display::newGroup(context.parent);
    group->name = record.text(F::name);
    group->x = *x;
    group->y = *y;
    LevelObject& fields = group->data<LevelObject>();
    copyFields(fields, record, {F::objType});
    fields.isSaved = LevelValue::flag(true);
    if (!bezier::CreateBezier(record[F::temp2], record, context.isEditor, *group)) {
        // The group was made before the curve was tried, so a failure has to take it out of the
        // parent again.
        group->removeSelf();
        return Built::refused("the curve's ends are no usable numbers, or its body could not be made");
    }
    if (context.isEditor) editorView(EditorView::Curve, *group, record);
    return {group};
}

} // namespace game::leveldata
