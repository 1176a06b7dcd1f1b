#include "interactions/Glass.h"

#include "engine/physics/Body.h"
#include "engine/timer/Timer.h"
#include "interactions/Damage.h"
#include "interactions/HandlerSupport.h"
#include "interactions/ScoreBoard.h"
#include "shell/Globals.h"

namespace game::interactions {

namespace physics = engine::physics;

// Not while the level starts, is won or lost, loads or stands in a time
// freeze; nor while it is paused, since the pause slide-out, a tutorial and
// the spirit-bomb pop-up all leave the level running under them.
bool Glass::playing() const {
    const auto& level = seams_->level;
    if (!level.getLevelStat || !level.getLevelStat()) return false;
    if (globals().loading) return false;
    if (const auto* f = level::rootFields(); f && f->isTimeFreeze) return false;
    return !levelPaused(*seams_);
}

bool Glass::onTouchKillSelf(const Obj& glass) {
    if (!glass || !playing()) return false;
    if (hasDied(*glass) || glass->alpha != 1) return false;
    shatter(glass);
    return false;
}

void Glass::shatter(const Obj& glass) {
    board_.raiseInterAct(3000);
    setDied(*glass);
    if (isTracked(*glass)) untrackAfter(seams_, glass, 3000, "_delay");
    callIf(seams_->playSound, PlaySoundOptions{.soundName = "glass_break_" + std::to_string(randomUpTo(3)),
                                               .object = glass, .volume = globals().sVol.gametouch});
    glass->alpha = 0;
    auto body = physics::bodyOf(*glass);
    body.setSensor(true);
    body.setBodyActive(false);
    nextFrame(Later(seams_), [glass](EventSeams&) {
        if (!glass) return;
        if (auto* f = level::foregroundFields()) burstAt(f->glassEmitter, *glass);
        auto b = physics::bodyOf(*glass);
        b.setBodyType(physics::BodyType::Static);
        b.setSensor(true);
        b.setLinearVelocity(0, 0);
        b.setBodyActive(false);
        engine::timer::performWithDelay(10, [glass](engine::TimerEvent&) {
            if (glass) glass->alpha = 0;
        });
    });
}

} // namespace game::interactions
