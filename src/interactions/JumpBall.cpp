// The purple jumper's ball, knocked loose by its first hit, and the smoke
// puff of a death.
#include <cmath>

#include "assets/CollisionFilter.h"
#include "engine/display/Display.h"
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/timer/Timer.h"
#include "interactions/Damage.h"
#include "interactions/EventObject.h"
#include "leveldata/LevelCamera.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/LG.h"
#include "shell/animation.h"

namespace game::interactions {

namespace physics = engine::physics;
using leveldata::LevelObject;
using leveldata::LevelValue;

namespace {

constexpr double kRestWatchMs = 240, kRestKillMs = 250, kSensorPhaseMs = 240;

// A finite number of the record, else 0.
double finiteOr0(const LevelValue& v) {
    // A NaN or an infinity in the record would otherwise spread through the sums into the force on
    // the body.
    const double n = v.numberOr(0);
    return std::isfinite(n) ? n : 0;
}

// The ball's push: up and sideways, by the layer's and the camera's scale.
engine::Point jumpPush(const DisplayObject& jumper, double hitterVx) {
    const auto ground = globals().ground_dis;
    const auto* cam = leveldata::CAM();
    const double layerY = ground && ground->parent() ? ground->parent()->yScale : 1;
    const double camY = cam && cam->yScale != 0 ? cam->yScale : 1;
    // With both scales at 1 and a hitter at 100, the push is 500 sideways and -2000 up (negative y
    // is up). With the layer at 0.5 and the camera at 1, s is 0.5, so up becomes -1000 / 1.08,
    // about -926, and side 250 / 1.24, about 202.
    const double s = layerY / camY;
    double up = -2000 * s, side = hitterVx * s * 5;
    if (layerY != 1) {
        up = -2000 * s / 1.08;
        side /= 1.24;
    }
    const auto* f = jumper.findData<LevelObject>();
    if (f) {
        up -= finiteOr0(f->cam_right);
        // The record's share is added after scaling and follows the hitter's direction; a hitter
        // with no sideways speed counts as moving left.
        side += (hitterVx <= 0 ? -2 : 2) * finiteOr0(f->cam_left);
    }
    return {side, up};
}

// Gives an empty Obj when the layer, the sheet or the frame is missing; frame 0 stands for "not
// found". The ball has no body yet, as freeJumper adds that a frame later.
Obj makeBall(const DisplayObject& jumper) {
    auto ground = globals().ground_dis;
    auto sheet = require<LG>()->getImageSheet("is_lm_creatures");
    const int frame = sheet && sheet->obj ? sheet->frame("jumper_ball") : 0;
    if (!ground || !frame) return {};
    auto img = engine::display::newImageRect(sheet->obj, frame, 32, 32, ground);
    img->x = jumper.x;
    img->y = jumper.y;
    img->name = "purp_jumper";
    auto& f = img->data<LevelObject>();
    f.AI = LevelValue::text("jumpBall");
    f.myW = f.myH = LevelValue::number(48);
    f.myHealth = LevelValue::number(2200);
    // The ball takes over the jumper's value, mode and image, while its health is its own fixed
    // 2200.
    if (const auto* jf = jumper.findData<LevelObject>()) {
        f.myValue = jf->myValue;
        f.myMode = jf->myMode;
        f.image = jf->image;
    }
    f.myEvent = LevelValue::text("TrackVel");
    auto& m = marks(*img);
    // The key of the "jumperBounce" row in getRandomSound's table.
    m.isSound = "jumperBounce";
    m.iSTracked = true;
    return Obj(img);
}

} // namespace

void Damage::freeJumper(const Obj& jumper, const ContactBody& hitter) {
    if (!jumper) return;
    jumper->data<LevelObject>().AI = LevelValue::text("false");
    auto& m = marks(*jumper);
    if (m.jumperFreed) return;
    // Marked before the ball is made, so a jumper gets one attempt, even if makeBall comes back
    // empty. A second hit ends at the test above.
    m.jumperFreed = true;
    Obj ball = makeBall(*jumper);
    if (!ball) return;
    watchBall(ball);
    // The hitter's speed is taken now, since the push is worked out a frame later, when the
    // contact's data may no longer apply.
    const double vx = std::isfinite(hitter.velocity.x) ? hitter.velocity.x : 0;
    nextFrame(Later(seams_), [this, jumper, ball, vx](EventSeams& s) {
        if (!ball || !jumper) return;
        const auto* jf = jumper->findData<LevelObject>();
        physics::FixtureDef fd;
        fd.density = jf && jf->play.mydensity && std::isfinite(*jf->play.mydensity) ? *jf->play.mydensity : 1;
        fd.friction = jf && jf->play.myfriction && std::isfinite(*jf->play.myfriction) ? *jf->play.myfriction : 1;
        fd.bounce = 0.8;
        // A jumper 66 wide gives a radius of 20. One narrower than 3.3 gets the floor of 1, so the
        // shape never shrinks to nothing.
        fd.radius = std::max(jumper->contentWidth() / 3.3, 1.0);
        fd.filter = assets::filters::worldSolid;
        // The ball starts inside the jumper's outline. As a sensor it passes through what it
        // overlaps, and the timer below makes it solid, and a bullet, after 240 ms.
        fd.isSensor = true;
        auto body = physics::addBody(*ball, physics::BodyType::Dynamic, {fd});
        physics::bodyOf(*jumper).setBodyActive(false);
        engine::ObjRef<> b = ball;
        engine::timer::performWithDelay(kSensorPhaseMs, [b](engine::TimerEvent&) {
            if (!b) return;
            auto live = physics::bodyOf(*b);
            live.setSensor(false);
            live.setBullet(true);
        });
        callIf(s.level.addDynamicSpawn, ball);
        callIf(s.level.addResetObject, ball);
        callIf(s.level.addTrackedObjects, ball);
        const engine::Point push = jumpPush(*jumper, vx);
        // The force acts at the ball's own position, so the turning is left to the angular impulse
        // on the next line.
        body.applyForce(push.x, push.y, ball->x, ball->y);
        body.applyAngularImpulse(25);
        jumper->isVisible = false;
        callIf(s.playSound, PlaySoundOptions{.soundName = "jumper_bounce", .object = ball, .volume = 1});
    });
}

// Every 240 ms of pausable time: a ball at rest is killed 250 ms later; a
// hidden ball ends the watch.
void Damage::watchBall(const Obj& ball) {
    const Later later(seams_);
    // The count of 0 keeps the timer repeating, so each way out has to cancel it through stop().
    tnt()->newTimer(kRestWatchMs, [this, later, ball](TimerEvent& e) {
        const auto stop = [&e] {
            if (e.source) e.source->cancel();
        };
        if (!later.get() || !ball || !ball->isVisible) return stop();
        const engine::Point v = physics::bodyOf(*ball).getLinearVelocity();
        // Rest means a rounded vx of 0 and a rounded vy from -11 to 11. A ball at (0.4, 11.4)
        // rests; at (0.4, 11.6) it still moves and is looked at again on the next tick.
        if (std::round(v.x) != 0 || std::round(v.y) <= -12 || std::round(v.y) >= 12) return;
        stop();  // one kill: the ball does not come back to life
        engine::timer::performWithDelay(kRestKillMs, [this, later, ball](engine::TimerEvent&) {
            // Both are asked again, because the level or the ball can go during the 250 ms.
            if (later.get() && ball) setHealth(ball, {}, Kill{});
        });
    }, 0, "jumpBall");
}

// A smoke puff at the object, gone once its sequence has played.
void Damage::smokePuff(const Obj& obj) {
    // Without a layer, a sheet, its frames or the "smoke" sequence there is simply no puff; the
    // caller is not told.
    auto ground = globals().ground_dis;
    auto sheet = require<LG>()->getImageSheet("is_lm_explode");
    if (!ground || !sheet || !sheet->frames) return;
    auto sequences = animation::getSequence("smoke", *sheet->frames);
    if (!sequences) return;
    auto puff = engine::display::newSprite(sheet->obj, std::move(*sequences), ground);
    puff->name = "smoke";
    puff->setWidth(48);
    puff->setHeight(48);
    puff->x = obj->x;
    puff->y = obj->y;
    marks(*puff).ForceRemove = true;
    callIf(seams_->level.addDynamicSpawn, Obj(puff));
    engine::ObjRef<> ref(puff);
    auto listener = engine::makeListener([ref](engine::Event& e) {
        // Other phases pass by. On "ended" the listeners come off before the sprite removes
        // itself, and ref guards against a sprite that something else has already removed.
        if (e.phase != "ended" || !ref) return false;
        ref->removeEventListeners("sprite");
        ref->removeSelf();
        return false;
    });
    puff->addEventListener("sprite", listener);
    require<LG>()->addEventListObject(ref, "sprite", {listener});
    // The sequence starts after the listener is attached, so its "ended" cannot be missed and the
    // puff left on screen.
    puff->setSequence("explode");
    puff->play();
}

} // namespace game::interactions
