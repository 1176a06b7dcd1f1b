#include "interactions/CannonLoad.h"

#include "engine/physics/Body.h"
#include "interactions/HandlerSupport.h"
#include "interactions/ScoreBoard.h"
#include "level/MachineFields.h"
#include "level/MotorSettings.h"
#include "leveldata/LevelObject.h"
#include "shell/Globals.h"

namespace game::interactions {

namespace physics = engine::physics;

namespace {

// The record keeps its motor settings as text ("45", or "f" for none).
double motorSpeedOf(const DisplayObject& cannon) {
    const auto* r = cannon.findData<leveldata::LevelObject>();
    return r ? level::settingNumber(r->s_motorSpeed) : 0;
}

// The cannon's own fields, the ones its wiring and its shot use: a load
// recorded anywhere else would never be fired, swung or cleared by a replay.
level::CannonFields& cannonFields(DisplayObject& cannon) { return cannon.data<level::CannonFields>(); }

} // namespace

// Only a dynamic body that is drawn: kinematic ground and blocker bars (alpha
// 1 inside a hidden group) touch cannons too, and must not be swallowed.
bool CannonLoad::takes(const DisplayObject& cannon, const DisplayObject& load) {
    if (ignoresCannon(load)) return false;
    const auto* c = cannon.findData<level::CannonFields>();
    if (c && c->loaded) return false;
    return contentAlpha(load) > 0 && isDynamic(load);
}

void CannonLoad::COL_CANNON(const Obj& a, const Obj& b) {
    if (!a || !b) return;
    const bool firstIs = Cmode(*a) == "cannon";
    const Obj& cannon = firstIs ? a : b;
    const Obj& load = firstIs ? b : a;
    if (!takes(*cannon, *load)) return;
    cannonFields(*cannon).loaded = true;
    auto body = physics::bodyOf(*load);
    body.setLinearVelocity(0, 0);
    // Its own fuse or hop stands still while it sits in the cannon, through
    // every pause and resume, until the shot (the level's side) resumes the
    // timer handed over here.
    if (auto& own = marks(*load).timer; own && own->isValid()) {
        own->pause();
        own->setCannonLoaded(true);
        load->data<level::CannonLoad>().timer = *own;
    }
    board_.raiseInterAct(3000);
    body.setSensor(true);
    drawIn(cannon, load);
}

void CannonLoad::drawIn(const Obj& cannon, const Obj& load) {
    const auto* c = cannon->findData<level::CannonFields>();
    const engine::Point pivot = c && c->axis.isValid() ? c->mypivot : engine::Point{cannon->x, cannon->y};
    engine::TransitionParams p;
    p.x = pivot.x;
    p.y = pivot.y;
    p.xScale = load->xScale / 4;
    p.yScale = load->yScale / 4;
    p.time = kDrawInMs;
    const Later later(seams_);
    p.onComplete = [this, cannon, load, later](engine::DisplayObject&) {
        if (later.get() && cannon && load) loaded(cannon, load);
    };
    wired(*load).tween = tnt()->newTransition(load, p, "mainBody");
}

void CannonLoad::loaded(const Obj& cannon, const Obj& load) {
    cannon->toFront();
    wired(*load).tween = {};
    const double touch = globals().sVol.gametouch;
    callIf(seams_->playSound, PlaySoundOptions{.soundName = "cannonLoaded", .object = cannon, .volume = touch,
                                               .pitch = 2});
    level::CannonFields& c = cannonFields(*cannon);
    if (const Obj spark = c.spark) {
        spark->isVisible = true;
        spark->toFront();
        const Later later(seams_);
        tnt()->newTimer(kFuseDelayMs, [spark, later, touch](TimerEvent&) {
            auto s = later.get();
            if (s && spark)
                callIf(s->playSound, PlaySoundOptions{.soundName = "bomb_fuse", .object = spark, .volume = touch,
                                                      .pitch = 0.4, .loop = -1});
        }, 1, "startFuse");
    }
    if (c.axis.isValid()) c.axis.setMotorSpeed(motorSpeedOf(*cannon));
    callIf(seams_->level.setCannonLoaded, true);
    c.loadedObj = load;
    auto body = physics::bodyOf(*load);
    body.setBodyType(physics::BodyType::Static);
    body.setSensor(true);
    callIf(seams_->level.addTrackedObjects, cannon);
    callIf(seams_->level.addTrackedObjects, load);
}

} // namespace game::interactions
