/*
 * Carries out a bomb's explosion once its fuse has ended. setBomb creates an invisible sensor
 * circle at the bomb, kills the bomb and plays the picture and sound. The circle then works
 * through its collision events: onLocalCollision filters them and knocks bobble heads off, and a
 * frame later push applies what blastHit computes. The circle carries its own copy of the bomb's
 * strength in BlastFields, so the push does not depend on the bomb.
 */
#include "interactions/Bombs.h"

#include <cmath>

#include "assets/CollisionFilter.h"
#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/display/Image.h"
#include "engine/physics/Body.h"
#include "engine/timer/Timer.h"
#include "interactions/BobbleHeadHits.h"
#include "interactions/Damage.h"
#include "interactions/HandlerSupport.h"
#include "level/MachineFields.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/LG.h"
#include "shell/animation.h"
#include "shell/sound.h"

namespace game::interactions {

namespace physics = engine::physics;

namespace {

// A strength that is not a finite number is reported as absent, which makes push use
// kDefaultStrength and keeps infinities and NaN out of the impulse.
std::optional<double> strengthOf(const DisplayObject& bomb) {
    const auto* r = bomb.findData<leveldata::LevelObject>();
    auto n = r ? r->cam_left.asNumber() : std::nullopt;
    if (n && !std::isfinite(*n)) return std::nullopt;
    return n;
}

std::string uuidOf(const DisplayObject& bomb) {
    const auto* r = bomb.findData<leveldata::LevelObject>();
    const std::string* t = r ? r->uuid.asText() : nullptr;
    return t ? *t : std::string{};
}

} // namespace

// Offset (3, 4) at strength 15 has the unit direction (0.6, 0.8): impulse (9, 12) and damage 1.4 x
// 150 = 210, or (4.5, 6) and no damage for a bomb. Distance has no effect, but the angle does:
// damage runs from 150 along an axis to about 212 on a diagonal.
BlastHit blastHit(double dx, double dy, double strength, bool isBomb) {
    const double len = std::hypot(dx, dy);
    // Written as a negated test so that a NaN length is caught along with zero; either would spoil
    // the division below.
    if (!(len > 0) || !std::isfinite(len)) return {};
    const double ux = dx / len, uy = dy / len;
    const double k = isBomb ? 0.5 : 1;
    return {{ux * strength * k, uy * strength * k}, isBomb ? 0 : (std::abs(ux) + std::abs(uy)) * 150};
}

void Bombs::setBomb(const Obj& bomb) {
    if (!bomb) return;
    callIf(seams_->level.setBombActive, false);
    // In a kill zone it only goes out: a fuse loop left running would never end.
    if (marks(*bomb).hitKillZone) return putFuseOut(*bomb);
    if (isAttached(*bomb)) bomb->data<level::HeldFields>().numOfLinks = 0;
    // Made while the bomb is still intact, since the circle copies its position, uuid and
    // strength.
    const Obj blast = makeBlast(bomb);
    auto body = physics::bodyOf(*bomb);
    // From here the bomb is neither moved by forces nor solid to others. Switching its body off
    // altogether waits for the next frame, together with its spark's.
    body.setBodyType(physics::BodyType::Kinematic);
    body.setSensor(true);
    const Later later(seams_);
    nextFrame(later, [bomb](EventSeams&) {
        if (!bomb) return;
        physics::bodyOf(*bomb).setBodyActive(false);
        if (const Obj spark = sparkOf(*bomb)) physics::bodyOf(*spark).setBodyActive(false);
    });
    damage_.setHealth(bomb, bomb, Kill{});
    putFuseOut(*bomb);
    // Ends the time in which bodies can still enter the blast. The circle may already have gone by
    // then, hence the test.
    engine::timer::performWithDelay(kBlastMs, [blast](engine::TimerEvent&) {
        if (!blast) return;
        physics::removeBody(*blast);
        blast->removeSelf();
    });
    explosion(*bomb);
    explodeManual(std::nullopt, std::nullopt, blast);
    bomb->data<SoundCarrier>().playing = false;
    nextFrame(later, [bomb](EventSeams& s) {
        if (bomb)
            callIf(s.playSound, PlaySoundOptions{.soundName = "bomb_explode", .object = bomb, .volume = 1,
                                                 .channelStart = 12, .channelEnd = 16});
    });
    untrackAfter(seams_, bomb, 3000, "_delay");
}

// The circle is fully transparent and a sensor: it reports overlaps without blocking anything, and
// the push comes solely from the impulse in push.
Obj Bombs::makeBlast(const Obj& bomb) {
    auto circle = engine::display::newCircle(bomb->x, bomb->y, kRadius, globals().ground_dis);
    circle->setFillColor(0, 0, 0, 0);
    circle->name = "circle";
    auto& f = circle->data<BlastFields>();
    f.uuid = uuidOf(*bomb);
    f.strength = strengthOf(*bomb);
    physics::FixtureDef fixture;
    fixture.radius = kRadius;
    fixture.isSensor = true;
    fixture.filter = assets::filters::worldSolid;
    physics::addBody(*circle, physics::BodyType::Kinematic, {fixture});
    const Obj blast(circle);
    const Later later(seams_);
    auto listener = engine::makeListener([this, blast, later](engine::Event& e) {
        // later is tested before the handler is used, so an event arriving after the seams have
        // gone does nothing.
        if (later.get() && blast) onLocalCollision(blast, e);
        return false;
    });
    circle->addEventListener("collision", listener);
    require<LG>()->addEventListObject(blast, "collision", {listener});
    return blast;
}

void Bombs::explosion(const DisplayObject& bomb) {
    auto sheet = require<LG>()->getImageSheet("is_lm_explode");
    auto sequences = sheet && sheet->frames ? animation::getSequence("bomb", *sheet->frames) : std::nullopt;
    if (!sheet || !sheet->obj || !sequences) {
        engine::log("bomb: no explosion sequence");
        return;
    }
    auto sprite = engine::display::newSprite(sheet->obj, *sequences, globals().ground_dis);
    sprite->x = bomb.x;
    sprite->y = bomb.y;
    // The target size is twice kRadius, so the picture covers the blast circle. Each axis is
    // scaled by itself: a frame 120 wide and 80 high gets scales 2 and 3. The width and height
    // tests avoid dividing by zero.
    if (sprite->width() > 0) sprite->xScale = kExplosionSize / sprite->width();
    if (sprite->height() > 0) sprite->yScale = kExplosionSize / sprite->height();
    sprite->setSequence("explode");
    sprite->setFrame(1);
    sprite->play();
    const Obj ref(sprite);
    // The sprite removes itself when its sequence ends, so no timer has to match the length of the
    // animation.
    auto done = engine::makeListener([ref](engine::Event& e) {
        if (e.phase == "ended" && ref) ref->removeSelf();
        return false;
    });
    sprite->addEventListener("sprite", done);
    require<LG>()->addEventListObject(ref, "sprite", {done});
}

void Bombs::onLocalCollision(const Obj& blast, const engine::Event& event) {
    // Only the start of an overlap counts, so a body that stays inside is not pushed again by
    // later phases of the same contact.
    if (!blast || event.phase != "began" || levelPaused(*seams_)) return;
    const auto* f = blast->findData<BlastFields>();
    if (!f || f->myName != "circle") return;
    const Obj other = event.other;
    if (!other || other->alpha == 0) return;
    if (image(*other) == "bobble_head_1.png") {
        // Hiding the body also makes the alpha test above skip it, should its own contact with the
        // blast come afterwards.
        if (const Obj part = bodyPartOf(*other)) part->alpha = 0;
        // The head hops off as from a hit: upwards, its joint gone, marked dead.
        heads_.knockOff(other, blast->x < other->x ? "right" : "left", bodyPartOf(*other));
    }
    // Impulse and damage are held back until the collision callback is over. Either object can
    // disappear in that frame, so both are tested again.
    nextFrame(Later(seams_), [this, blast, other](EventSeams&) {
        if (blast && other) push(blast, other);
    });
}

void Bombs::push(const Obj& blast, const Obj& body) {
    const auto* f = blast->findData<BlastFields>();
    const double strength = f && f->strength ? *f->strength : kDefaultStrength;
    // The offset is only meaningful with both positions in the blast's coordinates, so the body's
    // is converted first.
    const engine::Point at = positionIn(*body, *blast);
    const bool bomb = image(*body) == "grey_bomb_1.png";
    const BlastHit hit = blastHit(at.x - blast->x, at.y - blast->y, strength, bomb);
    // A bobble head gets no impulse here, as knockOff has already armed its hop; the health step
    // below is not limited in that way.
    if (image(*body) != "bobble_head_1.png")
        physics::bodyOf(*body).applyLinearImpulse(hit.impulse.x, hit.impulse.y, at.x, at.y);
    if (!healthIsF(*body)) damage_.setHealth(body, blast, hit.damage);
}

// A no-op in play: the fuse's end is its only caller, and it gives no point.
void Bombs::explodeManual(std::optional<double>, std::optional<double>, const Obj&) {}

} // namespace game::interactions
