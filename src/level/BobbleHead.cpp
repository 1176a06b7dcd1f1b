// A bobble body's head: joined on a motor pivot that swings it within 30
// degrees either way, and taking the body's place as the enemy to hit.
#include "engine/physics/Body.h"
#include "engine/physics/Joint.h"
#include "level/LevelMarks.h"
#include "level/ObjectFields.h"
#include "level/Wiring.h"
#include "level/level.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using engine::ObjRef;

// Y grows downwards, so both rises are subtracted: a body at y 300 puts the head at 280 and the
// pivot at 288, between the two.
constexpr double kHeadRise = 20, kPivotRise = 12, kLimit = 30, kMotorSpeed = 125, kMotorTorque = 500;
constexpr double kHeadSize = 36, kMoodMs = 1000;

void headFields(engine::DisplayObject& head, engine::DisplayObject& body) {
    WiredFields& h = head.data<WiredFields>();
    h.myBody = body.ref();
    h.Cmode = "enemy";
    h.AI = "null";
    head.data<RunMarks>().isAttached = true;
    head.data<RunMarks>().noGhost = false;
    auto* hf = head.findData<leveldata::LevelObject>();
    const auto* bf = body.findData<leveldata::LevelObject>();
    if (!hf) hf = &head.data<leveldata::LevelObject>();
    // Without level fields on the body the head keeps its own health, value and material numbers.
    if (bf) {
        hf->myMode = bf->myMode;
        hf->myHealth = bf->myHealth;
        hf->myValue = bf->myValue;
        hf->density = bf->density;
        hf->bounce = bf->bounce;
        hf->friction = bf->friction;
    }
    // Written after the copy above, so the head's mode is "onDead" whatever the body's was.
    hf->myMode = leveldata::LevelValue::text("onDead");
    hf->image = leveldata::LevelValue::text("bobble_head_1.png");
    hf->objType = leveldata::LevelValue::text("spawn");
    hf->myW = leveldata::LevelValue::number(kHeadSize);
    hf->myH = leveldata::LevelValue::number(kHeadSize);
}

// Runs from a delayed call, so either object may have gone since. From here on the body takes no
// hits: its listener and Cmode are cleared and it becomes a sensor, while headFields makes the
// head the "enemy".
void joinHead(const ObjRef<>& body, const ObjRef<>& head) {
    if (!body || !head) return;
    body->slots.erase("collision");
    body->removeEventListeners("collision");
    body->data<WiredFields>().Cmode = "";
    if (physics::Body b = physics::bodyOf(*body); b.isValid()) b.setSensor(true);
    // The head is placed before the joint is made, because a pivot joint takes its anchor and its
    // zero angle from where the bodies stand at that moment.
    head->x = body->x;
    head->y = body->y - kHeadRise;
    physics::Joint axis = physics::newJoint(physics::JointType::Pivot, *head, *body, body->x, body->y - kPivotRise);
    axis.setRotationLimits(-kLimit, kLimit);
    axis.setLimitEnabled(true);
    axis.setMotorEnabled(true);
    axis.setMotorSpeed(kMotorSpeed);
    axis.setMaxMotorTorque(kMotorTorque);
    head->data<WiredFields>().axis = axis;
    headFields(*head, *body);
    if (physics::Body h = physics::bodyOf(*head); h.isValid()) h.resetMassData();
}

} // namespace

void attachBobbleHead(level& owner, const ObjRef<>& body) {
    if (!body) return;
    // The spawn builder leaves the head on the body's level fields; the
    // wiring's own copy is filled here so the handlers find it there too.
    WiredFields& bodyWired = body->data<WiredFields>();
    if (!bodyWired.myHead)
        if (const auto* f = body->findData<leveldata::LevelObject>()) bodyWired.myHead = f->play.myHead;
    ObjRef<> head = bodyWired.myHead;
    if (!head) return;
    RunMarks& marks = body->data<RunMarks>();
    // A valid axis means the head was joined before. The old joint goes and the flag is cleared,
    // so the code below joins it afresh.
    if (WiredFields& h = head->data<WiredFields>(); h.axis.isValid()) {
        h.axis.removeSelf();
        marks.headAttaching = false;
    }
    // A repeated call before the delayed join has made its joint ends here, so two joins are never
    // pending together.
    if (marks.headAttaching) return;
    marks.headAttaching = true;
    // The body gives up its spirit release here, and headFields clears the same mark on the head,
    // so the head's death releases the spirit.
    marks.noGhost = true;
    marks.iSTracked = true;
    if (auto* f = body->findData<leveldata::LevelObject>()) f->myMode = leveldata::LevelValue::text("onDead");
    plainAfter(owner, 1, [body, head](level&) { joinHead(body, head); });
    // This step needs only the head, so it still runs if the body has gone in the meantime.
    plainAfter(owner, 1, [head](level& l) {
        if (!head) return;
        head->toFront();
        head->data<WiredFields>().timer2 = pausableAfter(l, kMoodMs, [head](level&) {
            if (auto pe = screenServices().pluseEvents.get(); pe && head) pe->bobbleHead(head);
        }, 1, "myHeadTimer");
    });
}

} // namespace game::level
