#pragma once
// The dots of a spirit's path and the flight along them: the dots that trail
// the finger, the final drawing with its green arrow, and the legs from dot
// to dot at the speed skill's pace, after which the spirit flies straight on.
#include <optional>

#include "engine/core/Geometry.h"
#include "engine/core/ObjRef.h"
#include "interactions/PulseCalls.h"

namespace game::interactions {

struct Ghost;

class PathFlight {
public:
    static constexpr double kSpacing = 18, kDotSize = 8, kArrowSize = 14, kArrowAlpha = 0.8, kDrawnAlpha = 0.5;
    static constexpr double kDotShrinkMs = 250;

    explicit PathFlight(CallsPtr calls) : calls_(std::move(calls)) {}

    // Points per second, read afresh at every leg.
    static double pathSpeed();

    void drawLine(const engine::ObjRef<>& halo);
    // The final drawing; true when it ends in an arrow (at least 2 dots).
    bool redrawPath(const engine::ObjRef<>& halo);
    void moveAlongPath(const engine::ObjRef<>& halo);
    // Removes every dot and empties the list.
    static void removeDots(Ghost& path);

    static std::optional<double> distanceBetween(const engine::ObjRef<>& obj, std::optional<double> x,
                                                 std::optional<double> y);
    static void getTotalLength(Ghost& path);

private:
    engine::ObjRef<> dot(const engine::ObjRef<>& halo, engine::Point at) const;
    void arrowInPlace(const engine::ObjRef<>& halo, Ghost& path) const;
    void leg(const engine::ObjRef<>& halo, bool paused);
    void legDone(const engine::ObjRef<>& halo);
    void flyStraightOn(const engine::ObjRef<>& halo, double rotation) const;

    CallsPtr calls_;
};

} // namespace game::interactions
