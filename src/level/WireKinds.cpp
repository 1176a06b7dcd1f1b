// The simple kinds of the wiring pass: jumpers, gems, bombs, wisps and their
// tally, bobble heads, flyers' wing sounds and the finger hint.
#include <array>

#include "assets/CollisionFilter.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/physics/Joint.h"
#include "level/LevelMarks.h"
#include "level/LevelSensors.h"
#include "level/ObjectFields.h"
#include "level/Wiring.h"
#include "level/level.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/animation.h"
#include "shell/sound.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using engine::ObjRef;

constexpr double kGemSpinMs = 15000, kBubbleSize = 48, kBubbleAlpha = 0.5;
constexpr double kSparkSize = 19, kWingVolume = 0.05;
constexpr double kFingerWaitMs = 1500, kFingerMoveMs = 800, kFingerReach = 60;
// driftWisp adds one of these to the wisp's original scale, not to its current one, so the changes
// don't pile up.
constexpr std::array<double, 5> kWispScaleOffsets{0.02, -0.03, 0.04, -0.05, -0.03};

long randomIn(long lo, long hi) { return engine::Engine::current().random().random(lo, hi); }

void setSensor(engine::DisplayObject& obj, bool on) {
    if (physics::Body body = physics::bodyOf(obj); body.isValid()) body.setSensor(on);
}

// Turns the gem once in 15 seconds and sets a timer of the same length to call itself again. A gem
// at rotation 40 goes to 400, then 760. The chain ends when the gem is gone.
void spinGem(level& owner, const ObjRef<>& gem) {
    if (!gem) return;
    WiredFields& w = gem->data<WiredFields>();
    engine::TransitionParams turn;
    turn.rotation = gem->rotation + 360;
    turn.time = kGemSpinMs;
    w.tween = tnt()->newTransition(gem, turn, "totemRotate");
    w.timer2 = pausableAfter(owner, kGemSpinMs, [gem](level& l) { spinGem(l, gem); }, 1, "rotateTotem");
}

void driftWisp(level& owner, const ObjRef<>& wisp, bool first);

// Keeps the drift going from one move to the next until the level or the wisp is gone or the level
// is won. Missing display fields count as not won.
void afterDrift(const ObjRef<>& wisp) {
    auto lvl = current();
    const LevelDisplayFields* d = displayFields();
    if (lvl && wisp && !(d && d->levelWon)) driftWisp(*lvl, wisp, false);
}

// Needs the original position and scale that wireWisp stores. Each target is measured from that
// origin, so the wisp can't wander off: with _orgX 100, later moves end between 91 and 109. The
// first move changes position alone, within 8; later ones also take a random duration, scale and
// rotation.
void driftWisp(level& /*owner*/, const ObjRef<>& wisp, bool first) {
    WiredFields& w = wisp->data<WiredFields>();
    const long reach = first ? 8 : 9;
    engine::TransitionParams move;
    move.x = *w._orgX + static_cast<double>(randomIn(-reach, reach));
    move.y = *w._orgY + static_cast<double>(randomIn(-reach, reach));
    move.time = 1000;
    if (!first) {
        move.time = 1000.0 * static_cast<double>(randomIn(1, 3));
        // Draws 1 to 5 for indices 0 to 4: a draw of 2 with an original scale of 0.5 gives 0.47.
        const double scale = *w._orgScale + kWispScaleOffsets[static_cast<std::size_t>(randomIn(1, 5) - 1)];
        move.xScale = scale;
        move.yScale = scale;
        move.rotation = static_cast<double>(randomIn(0, 360));
    }
    move.onComplete = [wisp](engine::DisplayObject&) { afterDrift(wisp); };
    w.tween = tnt()->newTransition(wisp, move, "wispMove");
}

void playWing(const ObjRef<>& wing, int counter) {
    struct Flap {
        int counter;
        const char* sound;
        int channel;
    };
    // Only counts 1, 4 and 0 make a sound, each on its own channel; other counts pass silently.
    static constexpr Flap kFlaps[] = {{1, "WingFlap_1", 11}, {4, "WingFlap_2", 12}, {0, "WingFlap_3", 13}};
    for (const Flap& f : kFlaps)
        if (f.counter == counter) {
            PlaySoundOptions o;
            o.soundName = f.sound;
            o.object = wing;
            o.volume = kWingVolume;
            o.channel = f.channel;
            require<sound>()->playSound(o);
        }
}

