/*
 * Each method reaches the level through owner_ and the display layers through globals, and gives
 * up quietly when what it needs is not there. The clock is a chain of single timers: tickSeconds
 * counts, arms the next through startClock and shows the result. The particle tick is one timer
 * whose callback goes back through the level to tickParticles. Both sweeps prefer an object's own
 * "delete" slot.
 */
#include "level/LevelTicks.h"

#include "engine/display/Group.h"
#include "engine/timer/Transition.h"
#include "level/LevelDebug.h"
#include "level/LevelMarks.h"
#include "level/level.h"
#include "leveldata/LevelCamera.h"
#include "shell/Game.h"

namespace game::level {
namespace {

constexpr double kParticleTickMs = 25, kClockMs = 1000, kSpawnClearMs = 500;

// The camera's local coordinates of a content point: through its group while
// it stands, else through its recorded placement.
engine::Point cameraLocal(const leveldata::LevelCamera& cam, engine::Point content) {
    if (cam.group) return cam.group->contentToLocal(content);
    // A recorded scale of 0 counts as 1, which avoids a division by zero.
    const double sx = cam.xScale != 0 ? cam.xScale : 1, sy = cam.yScale != 0 ? cam.yScale : 1;
    return {(content.x - cam.x) / sx, (content.y - cam.y) / sy};
}

} // namespace

void LevelTicks::zoomToCam(int n) {
    owner_.state().currentCam = n;
    auto root = globals().level_display;
    const leveldata::LevelCamera* cam = leveldata::CAM();
    if (!root || !cam || cam->xScale == 0) return;
    // The root is scaled by the inverse of the camera: for a camera at (240, 160) with scale 2, no
    // group and the root's origin at content (0, 0), the root goes to (-120, -80) at scale 0.5.
    const double s = 1 / cam->xScale;
    const engine::Point p = cameraLocal(*cam, root->localToContent({0, 0}));
    engine::TransitionParams params;
    params.x = p.x;
    params.y = p.y;
    params.xScale = s;
    params.yScale = s;
    params.time = 1;
    params.easing = engine::Easing::InOutQuad;
    engine::transition::to(root, params);
}

void LevelTicks::tickParticles() {
    if (owner_.state().levelPaused || !globals().ground_dis) return;
    auto& kit = particles();
    if (GroundFields* ground = groundFields(); ground->Emitter && ground->shimmerCatcher)
        ground->Emitter->rotation = ground->shimmerCatcher->rotation;
    // The emitter is moved before kit.update(), so the step below already sees the bomb's present
    // place.
    if (LevelHudFields* hud = hudFields(); hud && hud->b_emit && hud->thebomb && kit.isActive("B_IN")) {
        hud->b_emit->x = hud->thebomb->x;
        hud->b_emit->y = hud->thebomb->y;
    }
    kit.update();
}

void LevelTicks::startParticleTick() {
    TimerHandle tick = pausableAfter(owner_, kParticleTickMs, [](level& l) { l.ticks().tickParticles(); }, 0,
                                     "updateParticles");
    if (LevelRootFields* root = rootFields()) root->particlesTimer = tick;
}

void LevelTicks::startClock() {
    TimerHandle next = pausableAfter(owner_, kClockMs, [](level& l) { l.ticks().tickSeconds(); }, 1, "gameTimer");
    // Each tick arms a new timer, so the stored handle must be replaced each time to refer to the
    // pending one.
    if (LevelClockFields* clock = clockFields()) clock->timer = next;
}

void LevelTicks::tickSeconds() {
    ++owner_.state().secondsElapsed;
    startClock();
    showSeconds(owner_.state().secondsElapsed);
}

void LevelTicks::showSeconds(int n) {
    if (n <= 0) return;
    debugText(&PerformanceOutput::TIMER, "Timer: " + std::to_string(n));
    if (LevelClockFields* clock = clockFields()) clock->gTimer = n;
}

void LevelTicks::clearPointTexts() {
    auto points = globals().points_dis;
    if (!points) return;
    // Walks from the last child to the first, because a "delete" slot may remove its text and
    // shift the children after it.
    for (long i = points->numChildren(); i >= 1; --i)
        if (engine::DisplayObject* text = points->child(i); text && text->slots.count("delete")) {
            engine::Event e;
            e.name = "delete";
            text->callSlot("delete", e);
        }
}

void LevelTicks::clearDynamicSpawns() {
    plainAfter(owner_, kSpawnClearMs, [](level& l) {
        // The list is taken when the timer fires, so objects added during the 500 ms are swept
        // too.
        for (const engine::ObjRef<>& obj : l.state().takeDynamicSpawns()) {
            // Deleting an earlier object may have taken this one with it.
            if (!obj) continue;
            // The joint is removed first, while its object still stands.
            if (WiredFields* w = obj->findData<WiredFields>(); w && w->axis.isValid()) w->axis.removeSelf();
            engine::Event e;
            e.name = "delete";
            if (obj->slots.count("delete")) obj->callSlot("delete", e);
            else obj->removeSelf();
        }
    });
}

} // namespace game::level
