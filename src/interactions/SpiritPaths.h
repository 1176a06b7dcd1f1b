#pragma once
// Spirit paths: a touch-down on a spirit's halo takes the spirit over, and
// the drag draws a dotted path from it, one point every 18 points up to the
// power skill's limit, while the HUD's spirit bar shows the length left and
// slash input is off. Lifting the finger, or filling the path, sends the
// spirit along the dots; a drag too short for a path lets it fly on as before.
//
// One halo owns the drag at a time, and only from its touch-down: a finger
// that slides onto a halo, or a second finger on another one, is left to the
// slash lines.
#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "engine/runtime/Event.h"
#include "interactions/PathFlight.h"
#include "interactions/PulseCalls.h"

namespace game::interactions {

class SlashLines;
struct Ghost;

class SpiritPaths {
public:
    static constexpr double kBarFadeMs = 100, kScoreMoveMs = 120, kScoreDrop = 16;

    SpiritPaths(CallsPtr calls, SlashLines& slash) : calls_(std::move(calls)), slash_(slash), flight_(calls_) {}

    // The halo's touch listener (otherTouch hands every event here); true
    // when the event was handled.
    bool touchGhost(engine::Event& event);
    // A capture during a drag: the drawing ends as a drop without resuming
    // the spirit's old flight.
    void cancelDrag(const engine::ObjRef<>& halo);
    // Nothing in the game fills the list this empties.
    void removeAllcheckGhost() {}

    // 24 to 74 points for a power skill of 0 to 1000, not rounded.
    static double pathPointLimit();
    engine::ObjRef<> pathOwner() const;
    PathFlight& flight() { return flight_; }

private:
    bool began(const engine::ObjRef<>& halo, engine::Point at, long touchId);
    void moved(const engine::ObjRef<>& halo, engine::Point at, bool pausedAtArrival);
    void ended(const engine::ObjRef<>& halo, bool pausedAtArrival);
    void finish(const engine::ObjRef<>& halo, bool pausedAtArrival, bool startNow);
    void drop(const engine::ObjRef<>& halo, bool pausedAtArrival);
    void abandon(const engine::ObjRef<>& halo);
    void addPoint(const engine::ObjRef<>& halo, engine::Point at);
    void endDrawing(const engine::ObjRef<>& halo, bool slashOn = true);
    void freezeCheck(bool pausedAtArrival);
    static void showBar(bool shown);
    static double barStep();

    CallsPtr calls_;
    SlashLines& slash_;
    PathFlight flight_;
    engine::ObjRef<> pathOwner_;
    long ownerTouch_ = 0;  // the touch the owner holds
};

} // namespace game::interactions
