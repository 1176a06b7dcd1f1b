#pragma once
// Spirits: the release of a dead creature's spirit and its points, the build
// of its five parts, its own flight to the catcher, the capture at the
// catcher (the spiral, "lumenvale", the CAPFX burst) and the escape of a
// spirit on a drawn path through a border sensor.
#include <string>

#include "engine/runtime/Event.h"
#include "interactions/EventSeams.h"
#include "interactions/Ghost.h"

namespace game::interactions {

class Damage;
class ScoreBoard;

// The flight to the catcher: 25 ms a point (before the manager's stretch).
inline constexpr double kFlightMsPerPoint = 25;
// How often a spirit that arrived while contacts did not count tries again.
inline constexpr double kLateCaptureRetryMs = 250;

class Spirits {
public:
    Spirits(SeamsPtr seams, ScoreBoard& board, Damage& damage)
        : seams_(std::move(seams)), board_(board), damage_(damage) {}

    void spawnGhost(const Obj& creature);
    // A contact of a spirit part with the catcher (either order).
    void COL_CATHCHER(const Obj& a, const Obj& b);
    // A border sensor's collision listener.
    bool killGhost(engine::Event& event);

private:
    void release(const Obj& creature);
    void place(const Obj& image, const Obj& creature);
    void enter(const Obj& image, const Obj& creature);
    void build(const Obj& image, const Obj& creature);
    void fly(const Obj& halo);
    void flightEnded(const Obj& halo);
    void capture(const Obj& halo);
    void finishCapture(const Obj& halo);
    void burst(const Obj& catcher);
    void escape(const Obj& halo, const Obj& border);

    SeamsPtr seams_;
    ScoreBoard& board_;
    Damage& damage_;
};

// The five parts destroyed (bodies and joints go with them) and the handles cleared.
void destroyParts(Ghost& ghost);
// The dots and arrow of a drawn path removed.
void destroyDots(Ghost& ghost);

} // namespace game::interactions
