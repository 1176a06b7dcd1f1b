// The release, build and own flight of a spirit.
#include "interactions/Spirits.h"

#include <algorithm>
#include <cmath>

#include "assets/CollisionFilter.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/system/System.h"
#include "interactions/Damage.h"
#include "interactions/EventObject.h"
#include "interactions/ScoreBoard.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/LG.h"
#include "shell/ScreenServices.h"
#include "shell/animation.h"

namespace game::interactions {

namespace physics = engine::physics;
using leveldata::LevelObject;
using leveldata::LevelValue;

namespace {

constexpr const char* kSheet = "is_lm_spirits";

// The wing's size, then its offset from the spirit image: dx is mirrored by side and dy is
// subtracted from y, so a positive dy lifts the wing.
struct WingRow {
    const char* key;
    double w, h, dx, dy;
};

// By the creature's name, else by its image; any other creature last.
WingRow wingRow(const std::string& name, const std::string& img) {
    // Keys are compared whole and case-sensitively, so an image name matches with its extension or
    // not at all.
    static const WingRow rows[] = {
        {"blue_box_1", 36.5, 30, 22, 5},     {"grey_bomb", 32.5, 28, 22, 2},
        {"simple_1", 38.5, 32, 24, 5},       {"purp_jumper", 38.5, 32, 20, 5},
        {"red_box_1", 38.5, 32, 24, 5},      {"yellow_bull_1", 32.5, 28, 20, 5},
        {"clinger_green", 38.5, 32, 20, 5},  {"bobble_head_1.png", 38.5, 32, 20, 5},
        {"flyer_yellow_1", 38.5, 32, 20, 0},
    };
    // Two full passes rather than one combined test: a name match in a late row must win over an
    // image match in an earlier one.
    for (const WingRow& r : rows)
        if (name == r.key) return r;
    for (const WingRow& r : rows)
        if (img == r.key) return r;
    return {"", 32, 32, 1, 1};
}

std::shared_ptr<ImageSheetEntry> spiritSheet() { return require<LG>()->getImageSheet(kSheet); }

std::string withoutPng(std::string s) {
    // The length test leaves a bare ".png" as it is, so the result is never cut to an empty name.
    if (s.size() > 4 && s.ends_with(".png")) s.resize(s.size() - 4);
    return s;
}

// The fields every part carries.
void markPart(engine::DisplayObject& part, const Obj& halo, const Ghost& ghost) {
    // Each part points back to the halo, where the one Ghost record lives, so code that meets a
    // wing or the body circle can reach the shared state.
    part.data<GhostPart>().mainbody = halo;
    auto& f = part.data<LevelObject>();
    f.Cmode = LevelValue::text("ghost");
    if (ghost.myValue) f.myValue = LevelValue::number(*ghost.myValue);
    f.myMode = LevelValue::text(ghost.myMode);
    marks(part).isBreaker = false;
}

// A sensor reports contacts without pushing anything, and with gravity scale 0 the part does not
// fall; it moves by transition or by its weld.
physics::Body sensorCircle(engine::DisplayObject& obj, physics::BodyType type, double radius,
                           physics::CollisionFilter filter, bool bullet) {
    physics::FixtureDef f;
    // The floor keeps the fixture a real circle even when the object measures zero wide.
    f.radius = std::max(radius, 0.5);
    f.filter = filter;
    f.isSensor = true;
    f.density = f.friction = f.bounce = 0;
    auto body = physics::addBody(obj, type, {f});
    body.setGravityScale(0);
    if (bullet) {
        body.setBullet(true);
        body.setSleepingAllowed(false);
    }
    return body;
}

// Side is -1 for left and 1 for right. With the blue_box_1 row and an image at (100, 80), the
// wings land at x 78 and 122, both at y 75. An empty result means the sheet or its sequence is
// missing, and build carries on without that wing.
Obj makeWing(const WingRow& row, double side, const engine::DisplayObject& image, engine::Group& layer) {
    auto sheet = spiritSheet();
    if (!sheet || !sheet->frames) return {};
    auto sequences = animation::getSequence("spiritWing", *sheet->frames);
    if (!sequences) return {};
    auto wing = engine::display::newSprite(sheet->obj, std::move(*sequences), engine::ObjRef<engine::Group>(&layer));
    wing->setWidth(row.w);
    wing->setHeight(row.h);
    wing->x = image.x + side * row.dx;
    wing->y = image.y - row.dy;
    // Both sides use the same animation; negating the scale mirrors it while keeping its
    // magnitude.
    if (side > 0) wing->xScale = -wing->xScale;
    wing->name = side < 0 ? "wing_left" : "wing_right";
    wing->setSequence("flap");
    wing->play();
    sensorCircle(*wing, physics::BodyType::Dynamic, wing->contentWidth() / 2, assets::filters::spiritBody, true);
    return Obj(wing);
}

Obj makeCircle(const char* name, double x, double y, double radius, engine::Group& layer) {
    auto c = engine::display::newCircle(x, y, std::max(radius, 0.5), engine::ObjRef<engine::Group>(&layer));
    c->name = name;
    c->isVisible = false;
    return Obj(c);
}

// A missing or zero scale becomes 1 because build divides by the result.
double levelScaleX() {
    auto root = globals().level_display;
    return root && root->xScale != 0 ? root->xScale : 1;
}

} // namespace

// Entry to a chain spread over time: release makes the image, enter awards the points and retires
// the creature, build adds the other parts and fly sends the halo off. The mark is set before the
// deferral, so a second call in the same frame finds it and does nothing.
void Spirits::spawnGhost(const Obj& creature) {
    if (!creature) return;
    auto& m = marks(*creature);
    const auto* fields = creature->findData<LevelObject>();
    if (m.noGhost || (fields && fields->play.noGhost)) return;
    m.noGhost = true;
    nextFrame(Later(seams_), [this, creature](EventSeams&) {
        if (creature) release(creature);
    });
}

void Spirits::release(const Obj& creature) {
    board_.raiseInterAct(1000);
    const Later later(seams_);
    // Scheduled ahead of the early returns below, so a creature without a spirit is untracked as
    // well. Clearing iSTracked first keeps the removal from running twice.
    engine::timer::performWithDelay(100, [this, later, creature](engine::TimerEvent&) {
        if (!later.get() || !creature) return;
        auto& m = marks(*creature);
        if (!m.iSTracked) return;
        m.iSTracked = false;
        callIf(seams_->level.removeMovingObjects, creature);
        damage_.untrackLater(creature, 3000, false);
    });
    auto sheet = spiritSheet();
    const int frame = sheet && sheet->obj ? sheet->frame(withoutPng(image(*creature))) : 0;
    if (!frame) return;  // no spirit for this creature: no points either
    if (creature->contentWidth() <= 0) return;
    auto ground = globals().ground_dis;
    if (!ground) return;
    auto img = engine::display::newImage(sheet->obj, frame, ground);
    Obj image(img);
    image->name = creature->name;
    // Kept transparent until build has put the parts together and sets alpha to 1.
    image->alpha = 0;
    auto& f = image->data<LevelObject>();
    f.Cmode = LevelValue::text("ghost");
    // Value and mode are copied onto the image because build reads them from there, at a time when
    // the creature may already be gone.
    if (auto v = myValue(*creature)) f.myValue = LevelValue::number(*v);
    f.myMode = LevelValue::text(myMode(*creature));
    const double fw = sheet->obj->frameWidth(frame), fh = sheet->obj->frameHeight(frame);
    // This creature gets a fixed 38 by 38 size whatever its frame: a frame 76 wide is scaled by
    // 0.5.
    if (interactions::image(*creature) == "bobble_head_1.png") {
        if (fw > 0) image->xScale = 38 / fw;
        if (fh > 0) image->yScale = 38 / fh;
    } else {
        const auto* cf = creature->findData<LevelObject>();
        const double myW = cf ? cf->myW.numberOr(fw) : fw, myH = cf ? cf->myH.numberOr(fh) : fh;
        // Scales the frame to the creature's stated size, less 0.15 of the creature's own scale.
        // With myW 40, a frame 80 wide and xScale 1, that is 0.5 - 0.15 = 0.35, a spirit 28 wide.
        // Without a stated size the frame's own is used, and the guard avoids dividing by zero.
        if (fw > 0) image->xScale = myW / fw - 0.15 * creature->xScale;
        if (fh > 0) image->yScale = myH / fh - 0.15 * creature->yScale;
    }
    place(image, creature);
    nextFrame(later, [this, image, creature](EventSeams&) {
        if (image && creature) enter(image, creature);
    });
}

// At the creature, kept inside the view: left, right and lower edges only.
void Spirits::place(const Obj& image, const Obj& creature) {
    // Needs a live ground layer, which release has checked before calling. The clamping is done in
    // content coordinates, since the view's edges are known there, and the result is converted to
    // the ground's own space at the end.
    auto* parent = creature->parent();
    auto ground = globals().ground_dis;
    const engine::Point at = parent ? parent->localToContent({creature->x, creature->y})
                                    : engine::Point{creature->x, creature->y};
    const engine::Bounds b = creature->contentBounds();
    const double cw = b.width(), ch = b.height();
    const double ox = engine::system::screenOriginX(), oy = engine::system::screenOriginY();
    engine::Point p = at;
    // The margins come from the creature's bounds, not the image's. With an origin x of -44 and a
    // creature 40 wide, x is held between -24 and 504; with origin y 0 and height 30, y stops at
    // 305.
    const double left = ox + cw / 2, right = 480 - ox - cw / 2, lower = 320 - oy - ch / 2;
    if (p.x < left) p.x = left;
    else if (p.x > right) p.x = right;
    if (p.y > lower) p.y = lower;
    const engine::Point local = ground->contentToLocal(p);
    image->x = local.x;
    image->y = local.y;
}

void Spirits::enter(const Obj& image, const Obj& creature) {
    // The image is registered here, before the other parts exist, which is why build leaves it out
    // when it registers them.
    callIf(seams_->level.addDynamicSpawn, image);
    auto& m = marks(*creature);
    const auto value = myValue(*creature);
    // gavePoints lives on the creature, so its value is paid once; a missing, zero or negative
    // value pays nothing and leaves the mark unset.
    if (!m.gavePoints && value && *value > 0) {
        m.gavePoints = true;
        board_.updateScoreBoard(*value);
        board_.pointsText(creature->x, creature->y, *value, {0, 255, 0});
    }
    creature->alpha = 0;
    creature->isVisible = false;
    // The creature object stays but leaves the simulation: its body stops reacting to forces, then
    // to contacts as a solid, and is finally made inactive.
    auto body = physics::bodyOf(*creature);
    body.setBodyType(physics::BodyType::Kinematic);
    body.setSensor(true);
    body.setBodyActive(false);
    const Later later(seams_);
    // Only the image has to survive this wait. The creature may be destroyed meanwhile, and build
    // accepts an empty handle for it.
    tnt()->newTimer(250, [this, later, image, creature](TimerEvent&) {
        nextFrame(later, [this, image, creature](EventSeams&) {
            if (image) build(image, creature);
        });
    }, 1, "spiritBuild");
}

void Spirits::build(const Obj& image, const Obj& creature) {
    auto layer = globals().ground_dis;
    if (!layer) return;
    // Other sizes follow from the image's scaled width: at 28, the touch halo has a radius of 36.4
    // and the body circle one of 14.
    const double w = image->contentWidth();
    Obj halo = makeCircle("dy_body", image->x, image->y, 1.3 * w, *layer);
    // makeCircle hides the circle, so it has to be made hit-testable explicitly to receive
    // touches.
    halo->isHitTestable = true;
    Ghost& g = halo->data<Ghost>();
    g.mainbody = halo;
    g.imagebody = image;
    g.creature = creature;
    g.myMode = myMode(*image);
    g.myValue = myValue(*image);
    const WingRow row = wingRow(image->name, creature ? interactions::image(*creature) : std::string{});
    g.wingLeft = makeWing(row, -1, *image, *layer);
    g.wingRight = makeWing(row, 1, *image, *layer);
    g.bodyCircle = makeCircle("bodyCircle", image->x, image->y, w / 2, *layer);
    g.bodyCircle->id = "mainBody";
    sensorCircle(*halo, physics::BodyType::Kinematic, 1.3 * w, assets::filters::touchHalo, true);
    sensorCircle(*g.bodyCircle, physics::BodyType::Dynamic, w / 2, assets::filters::spiritBody, false);
    // Dividing by the level's scale keeps the radius at 30 on screen: at a scale of 0.5 the local
    // radius is 60. This body also gives the weld below something to hold.
    sensorCircle(*image, physics::BodyType::Dynamic, 30 / levelScaleX(), assets::filters::noCollision, true);
    for (const Obj* part : {&g.imagebody, &g.mainbody, &g.bodyCircle, &g.wingLeft, &g.wingRight}) {
        if (!*part) continue;
        markPart(**part, halo, g);
        // Replay destroys them with the level's other spawns.
        if (part != &g.imagebody) callIf(seams_->level.addDynamicSpawn, *part);
    }
    if (g.wingRight) g.wingRight->toFront();
    if (g.wingLeft) g.wingLeft->toFront();
    image->toFront();
    if (auto* d = fieldsOf<LevelDisplayFields>(globals().level_display)) d->spiritCount += 1;
    callIf(seams_->level.addActiveSpirits, image);
    // Called before the welds, but the movement itself is deferred to a later frame, so the halo
    // is still centred on its parts when they are joined.
    fly(halo);
    // The halo is the kinematic body that the flight moves; welding the dynamic parts to it makes
    // them follow. A missing wing yields an empty joint.
    const auto weld = [&](const Obj& part) {
        return part ? physics::newJoint(physics::JointType::Weld, *halo, *part, halo->x, halo->y)
                    : physics::Joint{};
    };
    g.axis = weld(g.wingLeft);
    g.axisB = weld(g.wingRight);
    g.axisC = weld(g.imagebody);
    g.axisA = weld(g.bodyCircle);
    image->alpha = 1;
    if (g.wingLeft) g.wingLeft->alpha = 0.8;
    if (g.wingRight) g.wingRight->alpha = 0.8;
    image->toFront();
}

namespace {

// The halo's path-drawing touch, handed to the touch input of the spirit paths.
void listenForPath(const Obj& halo) {
    // The handler is looked up on each touch instead of being captured, so a touch that comes when
    // there is none is simply reported as unhandled.
    auto listener = engine::makeListener([](engine::Event& e) {
        auto pe = screenServices().pluseEvents.get();
        return pe ? pe->otherTouch(e) : false;
    });
    halo->addEventListener("touch", listener);
    require<LG>()->addEventListObject(halo, "touch", {listener});
    halo->data<Ghost>().otherTouch = listener;
}

// A missing levelName callback or missing display fields count as no, which leads to the ordinary
// flight.
bool firstSpiritOfFirstLevel(const EventSeams& s) {
    if (!s.level.levelName || s.level.levelName() != "ep_1_lvl_1") return false;
    const auto* d = fieldsOf<LevelDisplayFields>(globals().level_display);
    return d && !d->lvl1Played;
}

} // namespace

// Sets the halo moving towards the catcher and makes it steerable. The tutorial branch returns
// early, so that spirit gets no transition and does not bring up the time freeze button.
void Spirits::fly(const Obj& halo) {
    const Later later(seams_);
    if (firstSpiritOfFirstLevel(*seams_)) {
        // The drag tutorial: this spirit waits for a drawn path.
        nextFrame(later, [halo](EventSeams& s) {
            if (!halo) return;
            listenForPath(halo);
            callIf(s.level.levelPause, true);
            if (auto tutorial = screenServices().tutorial.get()) tutorial->createDragUI();
        });
        return;
    }
    Ghost& g = halo->data<Ghost>();
    const auto* hud = fieldsOf<LevelHudFields>(globals().gameUI_dis);
    const Obj catcher = hud ? hud->catcher : Obj{};
    if (catcher) {
        // Set at once, although the transition starts a frame later.
        g.Tweening = true;
        nextFrame(later, [this, halo, catcher](EventSeams&) {
            if (!halo || !catcher) return;
            const double d = std::hypot(catcher->x - halo->x, catcher->y - halo->y);
            engine::TransitionParams p;
            p.x = catcher->x;
            p.y = catcher->y;
            // Time grows with distance, so near and far spirits fly at one speed: 200 points take
            // 5000 ms before any stretch. The distance is measured when the flight starts, not
            // when the spirit was built.
            p.time = kFlightMsPerPoint * d;
            const Later done(seams_);
            p.onComplete = [this, done, halo](engine::DisplayObject&) {
                if (done.get() && halo) flightEnded(halo);
            };
            halo->data<Ghost>().tween = tnt()->newTransition(halo, p, "ghostFlight");
        });
    } else {
        // Level data without a catcher: the spirit stays (it can still be steered and escape).
        engine::log("spirits: level " + (seams_->level.levelName ? seams_->level.levelName() : std::string{}) +
                    " has no catcher; the spirit waits where it is");
    }
    // Attached after a short timer and a further frame, with or without a catcher, so a spirit
    // that stays put can still be given a path.
    engine::timer::performWithDelay(1, [later, halo](engine::TimerEvent&) {
        nextFrame(later, [halo](EventSeams&) {
            if (halo) listenForPath(halo);
        });
    });
    callIf(seams_->level.forceRemoveObjects, halo);
    auto& s = seams_->level;
    // The button appears only where the level allows a freeze and at least one spirit is still to
    // be steered; an unknown count is taken as 0.
    const bool canFreeze = s.canTimeFreeze && s.canTimeFreeze();
    const auto pathing = s.getPathingSpirits ? s.getPathingSpirits() : std::nullopt;
    if (canFreeze && pathing.value_or(0) >= 1 && hud && hud->timefreeze_dis && !hud->timefreeze_dis->isVisible)
        hud->timefreeze_dis->isVisible = true;
}

// The own flight is over. A spirit there before contacts counted (the start's
// dispatcher delay, a paused level) never touched the catcher in a counted
// contact: it is captured now, or as soon as contacts count again.
void Spirits::flightEnded(const Obj& halo) {
    Ghost& g = halo->data<Ghost>();
    g.Tweening = false;
    if (g.tween) g.tween->cancel();
    g.tween.reset();
    // Contacts count while the level is running and the collision delay is over. A missing level
    // state callback means not running, a missing delay callback means no delay.
    const auto counts = [](const EventSeams& s) {
        const bool running = s.level.getLevelStat && s.level.getLevelStat();
        const bool delayed = s.level.onCollisionDelay && s.level.onCollisionDelay();
        return running && !delayed;
    };
    // A contact may have captured the spirit, or begun its end, before the transition completed; a
    // second capture must not follow.
    if (g.isCatcher || g.isDieing) return;
    if (counts(*seams_)) return capture(halo);
    const Later later(seams_);
    // A repeat count of 0 keeps the timer going until it cancels itself. Each tick gives up if the
    // spirit is gone, caught or dying, waits while contacts do not count, and otherwise stops
    // before capturing so that the capture runs once.
    tnt()->newTimer(kLateCaptureRetryMs, [this, later, halo, counts](TimerEvent& e) {
        const auto stop = [&e] {
            if (e.source) e.source->cancel();
        };
        auto s = later.get();
        const Ghost* ghost = halo ? halo->findData<Ghost>() : nullptr;
        if (!s || !ghost || ghost->isCatcher || ghost->isDieing) return stop();
        if (!counts(*s)) return;
        stop();
        capture(halo);
    }, 0, "lateCapture");
}

} // namespace game::interactions
