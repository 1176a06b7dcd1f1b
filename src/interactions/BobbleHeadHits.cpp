/*
 * Turns a contact with a bobble into a head that comes off and hops. COL_BOBBLEHEAD sorts out
 * which object is the bobble and applies the one-head rule, then knockOff marks head and body at
 * once and leaves the physical separation to detach a frame later. A bomb's blast enters at
 * knockOff directly, so whatever both routes need belongs there or in detach.
 */
#include "interactions/BobbleHeadHits.h"

#include "interactions/Damage.h"
#include "interactions/HandlerSupport.h"
#include "interactions/ScoreBoard.h"
#include "leveldata/LevelCamera.h"
#include "shell/Globals.h"

namespace game::interactions {

void BobbleHeadHits::COL_BOBBLEHEAD(const Obj& a, const Obj& b, const std::string& direction) {
    if (!a || !b) return;
    const bool firstIs = AI(*a) == "bobble";
    if (!firstIs && AI(*b) != "bobble") return;
    // If both objects are bobbles, a is taken as the one hit and b as the hitter.
    const Obj& bobble = firstIs ? a : b;
    const Obj& hitter = firstIs ? b : a;
    // A hitter that has knocked a head off (or is a knocked-off head) leaves
    // this bobble as it is: marking it first would leave a dead-marked head
    // still swaying on its body.
    if (marks(*hitter).axisRemoved) return;
    const Obj head = headOf(*bobble);
    if (!head) return;
    board_.raiseInterAct(3000);
    marks(*hitter).axisRemoved = true;
    wired(*head).myEvent = "TrackVel";
    // The head hops the way the hitter was moving, so a contact on its "left" sends it "right".
    knockOff(head, direction == "left" ? "right" : "left", bodyPartOf(*hitter));
}

void BobbleHeadHits::knockOff(const Obj& head, const std::string& hopDir, const Obj& killer) {
    auto& m = marks(*head);
    m.hopDir = hopDir;
    m.axisRemoved = true;
    setDied(*head);
    setAttached(*head, false);
    if (const Obj body = bodyPartOf(*head)) {
        setNoGhost(*body);
        setMyHealth(*body, 1);
    }
    // A contact callback is no place to remove a joint, so that waits a frame; the head may be
    // gone by then and is tested again.
    nextFrame(Later(seams_), [this, head, killer](EventSeams&) {
        if (head) detach(head, killer);
    });
}

void BobbleHeadHits::detach(const Obj& head, const Obj& killer) {
    auto& w = wired(*head);
    // The pulse is cancelled before the pivot goes, and the handle is then emptied so nothing
    // keeps a removed joint.
    w.pulse.cancel();
    if (w.axis.isValid()) w.axis.removeSelf();
    w.axis = {};
    setTracked(*head, true);
    callIf(seams_->level.addTrackedObjects, head);
    marks(*head).myforce = hopStrength();
    head->data<level::RunMarks>().myforce = marks(*head).myforce;  // the level's copy, which replay clears
    const Later later(seams_);
    marks(*head).timer = tnt()->newTimer(kHopWaitMs, [head, later](TimerEvent&) {
        auto s = later.get();
        if (s && head) callIf(s->handlers.bobbleHeadJump, head);
    }, 1, "headtimer2");
    if (const Obj body = bodyPartOf(*head)) damage_.setHealth(body, killer, Kill{});
}

// Negative is upwards. At root scale 1 and camera scale 2 the result is -20; at root scale 1.2 and
// camera scale 1 it is -48 / 1.08, about -44.4. A missing parent or camera, or a camera scale of
// 0, counts as 1, which avoids dividing by zero.
double BobbleHeadHits::hopStrength() {
    const auto& ground = globals().ground_dis;
    const double rootScale = ground && ground->parent() ? ground->parent()->yScale : 1;
    const auto* cam = leveldata::CAM();
    const double camScale = cam && cam->yScale != 0 ? cam->yScale : 1;
    double s = -40 * rootScale / camScale;
    if (rootScale != 1) s /= 1.08;
    return s;
}

} // namespace game::interactions