bool onWingEvent(const ObjRef<>& flyer, const ObjRef<>& wing, engine::Event& e) {
    auto lvl = current();
    const LevelClockFields* clock = clockFields();
    // While the level is paused or a bomb is moving the count stands still too, not just the
    // sound.
    if (!lvl || !flyer || !wing || lvl->state().levelPaused || (clock && clock->bombMoving)) return false;
    if (flyer->alpha == 0 || !flyer->isVisible) return false;
    // The count is kept on the flyer, not on the wing: "next" raises it and "loop" puts it back to
    // 0.
    int& counter = flyer->data<WiredFields>().wingCount;
    if (e.phase == "next") ++counter;
    else if (e.phase == "loop") counter = 0;
    // Tested after counting, so a hidden wing stays in step and is in the right place when it
    // shows again.
    if (wing->alpha == 0) return false;
    if (e.phase == "next" || e.phase == "loop") playWing(wing, counter);
    return false;
}

void moveFinger(level& owner, const ObjRef<>& finger, bool out);

// Moves the finger out and back by turns, each finished move starting the opposite one: with OrgX
// 100 it goes to 160, then 100. OrgX must be set beforehand, as wireFingerHint does.
void moveFinger(level& owner, const ObjRef<>& finger, bool out) {
    if (!finger) return;
    WiredFields& w = finger->data<WiredFields>();
    engine::TransitionParams p;
    p.x = out ? *w.OrgX + kFingerReach : *w.OrgX;
    // Raises the alpha on the way out, because the finger starts at 0; the way back leaves it
    // alone.
    if (out) p.alpha = 1;
    p.time = kFingerMoveMs;
    p.onComplete = [finger, out](engine::DisplayObject&) {
        if (auto lvl = current()) moveFinger(*lvl, finger, !out);
    };
    w.trans = tnt()->newTransition(finger, p, "finger");
    (void)owner;
}

} // namespace

void wireJumper(engine::DisplayObject& obj) {
    setSensor(obj, true);
    WiredFields& w = obj.data<WiredFields>();
    w.ForceReStore = true;
    w.AI = "jumper";
    w.Cmode = "jumper";
    w.myEvent = "DontTrack";
    if (physics::Body body = physics::bodyOf(obj); body.isValid()) body.setBullet(false);
    MotionMarks& m = obj.data<MotionMarks>();
    // Empties the remembered position, so none from an earlier play is compared with the new one.
    m.lastX.reset();
    m.lastY.reset();
}

void wireGem(level& owner, const ObjRef<>& gem) {
    WiredFields& w = gem->data<WiredFields>();
    auto sheet = require<LG>()->getImageSheet("is_lm_spirits");
    // Frame 0 means that the sheet has no such frame; the gem is then wired without a bubble.
    const int frame = sheet ? sheet->frame("bubble") : 0;
    if (sheet && sheet->obj && frame) {
        auto bubble = engine::display::newImage(sheet->obj, frame, globals().ground_dis);
        // Scales any frame size to 48: a frame 96 wide gets 0.5.
        bubble->xScale = kBubbleSize / sheet->obj->frameWidth(frame);
        bubble->yScale = kBubbleSize / sheet->obj->frameHeight(frame);
        bubble->name = "bubble";
        bubble->x = gem->x;
        bubble->y = gem->y;
        bubble->alpha = kBubbleAlpha;
        setMyEvent(*bubble, "DontTrack");
        w.bubble = bubble;
    } else {
        engine::log("gem: no frame bubble in is_lm_spirits");
    }
    if (physics::Body body = physics::bodyOf(*gem); body.isValid()) body.setBullet(true);
    setSensor(*gem, true);
    w.ignoreCannon = true;
    w.myEvent = "DontTrack";
    // The first turn starts from a timer, after the wiring of this gem has returned; spinGem then
    // puts its own timer in the same field.
    w.timer2 = pausableAfter(owner, 1, [gem](level& l) { spinGem(l, gem); }, 1, "rotateTotem");
}

