#include "interactions/levelEvents.h"

namespace game::interactions {

levelEvents::levelEvents()
    : seams_(std::make_shared<EventSeams>(defaultSeams())),
      impacts_(seams_),
      board_(seams_),
      damage_(seams_, board_),
      dispatcher_(seams_, impacts_, damage_),
      spirits_(seams_, board_, damage_) {
    seams_->handlers.spawnGhost = [this](const Obj& creature) { spirits_.spawnGhost(creature); };
    seams_->handlers.COL_CATHCHER = [this](const Obj& a, const Obj& b) { spirits_.COL_CATHCHER(a, b); };
    listener_ = engine::makeListener([this](engine::Event& e) {
        dispatcher_.onCollision(e);
        return false;
    });
}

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

// Replay: the score back to 0, the play not lost.
void levelEvents::resetScoreBoard() {
    board_.resetScoreBoard();
    damage_.resetForReplay();
}

} // namespace game::interactions
