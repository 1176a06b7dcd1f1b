/*
 * Turns a link record into one stretched chain picture between two end points, as a physics object
 * in play or as a group of handles and guides in the editor. buildLink checks the record, measures
 * length and angle, picks the frame and creates the chain, then passes it all in a Link to
 * playLink or editorLink. In play the chain's body must exist before the rivets are jointed to it,
 * and the rivets before fixedAnchor, which changes the one at A. A step that fails returns its
 * reason as text, and the branch then removes the parts made so far.
 */
#include "leveldata/LinkBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/TextLines.h"
#include "engine/display/Display.h"
#include "engine/physics/Joint.h"
#include "leveldata/BuilderSupport.h"
#include "leveldata/EditAdorners.h"
#include "leveldata/LevelLayers.h"
#include "leveldata/LevelObject.h"
#include "leveldata/RecordRules.h"
#include "shell/Game.h"

namespace game::leveldata {
namespace {

namespace physics = engine::physics;
using F = Field;
using engine::Point;

constexpr double kPi = std::numbers::pi;
constexpr std::size_t kUuidLength = 23;

// An end counts as held when its target text has exactly the length of a uuid. Only the length is
// compared, so this does not tell whether an object with that uuid exists.
bool held(const LevelRecord& record, Field target) { return record.text(target).size() == kUuidLength; }

// The settings of both end joints: the motor flags as text, the rest as
// numbers (none when "f").
void jointSettings(LevelObject& fields, const LevelRecord& record) {
    for (Field f : {F::s_isMotorEnabled, F::MotorReverse, F::b_isMotorEnabled, F::b_MotorReverse})
        *fields.field(f) = record[f];
    for (Field f : {F::s_maxMotorForce, F::s_maxMotorTorque, F::s_motorSpeed, F::left_limit, F::right_limit,
                    F::ReverseDelay, F::b_maxMotorForce, F::b_maxMotorTorque, F::b_motorSpeed, F::b_left_limit,
                    F::b_right_limit, F::b_ReverseDelay}) {
        // Only text is parsed here, which is why linkJointDefaults writes its numbers as text: a
        // value stored as a number would end up as none.
        const std::string* text = record[f].asText();
        const auto n = text ? engine::text::toNumber(*text) : std::nullopt;
        *fields.field(f) = n && std::isfinite(*n) ? LevelValue::number(*n) : LevelValue{};
    }
}

// Working data of one buildLink call. The first three members refer to the caller's record and to
// locals of that call, so a Link must not outlive it; chain, frame and frameName are filled in
// after construction.
struct Link {
    LevelRecord& record;
    const CatalogueRow& row;
    const BuildContext& context;
    Point a, b;
    double length = 0, angle = 0;
    engine::ObjRef<engine::Image> chain;
    SheetFrame frame;
    std::string frameName;  // "chain_link_12"
};

// A rivet of the row at one end: a small picture with a sensor pin (the pin
// only in play).
engine::ObjRef<engine::Image> rivet(const Link& link, const std::string& image, double w, double h, Point at,
                                    engine::Group* parent, std::string& why) {
    auto art = findFrame(link.record.text(F::sheet), image, why);
    if (!art) return {};
    auto pin = engine::display::newImageRect(art->sheet->obj, art->frame, w, h, parent);
    pin->x = at.x;
    pin->y = at.y;
    pin->id = "pivot";
    // The editor needs only the picture, so everything below, including the body, is play only.
    if (link.context.isEditor) return pin;
    auto f = fixture(0, 0, 0, filters::noCollision, 5);
    f.isSensor = true;
    if (auto problem = bodyProblem(*pin, physics::BodyType::Dynamic, {f})) {
        why = *problem;
        // The pin is already in its parent group at this point, so it has to be taken out before
        // the empty result reports the failure.
        pin->removeSelf();
        return {};
    }
    return pin;
}

// Gives the chain its body according to the row's canBreak. A chain that cannot break gets one
// sensor fixture that collides with nothing; a breakable one gets the outline of its frame from
// the shape table.
std::optional<std::string> chainBody(Link& link) {
    engine::Image& chain = *link.chain;
    LevelObject& fields = chain.data<LevelObject>();
    fields.play.canBreak = link.row.canBreak.value_or(false);
    if (!fields.play.canBreak) {
        chain.alpha = 0.8;
        auto f = fixture(0, 0, 0, filters::noCollision);
        f.isSensor = true;
        return bodyProblem(chain, physics::BodyType::Dynamic, {f});
    }
    // The outline is scaled by how far the picture is stretched: with a frame 150 high, a link 300
    // long and a shape divisor of 1, the factor is 2.
    const double own = link.frame.sheet->obj->frameHeight(link.frame.frame);
    std::string why;
    auto fixtures = tableFixtures("col_chain_links", link.frameName, link.length / own / shapeDivisor(), why);
    if (!fixtures) return why;
    if (auto problem = bodyProblem(chain, physics::BodyType::Dynamic, *fixtures)) return problem;
    // As a sensor the breakable chain still reports contacts but pushes nothing away.
    physics::bodyOf(chain).setSensor(true);
    if (!link.record[F::myEvent].isF()) fields.myEvent = link.record[F::myEvent];
    return std::nullopt;
}

// The fixed anchor of a link not held at both ends: a static pin at the
// origin, jointed to the chain at A.
std::optional<std::string> fixedAnchor(Link& link, int layer, LevelObject& fields) {
    auto anchor = engine::display::newCircle(0, 0, 1);
    anchor->name = "anchor";
    anchor->alpha = 0;
    if (auto problem = bodyProblem(*anchor, physics::BodyType::Static, {fixture(0, 0, 0, filters::noCollision, 1)})) {
        // anchorObject is not set yet, so playLink's cleanup would not find this pin; it is
        // removed here.
        anchor->removeSelf();
        return problem;
    }
    insertInto(layerFor(layer, false, *anchor), *anchor);
    fields.play.anchorObject = anchor;
    // The joint turns about A although the pin sits at the origin: a pivot joint fixes a world
    // point shared by two bodies, and neither body has to be there.
    fields.play.anchor = physics::newJoint(physics::JointType::Pivot, *link.chain, *anchor, link.a.x, link.a.y);
    // Works only because rivets has already stored Apivot. A row without an image for A leaves it
    // empty.
    if (fields.play.Apivot) physics::bodyOf(*fields.play.Apivot).setBodyType(physics::BodyType::Static);
    return std::nullopt;
}

// The rivets of the row; in play they go to their layers at once and those
// at a held end are jointed to the chain and registered for replay.
std::optional<std::string> rivets(Link& link, engine::Group* editorGroup, LevelObject& fields) {
    const CatalogueRow& row = link.row;
    const int layer = layerOf(link.record).value_or(6);
    // One row of data per end, so that the loop below treats A and B alike. image and pivot are
    // references: writing to pivot stores the pin directly in the chain's or group's play fields.
    struct End {
        const std::optional<std::string>& image;
        std::optional<double> w, h;
        Point at;
        engine::ObjRef<>& pivot;
        Field target;
        const char* name;
    } ends[] = {{row.ApivotImage, row.ApivotW, row.ApivotH, link.a, fields.play.Apivot, F::targetA, "AmyPivot"},
                {row.BpivotImage, row.BpivotW, row.BpivotH, link.b, fields.play.Bpivot, F::targetB, "BmyPivot"}};
    for (End& end : ends) {
        if (!end.image) continue;
        std::string why;
        auto pin = rivet(link, *end.image, end.w.value_or(10), end.h.value_or(10), end.at,
                         editorGroup ? editorGroup : link.context.parent, why);
        // A pin made for A before B failed stays in the fields, where the caller finds it and
        // removes it.
        if (!pin) return why;
        // The rivet at B is made and wired like the one at A but is not shown.
        if (&end.pivot == &fields.play.Bpivot) pin->isVisible = false;
        end.pivot = pin;
        (&end.pivot == &fields.play.Apivot ? fields.play.AmyPivot : fields.play.BmyPivot) = pin;
        if (editorGroup) continue;
        insertInto(layerFor(layer, false, *pin), *pin);
        // A pin at an end that is not held keeps its place in the layer, but gets no name, joint
        // or replay entry.
        if (!held(link.record, end.target)) continue;
        pin->name = end.name;
        physics::newJoint(physics::JointType::Pivot, *pin, *link.chain, end.at.x, end.at.y);
        addResetObject(*pin);
    }
    return std::nullopt;
}

// Completes the chain as a play object. Only the chain is returned, since the rivets and the
// anchor have already been put into their layers.
Built playLink(Link& link) {
    engine::Image& chain = *link.chain;
    LevelObject& fields = chain.data<LevelObject>();
    chain.name = "link";
    chain.id = "linkImage";
    copyFields(fields, link.record, {F::objType, F::uuid, F::targetA, F::targetB, F::g_ApointX, F::g_ApointY,
                                     F::g_BpointX, F::g_BpointY});
    fields.physicType = LevelValue::text("dynamic");
    fields.play.isAttached = true;
    std::optional<std::string> problem = chainBody(link);
    if (!problem) problem = rivets(link, nullptr, fields);
    // One held end is not enough: with only A or only B held, the link still gets the fixed anchor
    // at A.
    if (!problem && !(held(link.record, F::targetA) && held(link.record, F::targetB)))
        problem = fixedAnchor(link, layerOf(link.record).value_or(6), fields);
    // Whichever step failed, the three refs show what exists by now; an empty one was never made
    // or has removed itself.
    if (problem) {
        for (auto* part : {&fields.play.Apivot, &fields.play.Bpivot, &fields.play.anchorObject})
            if (*part) (*part)->removeSelf();
        chain.removeSelf();
        return Built::refused(*problem);
    }
    jointSettings(fields, link.record);
    addResetObject(chain);
    return {link.chain};
}

// Builds the editor's group, whose own fields, not the chain's, carry the record's data. The ends
// are used as group coordinates without any offset.
Built editorLink(Link& link) {
    auto group = engine::display::newGroup(link.context.parent);
    const LevelRecord& record = link.record;
    LevelObject& fields = group->data<LevelObject>();
    auto guide = engine::display::newLine(link.a.x, link.a.y, link.b.x, link.b.y, group);
    guide->setStrokeColor(0, 255, 0);
    guide->strokeWidth = 2;
    guide->alpha = 0.5;
    fields.play.lineObj = guide;
    for (auto [end, id] : {std::pair{link.a, "circleA"}, {link.b, "circleB"}}) {
        // Tells the handles apart: A is red (255, 0, 0) and goes to pointA, B is yellow (255, 255,
        // 0) and goes to pointB.
        const bool isA = end == link.a && std::string(id) == "circleA";
        auto handle = engine::display::newCircle(end.x, end.y, 16, group);
        handle->setFillColor(255, isA ? 0 : 255, 0, 100);
        handle->setStrokeColor(255, isA ? 0 : 255, 0);
        handle->strokeWidth = 1;
        handle->alpha = 0.5;
        handle->id = id;
        (isA ? fields.play.pointA : fields.play.pointB) = handle;
    }
    if (auto problem = rivets(link, group.get(), fields)) {
        // The chain joins the group only further down, so removing the group alone would leave it
        // behind.
        link.chain->removeSelf();
        group->removeSelf();
        return Built::refused(*problem);
    }
    group->insert(link.chain);
    group->name = record.text(F::name);
    fields.isLink = true;
    fields.isSaved = LevelValue::flag(true);
    copyFields(fields, record, {F::objType, F::image, F::sheet});
    fields.play.linkObj = link.chain;
    fields.ApointX = LevelValue::number(link.a.x);
    fields.ApointY = LevelValue::number(link.a.y);
    fields.BpointX = LevelValue::number(link.b.x);
    fields.BpointY = LevelValue::number(link.b.y);
    jointSettings(fields, record);
    addEditBox(*link.chain, *group, record.text(F::name));
    // The edit box is turned with the chain, so that it lies along the link and not upright.
    if (auto box = group->data<EditorObject>().moveBox) box->rotation = link.angle;
    editorView(EditorView::Link, *group, record);
    return {group};
}

} // namespace

// Checks run from cheap to costly, and nothing is put on the display until both frames are found,
// so the refusals here have nothing to clean up.
Built buildLink(LevelRecord& record, const BuildContext& context) {
    const CatalogueRow row = catalogueRowContaining("link", record.text(F::name));
    if (!row.name) return Built::refused("no link row named \"" + shown(record.text(F::name)) + "\"");
    if (auto problem = shapeRefusal(record, context.isEditor)) return Built::refused(*problem);
    // The two modes read different fields: the editor takes the plain end points, play the g_
    // ones. shapeRefusal makes the same choice, so the ends it accepted are the ones used here.
    const bool editor = context.isEditor;
    const auto ax = usable(record, editor ? F::ApointX : F::g_ApointX);
    const auto ay = usable(record, editor ? F::ApointY : F::g_ApointY);
    const auto bx = usable(record, editor ? F::BpointX : F::g_BpointX);
    const auto by = usable(record, editor ? F::BpointY : F::g_BpointY);
    if (!ax || !ay || !bx || !by) return Built::refused("the link's ends are no usable numbers");
    Link link{record, row, context, {*ax, *ay}, {*bx, *by}};
    link.length = std::hypot(*bx - *ax, *by - *ay);
    if (!(link.length > 0)) return Built::refused("the link has length 0");
    link.angle = linkAngle(*ax, *ay, *bx, *by);
    const std::string stem = LG::cleanPng(record.text(F::image));
    std::string why;
    const auto unit = findFrame(record.text(F::sheet), stem + "1", why);
    if (!unit) return Built::refused(why);
    const double imgScale = globals().img_scale;
    // The height one unit of chain covers, from the art of frame 1. With a frame 100 high it is 57
    // at img_scale 1 and 86 at img_scale 2; a link 200 long then takes frame 2 (3 + 1, less 2 for
    // base art) or frame 3 (2 + 1).
    const double h1 = unit->sheet->obj->frameHeight(unit->frame) * (0.28 + imgScale * 0.29);
    link.frameName = stem + std::to_string(linkFrame(link.length, h1, imgScale == 1));
    const auto frame = findFrame(record.text(F::sheet), link.frameName, why);
    if (!frame) return Built::refused(why);
    link.frame = *frame;
    // The height is the exact link length, so the chosen frame is stretched or squeezed to fit;
    // the frame number only keeps that distortion small.
    link.chain = engine::display::newImageRect(frame->sheet->obj, frame->frame, imgScale == 1 ? 8 : 10, link.length,
                                               context.parent);
    // A picture is placed by its centre, hence the midpoint of the two ends.
    link.chain->x = (*ax + *bx) / 2;
    link.chain->y = (*ay + *by) / 2;
    link.chain->rotation = link.angle;
    // Changes the caller's record, and must come before either branch, because both copy the joint
    // settings out of it.
    linkJointDefaults(record);
    return editor ? editorLink(link) : playLink(link);
}

int linkFrame(double length, double unitHeight, bool baseArt) {
    // The clamp keeps the number among the sixteen frames: a length of 1000 with units of 50 gives
    // 21 and becomes 16, or 14 with base art. A length of 30 gives 1, which base art would take to
    // -1 without the max below.
    int n = std::clamp(static_cast<int>(std::floor(length / unitHeight)) + 1, 1, 16);
    if (baseArt) n = std::max(1, n - 2);
    return n;
}

double linkAngle(double ax, double ay, double bx, double by) {
    // Screen y grows downwards, so with B straight below A the arctangent is -90 and the result 0.
    // From A (0, 0) to B (30, 40) it is -126.87, rounded up to -126, which gives -36.
    return std::ceil(std::atan2(ay - by, ax - bx) * 180 / kPi) + 90;
}

void linkJointDefaults(LevelRecord& record) {
    const std::pair<Field, const char*> defaults[] = {
        {F::b_left_limit, "-45"},    {F::b_right_limit, "45"}, {F::b_isMotorEnabled, "true"},
        {F::b_motorSpeed, "0"},      {F::b_maxMotorTorque, "2"}, {F::left_limit, "0"},
        {F::right_limit, "0"},       {F::s_isMotorEnabled, "true"}, {F::s_motorSpeed, "0"},
        {F::s_maxMotorTorque, "0"},
    };
    // Only an "f" is replaced; a value set in the level stays. Fields not listed, such as
    // s_maxMotorForce or ReverseDelay, have no default and keep their "f".
    for (const auto& [field, value] : defaults)
        if (record[field].isF()) record[field] = LevelValue::text(value);
}

} // namespace game::leveldata
