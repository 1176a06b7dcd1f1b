#include "interactions/Flyers.h"

#include "engine/physics/Body.h"
#include "interactions/Damage.h"
#include "interactions/HandlerSupport.h"
#include "interactions/Takedowns.h"

namespace game::interactions {

namespace physics = engine::physics;

bool Flyers::counts(const DisplayObject& flyer, const engine::Event& event) const {
    const auto& level = seams_->level;
    const auto* m = findMarks(flyer);
    if (hasDied(flyer) || (m && m->SMG)) return false;
    if (level.onCollisionDelay && level.onCollisionDelay()) return false;
    if (!level.getLevelStat || !level.getLevelStat()) return false;
    if (event.other && AI(*event.other) == "gem") return false;
    return event.phase == "began" && flyer.isVisible;
}

void Flyers::COL_FLYER_STATIC(const Obj& flyer, const engine::Event& event) {
    if (!flyer || !counts(*flyer, event)) return;
    setDied(*flyer);
    stopCarrier(flyer, *seams_);
    nextFrame(Later(seams_), [this, flyer](EventSeams&) {
        if (flyer) vanish(flyer);
    });
}

void Flyers::vanish(const Obj& flyer) {
    flyer->isVisible = false;
    physics::bodyOf(*flyer).setBodyActive(false);
    flyer->setReferencePoint(engine::ReferencePoint::Center);
    callIf(seams_->handlers.smokePuff, flyer);
    marks(*flyer).SMG = true;  // a later kill of it releases no second spirit
    // Every flyer's death counts, whatever its mode; the shared mark keeps a
    // second report of the same death (a kill, a kill zone) from counting again.
    damage_.countDeath(flyer);
    if (auto* f = level::foregroundFields()) burstAt(f->featherEmitter, *flyer);
    callIf(seams_->handlers.spawnGhost, flyer);
}

} // namespace game::interactions
