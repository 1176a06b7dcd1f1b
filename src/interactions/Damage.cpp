/*
 * Turns impacts, blasts and outright kills into lost health and carries a death through to its
 * end. TrkVelocity and setHealth both lead to hit, which lowers the record's myHealth and calls
 * dies once nothing is left. A frame later afterDeath either releases an "onDead" creature's ghost
 * and counts its death, or lets valuedDeath award points and take the body out of play. Marks on
 * the object keep the award, the cry and the count from repeating, and delayed steps go through
 * Later so that a replay drops them.
 */
#include "interactions/Damage.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/timer/Timer.h"
#include "interactions/EventObject.h"
#include "interactions/FriendlyMark.h"
#include "interactions/HandlerSupport.h"
#include "interactions/ScoreBoard.h"
#include "interactions/Takedowns.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/ScreenServices.h"

namespace game::interactions {

namespace physics = engine::physics;

namespace {

// With no level display this reads as not won.
bool levelWon() {
    const auto* f = fieldsOf<LevelDisplayFields>(globals().level_display);
    return f && f->levelWon;
}

bool isFriendly(const DisplayObject& o) { return Cmode(o) == "friendy"; }
bool isJumpBall(const DisplayObject& o) { return AI(o) == "jumpBall"; }

// A damage speed: the whole part of the length plus 0.5.
double damageSpeed(engine::Point v) { return std::floor(speedOf(v)) + 0.5; }

// A sprite already in its fear sequence is left alone, so repeated hits don't restart the
// animation.
void showFear(DisplayObject& obj) {
    auto* sprite = dynamic_cast<engine::Sprite*>(&obj);
    if (!sprite || sprite->sequence() == "fear") return;
    sprite->setSequence("fear");
    sprite->play();
}

} // namespace

void nextFrame(const Later& later, std::function<void(EventSeams&)> fn) {
    // The seams are looked up when the timer fires, not when it is set, and s keeps them alive
    // while fn runs.
    engine::timer::performWithDelay(1, [later, fn = std::move(fn)](engine::TimerEvent&) {
        if (auto s = later.get()) fn(*s);
    });
}

void Damage::TrkVelocity(const ContactBody& a, const ContactBody& b) {
    if (!a.obj || !b.obj) return;
    // Both sides take the faster body's speed. A length of 20 becomes 20.5 and passes the test
    // below, while 19.9 becomes 19.5 and does nothing.
    const double strength = std::max(damageSpeed(a.velocity), damageSpeed(b.velocity));
    if (strength <= 20) return;
    if (myHealth(*a.obj)) hit(a.obj, b, strength);
    if (myHealth(*b.obj)) hit(b.obj, a, strength);
}

// Outside a contact (a blast, the spirit bomb) the hitter's live velocity is right.
void Damage::setHealth(const Obj& obj, const Obj& other, DamageAmount damage) {
    const engine::Point v = other ? physics::bodyOf(*other).getLinearVelocity() : engine::Point{};
    hit(obj, ContactBody{other, v}, damage);
}

void Damage::hit(const Obj& obj, const ContactBody& other, DamageAmount damage) {
    if (!obj) return;
    // Whatever the damage, the gears let go of anything that is hit.
    releaseGears(*obj);
    // This also comes before the damage tests, so a hit that takes no health still raises it.
    board_.raiseInterAct(3000);
    const bool kill = std::holds_alternative<Kill>(damage);
    // A jumper that isn't a ball yet loses no health to an ordinary hit: it is knocked loose
    // instead. A kill, or a hit on the ball, goes on to the health rules.
    if (obj->name == "purp_jumper" && !isJumpBall(*obj) && !kill) {
        physics::bodyOf(*obj).setSensor(true);
        freeJumper(obj, other);
        return;
    }
    const auto health = myHealth(*obj);
    // Immunity and a missing health stop a kill too. Health of 0 or less means already dead, which
    // keeps a second hit from starting another death. The double may be read only when the variant
    // isn't Kill.
    if ((!kill && std::get<double>(damage) <= 0) || isImmune(*obj) || !health || *health <= 0) return;
    showFear(*obj);
    // A kill keeps this -1 and so always reaches dies. Otherwise 30 health less 20.5 leaves 9.5
    // and a cry, and the same hit again gives -11 and death. A remainder between 0 and 1 survives
    // without a cry.
    double left = -1;
    if (!kill) {
        left = *health - std::get<double>(damage);
        if (left >= 1 && !isJumpBall(*obj) && obj->name != "grey_bomb") hitCry(obj);
    }
    setMyHealth(*obj, left);
    // 0 or less is dead: health that lands on exactly 0 would leave a creature nothing can damage.
    if (left <= 0) dies(obj);
}

void Damage::hitCry(const Obj& obj) {
    auto& m = marks(*obj);
    if (m.playHitSound) return;
    const long n = engine::Engine::current().random().random(3);
    callIf(seams_->playSound, PlaySoundOptions{.soundName = "creature_hit_" + std::to_string(n), .object = obj,
                                               .volume = 1});
    // One cry per object in 250 ms, so a burst of contacts doesn't stack sounds.
    m.playHitSound = true;
    engine::ObjRef<> ref = obj;
    engine::timer::performWithDelay(250, [ref](engine::TimerEvent&) {
        if (ref) marks(*ref).playHitSound = false;
    });
}

void Damage::dies(const Obj& obj) {
    // A negative remainder is stored as 0, which hit's own test reads as dead.
    setMyHealth(*obj, 0);
    dropHangingLinks(*obj);
    nextFrame(Later(seams_), [this, obj](EventSeams&) {
        if (obj) afterDeath(obj);
    });
}

void Damage::afterDeath(const Obj& obj) {
    if (obj->name != "grey_bomb") {
        smokePuff(obj);
        const long n = engine::Engine::current().random().random(10);
        callIf(seams_->playSound, PlaySoundOptions{.soundName = "creature_killed_" + std::to_string(n), .object = obj,
                                                   .volume = 1, .channelStart = 10, .channelEnd = 15});
    }
    auto& m = marks(*obj);
    // An "onDead" creature ends here: its points are not given by this path, only its ghost and
    // its death count. SMG lets it through once.
    if (myMode(*obj) == "onDead") {
        if (m.SMG) return;
        m.SMG = true;
        auto body = physics::bodyOf(*obj);
        body.setSensor(true);
        obj->alpha = 0;
        onDeathTrack(obj);
        body.setAwake(false);
        body.setBodyActive(false);
        stopCarrier(obj, *seams_);
        callIf(seams_->handlers.spawnGhost, obj);
        return;
    }
    // This asks whether a value is present, not how large it is: a value of 0 still gets the
    // object hidden and stopped, but earns no points.
    if (myValue(*obj) || valueIsF(*obj) || isFriendly(*obj)) valuedDeath(obj);
}

void Damage::valuedDeath(const Obj& obj) {
    auto& m = marks(*obj);
    const auto value = myValue(*obj);
    if (value && *value > 0 && !m.gavePoints) {
        m.gavePoints = true;
        board_.updateScoreBoard(*value);
        board_.pointsText(obj->x, obj->y, *value, {0, 255, 0});
    }
    // A friendly creature loses the level whatever its value.
    if (isFriendly(*obj)) friendlyLoss(obj, true);
    const Later later(seams_);
    // The event mode and the tracked mark are read a frame later, so they reflect what the object
    // holds by then.
    nextFrame(later, [this, obj](EventSeams&) {
        if (!obj) return;
        const std::string mode = myEvent(*obj);
        if (mode == "TrackVel" || (mode == "TrackVel_TKS" && marks(*obj).iSTracked)) untrackLater(obj, 3000, true);
    });
    // A friendly creature stays in view, frightened; anything else vanishes, and the dispatcher
    // ignores contacts of a body with alpha 0.
    if (isFriendly(*obj)) showFear(*obj);
    else obj->alpha = 0;
    auto body = physics::bodyOf(*obj);
    // The body stops and turns into a sensor at once, so it blocks nothing during the frame before
    // it is made inactive.
    if (body.isValid() && body.bodyType() == physics::BodyType::Dynamic) {
        body.setBodyType(physics::BodyType::Kinematic);
        body.setSensor(true);
        body.setLinearVelocity(0, 0);
        nextFrame(later, [obj](EventSeams&) {
            if (obj) physics::bodyOf(*obj).setBodyActive(false);
        });
    }
}

void Damage::friendlyLoss(const Obj& obj, bool withMark) {
    auto& level = seams_->level;
    // The loss is reported once per play and never after a win. friendLost_ holds even when the
    // level supplies no friendHit.
    if (levelWon() || friendLost_ || (level.friendHit && level.friendHit())) return;
    friendLost_ = true;
    if (withMark) showFriendlyMark(*seams_, obj);
    callIf(level.setFriendHit);
    callIf(level.GAMEOVER);
}

void Damage::untrackLater(const Obj& obj, double ms, bool alsoMoving) {
    untrackAfter(seams_, obj, ms, "deathTimer", alsoMoving);
}

void Damage::onDeathTrack(const Obj& obj) {
    if (!obj || myMode(*obj) != "onDead" || image(*obj) == "bobble_body.png") return;
    countDeath(obj);
}

void Damage::countDeath(const Obj& obj) {
    if (!obj) return;
    auto& m = marks(*obj);
    if (m.deathCountReg) return;
    // Set when the timer starts, not when it fires, so a second report within the 2000 ms can't
    // count the death twice.
    m.deathCountReg = true;
    const Later later(seams_);
    m.deathCountTimer = tnt()->newTimer(2000, [obj, later](TimerEvent&) {
        auto s = later.get();
        if (!s) return;
        auto& level = s->level;
        // Never below 0: a level with more spirit creatures than required deaths stays winnable.
        if (level.getSpawnDeath && level.setSpawnDeath) level.setSpawnDeath(std::max(0.0, level.getSpawnDeath() - 1));
        // The count is already lowered by now, so a death counts even if its object was destroyed
        // meanwhile; only the untracking needs the object.
        if (!obj) return;
        setTracked(*obj, false);
        callIf(level.removeTrackedObjects, obj);
        marks(*obj).deathCountTimer.reset();
    }, 1, "deathCount");
}

void Damage::killObject(const Obj& other) {
    if (!other) return;
    nextFrame(Later(seams_), [this, other](EventSeams&) {
        if (other) killZoneHit(other);
    });
}

} // namespace game::interactions
