// The end of a spirit: captured at the catcher, or escaped through a border.
#include <cmath>

#include "engine/display/Group.h"
#include "engine/physics/Body.h"
#include "engine/timer/Timer.h"
#include "interactions/Damage.h"
#include "interactions/EventObject.h"
#include "interactions/ScoreBoard.h"
#include "interactions/Spirits.h"
#include "level/LevelMarks.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/LG.h"
#include "shell/ScreenServices.h"

namespace game::interactions {

namespace physics = engine::physics;
namespace particles = engine::particles;

namespace {

// Takes the handle by reference and empties it, so a second call on the same handle does nothing.
void destroy(Obj& obj) {
    if (obj) {
        physics::removeBody(*obj);
        obj->removeSelf();
    }
    obj.reset();
}

// Removes listeners by kind, whoever added them; the saved touch handle is dropped too, as it no
// longer stands for a registered listener.
void stopListening(engine::DisplayObject& halo) {
    for (const char* kind : {"touch", "collision", "enterFrame"}) halo.removeEventListeners(kind);
    halo.data<Ghost>().otherTouch.reset();
}

void fadeOut(const Obj& obj, double ms) {
    if (!obj) return;
    engine::TransitionParams p;
    p.alpha = 0;
    p.time = ms;
    engine::transition::to(obj, p);
}

// 0 stands for a missing sheet; the particle types below then leave their frame list without an
// entry.
int spiritFrame(const std::string& name) {
    auto sheet = require<LG>()->getImageSheet("is_lm_spirits");
    return sheet ? sheet->frame(name) : 0;
}

// Speed and size follow the level's scale: at 0.5 the velocity is 5 and the starting scale 0.5.
particles::ParticleTypeDef burstType(double levelScale) {
    particles::ParticleTypeDef d;
    if (int f = spiritFrame("Flare2")) d.frames.push_back(f);
    d.velocityStart = 10 * levelScale;
    d.directionVariation = 360;
    d.alphaStart = 1;
    d.fadeOutSpeed = 0.3;
    d.fadeOutDelay = 800;
    d.scaleStart = levelScale;
    d.rotationChange = 360;
    d.emissionShape = particles::kShapeDisc;
    d.emissionRadius = 5;
    d.lifeTime = 3000;
    d.killOutsideScreen = true;
    d.colorStart = {49, 39, 131, 255};
    d.blend = engine::BlendMode::Add;
    return d;
}

particles::ParticleTypeDef starType(double ringWidth) {
    particles::ParticleTypeDef d;
    if (int f = spiritFrame("attractor_twist")) d.frames.push_back(f);
    d.alphaStart = 1;
    // Scales inversely with the ring: a width of 196 gives 0.5 and one of 49 gives 2. Without a
    // ring the width is 0, and the fixed 1 avoids a division by zero.
    d.scaleStart = ringWidth > 0 ? 98 / ringWidth : 1;
    d.scaleOutSpeed = 1;
    d.scaleOutDelay = 500;
    d.rotationVariation = 360;
    d.rotationChange = -360;
    d.emissionShape = particles::kShapePoint;
    d.emissionRadius = 1;
    d.lifeTime = 1200;
    d.colorStart = {238, 192, 245, 255};
    d.colorChange = {-255, -255, 0, 0};
    d.blend = engine::BlendMode::Add;
    particles::sanitize(d);
    return d;
}

// x and y are in the parent's coordinates, so the parent does the conversion; an object without
// one is taken as already in content coordinates.
double contentY(const engine::DisplayObject& obj) {
    const auto* parent = obj.parent();
    return parent ? parent->localToContent({obj.x, obj.y}).y : obj.y;
}

// On gameUI_dis: the capture emitter, made at the level's first capture.
struct CaptureBurst : engine::Component {
    engine::ObjRef<particles::Emitter> C_BURST;
};

bool isGhostPart(const engine::DisplayObject& obj) { return contains(Cmode(obj), "ghost"); }

} // namespace

void destroyDots(Ghost& ghost) {
    for (Obj& dot : ghost.images) destroy(dot);
    ghost.images.clear();
    // PathFlight points endTwoImage at the last dot or the arrow, so this handle has to be emptied
    // along with the list.
    destroy(ghost.endTwoImage);
}

void destroyParts(Ghost& ghost) {
    // Joints go before the bodies they connect, because destroying a body in Box2D also destroys
    // the joints attached to it.
    for (physics::Joint* j : {&ghost.axis, &ghost.axisB, &ghost.axisC, &ghost.axisA})
        if (j->isValid()) j->removeSelf();
    destroy(ghost.wingLeft);
    destroy(ghost.wingRight);
    destroy(ghost.imagebody);
    destroy(ghost.bodyCircle);
    // The halo owns this Ghost, so it is moved to a local handle first; destroying it through
    // ghost.mainbody would write to the field after its owner had gone.
    Obj halo = ghost.mainbody;
    ghost.mainbody.reset();
    destroy(halo);  // the Ghost goes with it: nothing of ghost is read after this
}

void Spirits::COL_CATHCHER(const Obj& a, const Obj& b) {
    if (!a || !b) return;
    const Obj part = isGhostPart(*a) ? a : b;
    if (Obj halo = haloOf(*part)) capture(halo);
}

// Stops the spirit's input and flight, takes it off the level's lists and spins it to the catcher
// while it fades. Destruction waits for finishCapture, one frame after that transition ends.
void Spirits::capture(const Obj& halo) {
    Ghost& g = halo->data<Ghost>();
    // The catcher may report several contacts for one spirit; only the first starts a capture.
    if (g.isCatcher) return;
    g.isCatcher = true;
    stopListening(*halo);
    if (auto pe = screenServices().pluseEvents.get()) pe->cancelDrag(halo);
    physics::bodyOf(*halo).setLinearVelocity(0, 0);
    // The path leg also drives x and y, and left running it would compete with the capture
    // transition below.
    if (g.tween) g.tween->pause();
    // moveAlongPath, flyStraightOn and killGhost test this flag and leave the spirit alone from
    // now on.
    g.isDieing = true;
    const Later later(seams_);
    // The halo can be gone by the next frame, so both it and its Ghost are looked up again there.
    nextFrame(later, [halo](EventSeams&) {
        if (auto* ghost = halo ? halo->findData<Ghost>() : nullptr) destroyDots(*ghost);
    });
    // Guards the list removal, so a spirit is taken off the lists here only once.
    if (!g.remove) {
        g.remove = true;
        callIf(seams_->level.subActiveSpirits, g.imagebody);
        callIf(seams_->level.subSpiritlist, g.imagebody);
        for (const Obj& part : {g.imagebody, g.wingLeft, g.wingRight}) fadeOut(part, 500);
    }
    const auto* hud = fieldsOf<LevelHudFields>(globals().gameUI_dis);
    const Obj catcher = hud ? hud->catcher : Obj{};
    engine::TransitionParams p;
    // Without a catcher the spirit spins and fades where it is.
    p.x = catcher ? catcher->x : halo->x;
    p.y = catcher ? catcher->y : halo->y;
    p.alpha = 0;
    p.rotation = -560;
    p.time = 1000;
    p.onComplete = [this, later, halo](engine::DisplayObject&) {
        if (!later.get() || !halo) return;
        destroyDots(halo->data<Ghost>());
        // finishCapture destroys the halo, which is still the target of the transition now
        // completing, so it waits a frame.
        nextFrame(later, [this, halo](EventSeams&) {
            if (halo) finishCapture(halo);
        });
    };
    tnt()->newTransition(halo, p, "ghostCapture");
}

void Spirits::finishCapture(const Obj& halo) {
    callIf(seams_->playSound, PlaySoundOptions{.soundName = "lumenvale", .volume = globals().sVol.collect});
    const auto* hud = fieldsOf<LevelHudFields>(globals().gameUI_dis);
    const Obj catcher = hud ? hud->catcher : Obj{};
    // After this the halo must not be used; burst needs only the catcher.
    destroyParts(halo->data<Ghost>());
    burst(catcher);
}

// The capture burst; its types and the emitter CAPFX are made at the level's first capture.
void Spirits::burst(const Obj& catcher) {
    auto& kit = level::particles();
    auto hudGroup = globals().gameUI_dis;
    if (!hudGroup) return;
    auto& made = hudGroup->data<CaptureBurst>();
    // The stored emitter shows whether setup is done. Later captures skip straight to the start
    // call, even without a catcher, but the first one needs it for the position.
    if (!made.C_BURST) {
        if (!catcher) return;
        auto root = globals().level_display;
        // A missing level display or a scale of 0 falls back to 1, which keeps the burst visible.
        const double scale = root && root->xScale != 0 ? root->xScale : 1;
        const auto* rootFields = level::rootFields();
        const Obj ring = rootFields ? rootFields->ring : Obj{};
        kit.createParticleType("C_BURST", burstType(scale));
        auto emitter = kit.createEmitter("CAPFX", catcher->x, catcher->y, 0, false, false);
        kit.createParticleType("C_STAR", starType(ring ? ring->contentWidth() : 0));
        kit.attach("CAPFX", "C_BURST", 6, 5000, 10);
        kit.attach("CAPFX", "C_STAR", 1, 6000, 0);
        // The emitter was placed with the catcher's x and y, which hold only inside the catcher's
        // parent.
        if (auto* group = catcher->parent(); group && emitter) group->insert(emitter.get());
        callIf(seams_->level.addEmitterList, Obj(emitter), "CAPFX");
        made.C_BURST = emitter;
    }
    kit.start("CAPFX", true);
}

// Checks the contact as it begins and defers the escape by a frame, since Box2D doesn't allow
// bodies to be changed during its collision callbacks. The event is never consumed.
bool Spirits::killGhost(engine::Event& event) {
    if (event.phase != "began") return false;
    Obj border = event.target;
    Obj other = event.other;
    // When the event names no other object, it is whichever of the pair is not the target.
    if (!other) other = event.target.same(event.object1) ? event.object2 : event.object1;
    if (!border || !other) return false;
    // Content y grows downwards, so an object whose centre is already below the bottom border's
    // upper edge is ignored. With that edge at 300, a y of 310 is ignored and 295 goes on.
    if (border->id == "bottom" && contentY(*other) > border->contentBounds().yMin) return false;
    nextFrame(Later(seams_), [this, border, other](EventSeams&) {
        if (!border || !other || !isGhostPart(*other)) return;
        Obj halo = haloOf(*other);
        const Ghost* g = halo ? halo->findData<Ghost>() : nullptr;
        // Only a spirit with a finished path can escape, and not one that is already dying.
        if (g && !g->isDieing && g->isPathing) escape(halo, border);
    });
    return false;
}

void Spirits::escape(const Obj& halo, const Obj& border) {
    Ghost& g = halo->data<Ghost>();
    g.isDieing = true;
    auto& level = seams_->level;
    // Takes the spirit off the level's lists once, however often escape runs for it.
    if (!g.catcherHiTME) {
        g.catcherHiTME = true;
        callIf(level.subActiveSpirits, g.imagebody);
        callIf(level.subSpiritlist, g.imagebody);
    }
    if (g.tween) g.tween->cancel();
    g.tween.reset();
    // An empty answer counts as 0 and hides the time freeze display; a call that isn't set leaves
    // it as it is.
    if (level.getPathingSpirits && level.getPathingSpirits().value_or(0) <= 0)
        if (auto* hud = fieldsOf<LevelHudFields>(globals().gameUI_dis); hud && hud->timefreeze_dis)
            hud->timefreeze_dis->isVisible = false;
    // Other borders end here, with the spirit marked as dying but its parts intact. HASDIED keeps
    // the score loss and the destruction from happening twice.
    if (border->name != "ghostKiller" || g.HASDIED) return;
    g.HASDIED = true;
    destroyDots(g);
    // The points are handed over now, because the Ghost holding them is destroyed 150 ms later.
    board_.spiritEscaped(g.collectedValue);
    const Later later(seams_);
    engine::timer::performWithDelay(150, [later, halo](engine::TimerEvent&) {
        // Both can have gone in the meantime: the token with its attempt, the halo with its level.
        if (!later.get() || !halo) return;
        Ghost& ghost = halo->data<Ghost>();
        ghost.points.clear();
        ghost.type = "dead";
        destroyParts(ghost);
    });
}

} // namespace game::interactions
