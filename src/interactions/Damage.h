#pragma once
// The damage model: health lowered by impacts, blasts and kills, the hit and
// death cries, the award of a dead object's points, the death count, the loss
// of the level by a friendly creature, and the kill zones.
#include <string>
#include <variant>

#include "engine/runtime/Event.h"
#include "interactions/EventSeams.h"
#include "interactions/ImpactSounds.h"

namespace game::interactions {

class ScoreBoard;

// A number, or the outright "kill".
struct Kill {};
using DamageAmount = std::variant<double, Kill>;

class Damage {
public:
    Damage(SeamsPtr seams, ScoreBoard& board) : seams_(std::move(seams)), board_(board) {}

    // An impact between two bodies with their speeds before the solve.
    void TrkVelocity(const ContactBody& a, const ContactBody& b);
    void setHealth(const Obj& obj, const Obj& other, DamageAmount damage);
    // Counts the death of an "onDead" object against s_spawndeath, once
    // (deathCountReg), whichever path reports it.
    void onDeathTrack(const Obj& obj);
    // Knocks a purple jumper loose as a bouncing ball, once; hitter's speed
    // (from the contact, before the solve) sets the sideways push.
    void freeJumper(const Obj& jumper, const ContactBody& hitter);
    // The same count for any object, whatever its myMode (a flyer's death).
    void countDeath(const Obj& obj);
    // The collision listener of a kill zone; other is the body that touched it.
    void killObject(const Obj& other);
    // A pausable deathTimer of ms that takes the object off the tracked list
    // (and the moving one) and clears the slot while it still holds it.
    void untrackLater(const Obj& obj, double ms, bool alsoMoving);
    // Replay: the play is not lost any more.
    void resetForReplay() { friendLost_ = false; }
    // The puff of smoke where an object died (none for a grey bomb).
    void smokePuff(const Obj& obj);

private:
    void hit(const Obj& obj, const ContactBody& other, DamageAmount damage);
    void watchBall(const Obj& ball);
    void dies(const Obj& obj);
    void afterDeath(const Obj& obj);
    void valuedDeath(const Obj& obj);
    void friendlyLoss(const Obj& obj, bool withMark);
    void hitCry(const Obj& obj);
    void killZoneHit(const Obj& obj);

    SeamsPtr seams_;
    ScoreBoard& board_;
    bool friendLost_ = false;  // this play was lost by a friendly death, as CAM's friendHit says
};

// Runs fn one frame later (a plain 1 ms timer) while later still holds.
void nextFrame(const Later& later, std::function<void(EventSeams&)> fn);

} // namespace game::interactions
