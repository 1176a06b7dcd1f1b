#include "interactions/levelEvents.h"

#include <algorithm>

#include "interactions/EventObject.h"
#include "interactions/HudSensors.h"
#include "level/LevelMarks.h"
#include "shell/Globals.h"

namespace game::interactions {

levelEvents::levelEvents()
    : seams_(std::make_shared<EventSeams>(defaultSeams())),
      impacts_(seams_),
      board_(seams_),
      damage_(seams_, board_),
      dispatcher_(seams_, impacts_, damage_),
      spirits_(seams_, board_, damage_),
      wisps_(seams_, board_),
      gems_(seams_),
      bouncers_(seams_),
      flyers_(seams_, damage_),
      heads_(seams_, board_, damage_),
      cannons_(seams_, board_),
      links_(seams_),
      glass_(seams_, board_),
      bombs_(seams_, damage_, heads_) {
    listener_ = engine::makeListener([this](engine::Event& e) {
        dispatcher_.onCollision(e);
        return false;
    });
    fillHandlers();
    globals().setBomb = [this](const Obj& bomb) { bombs_.setBomb(bomb); };
}

// The dispatcher and the fuses reach the handlers through the seams, which
// tests may fill with recorders instead.
void levelEvents::fillHandlers() {
    auto& h = seams_->handlers;
    h.COL_GHOSTWISP = [this](const Obj& a, const Obj& b) { wisps_.COL_GHOSTWISP(a, b); };
    h.COL_GEM = [this](const Obj& a, const Obj& b) { gems_.COL_GEM(a, b); };
    h.COL_BOUNCER = [this](const Obj& a, const Obj& b) { bouncers_.COL_BOUNCER(a, b); };
    h.COL_BOBBLEHEAD = [this](const Obj& a, const Obj& b, engine::Event&, const std::string& dir) {
        heads_.COL_BOBBLEHEAD(a, b, dir);
    };
    h.COL_CANNON = [this](const Obj& a, const Obj& b) { cannons_.COL_CANNON(a, b); };
    h.COL_CANBREAK = [this](const Obj& a, const Obj& b) { links_.COL_CANBREAK(a, b); };
    h.setBomb = [this](const Obj& bomb) { bombs_.setBomb(bomb); };
    h.spawnGhost = [this](const Obj& creature) { spirits_.spawnGhost(creature); };
    h.COL_CATHCHER = [this](const Obj& a, const Obj& b) { spirits_.COL_CATHCHER(a, b); };
    h.smokePuff = [this](const Obj& obj) { damage_.smokePuff(obj); };
    // A knocked-off head hops as the moods make it.
    h.bobbleHeadJump = [](const Obj& head) {
        if (auto pe = screenServices().pluseEvents.get()) pe->bobbleHeadJump(head);
    };
}

void levelEvents::onUnload() { globals().setBomb = nullptr; }

void levelEvents::nilEVT() {
    board_.reset();
    // Once the module is gone its seams go with it, and pending callbacks do nothing.
    Game::current().modules.unrequire(kName);
}

// Whatever the phase: the zone acts on the first contact of each object.
bool levelEvents::killObject(engine::Event& event) {
    Obj other = event.other;
    if (!other) other = event.target.same(event.object1) ? event.object2 : event.object1;
    damage_.killObject(other);
    return false;
}

// The count shares deathCountReg with the damage's own: a flyer whose death
// the damage counted (an "onDead" one) is not counted again.
void levelEvents::bombedFlyer(const Obj& flyer) {
    if (!flyer) return;
    const Later later(seams_);
    auto handle = std::make_shared<std::optional<TimerHandle>>();
    *handle = tnt()->newTimer(2000, [flyer, later, handle](TimerEvent&) {
        auto s = later.get();
        if (!s || !flyer) return;
        auto& m = marks(*flyer);
        if (!m.deathCountReg) {
            m.deathCountReg = true;
            auto& level = s->level;
            if (level.getSpawnDeath && level.setSpawnDeath)
                level.setSpawnDeath(std::max(0.0, level.getSpawnDeath() - 1));
        }
        m.iSTracked = false;
        callIf(s->level.removeTrackedObjects, flyer);
        if (m.deathTimer && *handle && *m.deathTimer == **handle) m.deathTimer.reset();
    }, 1, "_delay");
    marks(*flyer).deathTimer = *handle;
}

// One spirit per creature: none when the death already released it (SMG of
// an "onDead" death) or a release marked noGhost.
void levelEvents::releaseSpiritOnce(const Obj& creature) {
    if (!creature) return;
    auto& run = creature->data<level::RunMarks>();
    if (run.noGhost || marks(*creature).SMG) return;
    callIf(seams_->handlers.spawnGhost, creature);
    run.noGhost = true;
}

bool levelEvents::buttonCollision(engine::Event& event) {
    interactions::buttonCollision(event.target, event);
    return false;
}

bool levelEvents::COL_FLYER_STATIC(engine::Event& event) {
    flyers_.COL_FLYER_STATIC(event.target, event);
    return false;
}

bool levelEvents::onTouchKillSelf(engine::Event& event) { return glass_.onTouchKillSelf(event.target); }

// Replay: the score back to 0, the play not lost.
void levelEvents::resetScoreBoard() {
    board_.resetScoreBoard();
    damage_.resetForReplay();
}

} // namespace game::interactions
