/*
 * Takes each contact of the running level through a fixed chain of filters and rules. onCollision
 * drops contacts that don't matter, gives a grey bomb its chance to light, plays an impact sound
 * and sends bouncer pairs straight to their handler. What remains goes to dispatch, where the
 * first matching rule ends the search, so the order of the rules decides what a pair with several
 * roles does. Health is tested near the end and hands over to Damage.
 */
#include "interactions/Dispatcher.h"

#include "interactions/Damage.h"
#include "interactions/EventObject.h"
#include "interactions/HandlerSupport.h"

namespace game::interactions {

namespace {

bool isBouncer(const DisplayObject& o) { return isBouncerObj(o); }

bool isPlaying(const DisplayObject& o) {
    const auto* c = o.findData<SoundCarrier>();
    return c && c->playing;
}

bool sparkVisible(const DisplayObject& bomb) {
    const Obj spark = sparkOf(bomb);
    return spark && spark->isVisible;
}

bool gemHit(const DisplayObject& o) {
    const auto* m = findMarks(o);
    return m && m->gemHit;
}

// A bobble head that has lost its axis or died no longer counts, and its pair falls through to the
// later rules.
bool liveBobble(const DisplayObject& o) {
    const auto* m = findMarks(o);
    return AI(o) == "bobble" && !(m && (m->axisRemoved || m->HASDIED));
}

// The roles are not symmetric: the first must be breakable and not yet breaking, the second must
// carry the breaker mark. The caller therefore tries the pair both ways round.
bool breakable(const DisplayObject& link, const DisplayObject& breaker) {
    const auto* l = findMarks(link);
    const auto* b = findMarks(breaker);
    return canBreak(link) && !(l && l->isBreaking) && b && b->isBreaker;
}

bool shielded(const DisplayObject& o) { return myReact(o) == "noDamage" && AI(o) != "gem"; }

} // namespace

void Dispatcher::onCollision(engine::Event& event) {
    if (event.phase != "began") return;
    if (seams_->level.onCollisionDelay && seams_->level.onCollisionDelay()) return;
    // Without a getLevelStat seam every contact is dropped, whereas a missing onCollisionDelay
    // just means no delay.
    if (!seams_->level.getLevelStat || !seams_->level.getLevelStat()) return;
    const ContactBody first{event.object1, event.velocity1}, second{event.object2, event.velocity2};
    if (!first.obj || !second.obj) return;
    DisplayObject& a = *first.obj;
    DisplayObject& b = *second.obj;

    // This stands ahead of the kill and alpha filters, so they don't keep a bomb from being
    // tested. It doesn't end the contact either: the bomb can still sound and take damage below.
    if (a.name == "grey_bomb" || b.name == "grey_bomb") {
        const bool firstIsBomb = a.name == "grey_bomb";
        const Obj& bomb = firstIsBomb ? first.obj : second.obj;
        if (!sparkVisible(*bomb)) onBombCollision(bomb, firstIsBomb ? second.obj : first.obj);
    }
    if (Cmode(a) == "kill" || Cmode(b) == "kill") return;  // kill bars handle their own contacts
    if (a.alpha == 0 || b.alpha == 0) return;

    const bool bouncer = isBouncer(a) || isBouncer(b);
    const bool material = !interactions::material(a).empty() || !interactions::material(b).empty();
    // A sound doesn't use up the contact, which goes on to dispatch. Since this branch excludes
    // bouncers, a bouncer pair always lands in the next one and stops there.
    if (material && !bouncer && !isPlaying(a) && !isPlaying(b) && !sounds_.locked()) {
        sounds_.takeLock();
        sounds_.COL_PLAYSOUND(first, second, "began");
    } else if (bouncer) {
        callIf(seams_->handlers.COL_BOUNCER, first.obj, second.obj);
        return;
    }
    dispatch(first, second, event);
}

void Dispatcher::dispatch(const ContactBody& first, const ContactBody& second, engine::Event& event) {
    DisplayObject& a = *first.obj;
    DisplayObject& b = *second.obj;
    // A gem carries "noDamage" so that nothing hurts it; that must not stop
    // the pair before the gem rule, or no gem could ever be taken.
    if (shielded(a) || shielded(b)) return;
    auto& h = seams_->handlers;
    const std::string ca = Cmode(a), cb = Cmode(b);
    if (ca == "cannon" || cb == "cannon") return callIf(h.COL_CANNON, first.obj, second.obj);
    if ((ca == "ghost" && cb == "wisp") || (ca == "wisp" && cb == "ghost"))
        return callIf(h.COL_GHOSTWISP, first.obj, second.obj);
    if (liveBobble(a) || liveBobble(b)) {
        const ContactBody& pusher = AI(a) == "bobble" ? second : first;
        // The direction is the reverse of the push: a pusher with x velocity 3 gives "left", one
        // with -3 gives "right", and 0 counts as "left".
        const std::string direction = pusher.velocity.x >= 0 ? "left" : "right";
        return callIf(h.COL_BOBBLEHEAD, first.obj, second.obj, event, direction);
    }
    if ((contains(ca, "ghost") && contains(cb, "catcher")) || (contains(cb, "ghost") && contains(ca, "catcher")))
        return callIf(h.COL_CATHCHER, first.obj, second.obj);
    // The gem rule is skipped only when both objects are marked as hit; one marked gem against an
    // unmarked object still goes to the handler.
    if ((AI(a) == "gem" || AI(b) == "gem") && !(gemHit(a) && gemHit(b)))
        return callIf(h.COL_GEM, first.obj, second.obj);
    const bool ha = myHealth(a).has_value(), hb = myHealth(b).has_value();
    // TrkVelocity hurts both bodies that have health, so one call serves the pair. A link is
    // tested for breaking only when neither side has health.
    if (ha) return damage_.TrkVelocity(first, second);
    if (hb) return damage_.TrkVelocity(second, first);
    if (breakable(a, b) || breakable(b, a)) callIf(h.COL_CANBREAK, first.obj, second.obj);
}

void Dispatcher::onBombCollision(const Obj& bomb, const Obj& hitter) {
    if (!bomb || !hitter) return;
    auto& m = marks(*bomb);
    // Its grace after the start: the wiring's pending timer, or a test's mark.
    const auto* w = findWired(*bomb);
    if (m.starup || (w && w->starup.isValid())) return;
    // A shielded hitter doesn't light the bomb, with bam_bouncer as the one exception.
    if (myReact(*hitter) == "noDamage" && hitter->name != "bam_bouncer") return;
    if (AI(*hitter) == "gem") return;
    // A kill bar puts a fuse out (killObject); lighting it here would leave a fuse loop that never ends.
    if (Cmode(*hitter) == "kill") return;
    const Obj spark = sparkOf(*bomb);
    if (!spark || spark->isVisible) return;  // no spark sprite yet, or already burning
    // A valid timer means the fuse or another bomb timer is already pending, and a bomb that has
    // died can't be lit again.
    if ((m.timer && m.timer->isValid()) || m.HASDIED) return;

    lightFuse(seams_, bomb, true);
}

} // namespace game::interactions
