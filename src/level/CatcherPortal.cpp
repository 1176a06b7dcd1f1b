/*
 * Hangs catchers on motor-driven pivots and sets up the level's particle emitters. wireCatcher
 * places a hidden ring on the catcher, joins the two and starts the motor and the fade. While the
 * ground's fields hold no emitter it goes on to makeEffects, passing the sizes makeRing measured.
 * Further catchers replace the ground's catcher and the root's ring, but the HUD keeps the first
 * ring it gets.
 */
#include "level/CatcherPortal.h"

#include "assets/CollisionFilter.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/physics/Joint.h"
#include "engine/timer/Transition.h"
#include "level/LevelMarks.h"
#include "level/ParticleTable.h"
#include "level/level.h"
#include "shell/Game.h"
#include "shell/LG.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using engine::ObjRef;

constexpr const char* kSheet = "is_lm_spirits";
constexpr double kRingBodyRadius = 2, kFieldStrength = 0.75, kFieldRadiusDivisor = 1.85;
constexpr double kContentCentreX = 240, kContentCentreY = 160;

void turnOn(physics::Joint& axis) {
    axis.setMotorEnabled(false);
    axis.setMotorEnabled(true);
}

} // namespace

std::shared_ptr<ImageSheetEntry> spiritSheet() { return require<LG>()->getImageSheet(kSheet); }

// Gives 0 without a sheet as well, so callers can test one value for both cases.
int spiritFrame(const std::string& name) {
    auto sheet = spiritSheet();
    return sheet ? sheet->frame(name) : 0;
}

ObjRef<> CatcherPortal::makeRing(engine::DisplayObject& catcher, PortalSizes& sizes) {
    auto ground = globals().ground_dis;
    auto sheet = spiritSheet();
    const int frame = sheet ? sheet->frame("attractor_ring") : 0;
    ObjRef<engine::DisplayObject> ring;
    if (sheet && sheet->obj && frame) {
        ring = engine::display::newImage(sheet->obj, frame, ground);
        sizes.w = sheet->obj->frameWidth(frame);
        const double h = sheet->obj->frameHeight(frame);
        // Stretches the ring to the catcher's size on screen: a frame 100 wide on a catcher 80
        // wide gives 0.8. That scale goes out as sizes.s, next to the unscaled frame width in
        // sizes.w.
        if (sizes.w > 0) ring->xScale = catcher.contentWidth() / sizes.w;
        if (h > 0) ring->yScale = catcher.contentHeight() / h;
    } else {
        engine::log("catcher portal: no frame attractor_ring in " + std::string(kSheet) + ", the ring is bare");
        ring = engine::display::newRect(-1, -1, 2, 2, ground);
    }
    ring->name = "ring";
    ring->x = catcher.x;
    ring->y = catcher.y;
    ring->isVisible = false;
    physics::FixtureDef body;
    body.density = body.friction = body.bounce = 0;
    body.radius = kRingBodyRadius;
    body.filter = assets::filters::noCollision;
    // The static ring holds the pivot in place, so the motor turns the catcher and not the ring.
    physics::addBody(*ring, physics::BodyType::Static, {body});
    sizes.s = ring->xScale;
    sizes.h = catcher.contentHeight();
    return ring;
}

void CatcherPortal::wireCatcher(const ObjRef<>& catcher) {
    auto ground = globals().ground_dis;
    if (!catcher || !ground) return;
    PortalSizes sizes;
    ObjRef<> ring = makeRing(*catcher, sizes);
    GroundFields& g = *groundFields();
    g.catcher = catcher;
    physics::Joint axis = physics::newJoint(physics::JointType::Pivot, *ring, *catcher, catcher->x, catcher->y);
    axis.setMotorSpeed(kMotorSpeed);
    axis.setMaxMotorTorque(kMotorTorque);
    axis.setMotorEnabled(true);
    catcher->data<WiredFields>().axis = axis;
    engine::TransitionParams fade;
    fade.alpha = kFadeAlpha;
    fade.time = kFadeMs;
    engine::transition::to(catcher, fade);
    if (LevelHudFields* hud = hudFields(); hud && !hud->catcher) hud->catcher = ring;
    catcher->toFront();
    ring->toFront();
    if (LevelRootFields* root = rootFields()) root->ring = ring;
    // The stored emitter marks the effects as made, which keeps further catchers from building
    // them again.
    if (!g.Emitter) {
        makeEffects(catcher, sizes);
        turnOn(catcher->data<WiredFields>().axis);
    }
}

void CatcherPortal::makeEffects(const ObjRef<>& catcher, const PortalSizes& sizes) {
    auto& kit = particles();
    // The order matters: the sheet comes first, then the particle types that use its frames, then
    // the emitters, which attach those types by name.
    if (auto sheet = spiritSheet(); sheet && sheet->obj && sheet->sheet) kit.setSheet(sheet->obj, *sheet->sheet);
    for (const ParticleRow& row : particleRows()) kit.createParticleType(row.name, typeDef(row, sizes, spiritFrame));
    auto ground = globals().ground_dis;
    auto fground = globals().fground_dis;
    GroundFields& g = *groundFields();
    for (const EmitterRow& row : emitterRows()) {
        const double x = row.atCatcher ? catcher->x : kContentCentreX, y = row.atCatcher ? catcher->y : kContentCentreY;
        auto emitter = kit.createEmitter(row.name, x, y, 0, false, row.loop);
        for (const Attachment& a : row.attached) kit.attach(row.name, a.type, a.rate, a.duration, a.delay);
        owner_.state().addEmitterList(emitter, row.name);
        auto layer = row.layer == 6 ? ground : fground;
        if (emitter && layer) layer->insert(emitter);
        if (row.atCatcher) {
            // The field's radius follows the catcher's height: 74 on screen gives 74 / 1.85 = 40.
            auto field = kit.createField("A1", "attract", x, y, kFieldStrength,
                                         catcher->contentHeight() / kFieldRadiusDivisor, false);
            if (field) ground->insert(field);
            g.Emitter = emitter;
            g.shimmerCatcher = catcher;
            // The catcher goes to the back after the emitter, so the shimmer is drawn over it.
            // This also undoes the toFront that wireCatcher gave this catcher.
            if (emitter) emitter->toBack();
            catcher->toBack();
            // The shimmer is left stopped, so it stays off until something starts it by name.
            kit.stop(row.name);
        }
    }
    if (ForegroundFields* f = foregroundFields()) {
        // Looked up by name once the loop has created them; a renamed emitter row must be renamed
        // here too.
        f->featherEmitter = kit.getEmitter("E_FEATHER_COL");
        f->glassEmitter = kit.getEmitter("E_GLASS_COL");
        f->linkEmitter = kit.getEmitter("E_LINK_COL");
    }
}

} // namespace game::level
