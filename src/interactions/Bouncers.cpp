#include "interactions/Bouncers.h"

#include "engine/display/Image.h"
#include "engine/timer/Timer.h"
#include "interactions/HandlerSupport.h"

namespace game::interactions {

void Bouncers::COL_BOUNCER(const Obj& a, const Obj& b) {
    if (!a || !b) return;
    const bool firstIs = isBouncerObj(*a);
    const Obj& bouncer = firstIs ? a : b;
    const Obj& other = firstIs ? b : a;
    if (!marks(*bouncer).isplaying) spring(bouncer);
    watch(other);
    // Every contact starts its own unlock, as the spring's lock is meant to be short.
    engine::timer::performWithDelay(kLockMs, [bouncer](engine::TimerEvent&) {
        if (bouncer) marks(*bouncer).isplaying = false;
    });
}

void Bouncers::spring(const Obj& bouncer) {
    marks(*bouncer).isplaying = true;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(bouncer.get())) {
        sprite->setSequence("bounce");
        sprite->play();
    }
    callIf(seams_->playSound, PlaySoundOptions{.soundName = "bouncer_" + std::to_string(randomUpTo(2)),
                                               .object = bouncer, .volume = 0.4, .pitch = 1.2});
}

// Only a body that moves joins the lists: a static or kinematic one never
// comes to rest in the state check and would hold the stuck loss off for good.
void Bouncers::watch(const Obj& thrown) {
    if (!thrown || !isDynamic(*thrown)) return;
    callIf(seams_->level.addTrackedObjects, thrown);
    callIf(seams_->level.addMovingObjects, thrown, thrown->name);
    setMoving(*thrown);
    auto& slot = marks(*thrown).deathTimer;
    if (slot) slot->cancel();
    slot.reset();
    untrackAfter(seams_, thrown, kWatchMs, "deathTimer");
}

} // namespace game::interactions