void wireBomb(level& owner, const ObjRef<>& bomb) {
    WiredFields& w = bomb->data<WiredFields>();
    // The handle itself marks the grace time: it is set while the timer runs and emptied when it
    // ends.
    w.starup = pausableAfter(owner, Wiring::kBombGraceMs, [bomb](level&) {
        if (bomb) bomb->data<WiredFields>().starup = {};
    }, 1, "bombred");
    // Wiring the same bomb again restarts the grace time above but makes no second spark.
    if (w.fxSet) return;
    w.fxSet = true;
    auto sheet = require<LG>()->getImageSheet("is_lm_creatures");
    auto sequences = sheet && sheet->frames ? animation::getSequence("spark", *sheet->frames) : std::nullopt;
    if (!sheet || !sheet->obj || !sequences) {
        engine::log("bomb: no spark sequence, the fuse shows no spark");
        return;
    }
    auto spark = engine::display::newSprite(sheet->obj, *sequences, globals().ground_dis);
    spark->name = "spark";
    spark->x = bomb->x - 3;
    spark->y = bomb->y - 15;
    // A width of 0 would divide by zero, so the scale is left alone then; a width of 38 gives 0.5.
    if (spark->width() > 0) spark->xScale = kSparkSize / spark->width();
    if (spark->height() > 0) spark->yScale = kSparkSize / spark->height();
    w.spark = spark;
    // Runs a moment later, when either object may already be gone, so both are tested.
    plainAfter(owner, 1, [bomb, spark](level&) {
        if (!bomb || !spark) return;
        physics::FixtureDef f;
        f.density = f.friction = f.bounce = 0;
        f.radius = 2;
        f.filter = assets::filters::noCollision;
        // The spark needs a body before it can be welded; the noCollision filter and the sensor
        // setting keep it from pushing anything.
        physics::addBody(*spark, physics::BodyType::Dynamic, {f});
        setSensor(*spark, true);
        // The weld makes the spark follow the bomb as it moves and turns.
        physics::newJoint(physics::JointType::Weld, *spark, *bomb, bomb->x, bomb->y - 14);
        spark->setSequence("run");
        spark->play();
        // The animation runs unseen until the spark is made visible.
        spark->isVisible = false;
    });
}

void wireWisp(level& owner, const ObjRef<>& wisp) {
    WiredFields& w = wisp->data<WiredFields>();
    // The origin is taken once. On a later pass the wisp may be in mid-drift, and taking it again
    // would shift the centre of its drift.
    if (!w._orgX) {
        w._orgX = wisp->x;
        w._orgY = wisp->y;
        w._orgScale = wisp->xScale;
    }
    // Stops a drift still under way, so that two moves don't pull at the same wisp.
    w.tween.cancel();
    driftWisp(owner, wisp, true);
}

void countWisp(level& owner, const engine::DisplayObject& wisp) {
    static constexpr const char* kColours[] = {"blue", "green", "yellow"};
    const std::string c = color(wisp);
    for (std::size_t i = 0; i < 3; ++i)
        if (c == kColours[i]) {
            TallyRow& row = owner.state().wispTally[i];
            ++row.count;
            // Each further wisp of a colour is worth more: three blue ones of value 10 add 10, 20
            // and 30, 60 in all. A wisp without a value adds nothing but still raises the count,
            // and other colours are ignored.
            row.value += myValue(wisp).value_or(0) * row.count;
        }
}

void wireFlyer(level& owner, const ObjRef<>& flyer, bool replay) {
    auto listener = eventsListener(&LevelEvents::COL_FLYER_STATIC);
    // Clears earlier collision listeners first, so a replay doesn't handle each hit twice.
    flyer->removeEventListeners("collision");
    flyer->addEventListener("collision", listener);
    require<LG>()->addEventListObject(flyer, "collision", {listener});
    if (physics::Body body = physics::bodyOf(*flyer); body.isValid()) body.setBodyActive(true);
    RunMarks& m = flyer->data<RunMarks>();
    m.noGhost = false;
    m.HASDIED = false;
    WiredFields& w = flyer->data<WiredFields>();
    // A replay has its flyer on the reset list already, and a wing that is listened to must not
    // get a second listener.
    if (replay || w.wingListened) return;
    if (ObjRef<> wing = w.wing_left) {
        wing->name = "wing_left";
        wing->data<WiredFields>().myBody = flyer;
        auto flap = engine::makeListener([flyer, wing](engine::Event& e) { return onWingEvent(flyer, wing, e); });
        wing->addEventListener("sprite", flap);
        require<LG>()->addEventListObject(wing, "sprite", {flap});
        w.wingListened = true;
    }
    // A flyer without a left wing still joins the reset list.
    owner.addResetObject(flyer);
}

void wireFingerHint(level& owner, const ObjRef<>& finger) {
    if (LevelRootFields* root = rootFields()) root->finger = finger;
    // Visible but fully transparent until the first outward move fades it in.
    finger->alpha = 0;
    finger->isVisible = true;
    WiredFields& w = finger->data<WiredFields>();
    w.OrgX = finger->x;
    w.OrgY = finger->y;
    pausableAfter(owner, kFingerWaitMs, [finger](level& l) { moveFinger(l, finger, true); }, 1, "startTrans");
    finger->toFront();
}

} // namespace game::level
