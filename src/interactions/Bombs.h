#pragma once
// Bombs: when a fuse burns down the bomb explodes. A blast circle of 120
// points pushes the bodies it overlaps away from the bomb and hurts them, and
// knocks bobble heads off; the bomb dies and its explosion plays. A bomb that
// fell into a kill zone just goes out.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/runtime/Event.h"
#include "interactions/EventSeams.h"

namespace game::interactions {

class BobbleHeadHits;
class Damage;

// The fields of a blast circle.
struct BlastFields : engine::Component {
    std::string myName = "circle";
    std::string uuid;
    std::optional<double> strength;  // the bomb's cam_left; absent (or not finite) reads 15
};

// What the blast does to one body at offset (dx, dy) from its centre.
struct BlastHit {
    engine::Point impulse;
    double damage = 0;
};
// The push along the unit direction times strength (halved for a bomb) and
// the damage (|ux| + |uy|) x 150, the same in every direction of a kind (a
// bomb takes none); nothing at the centre.
BlastHit blastHit(double dx, double dy, double strength, bool isBomb);

class Bombs {
public:
    Bombs(SeamsPtr seams, Damage& damage, BobbleHeadHits& heads)
        : seams_(std::move(seams)), damage_(damage), heads_(heads) {}

    // The end of a bomb's fuse.
    void setBomb(const Obj& bomb);
    // The blast circle's collision listener.
    void onLocalCollision(const Obj& blast, const engine::Event& event);
    // Does nothing in play (the fuse's end calls it without a point).
    void explodeManual(std::optional<double> x, std::optional<double> y, const Obj& blast);

    static constexpr double kRadius = 120, kBlastMs = 500, kDefaultStrength = 15, kExplosionSize = 240;

private:
    Obj makeBlast(const Obj& bomb);
    void explosion(const engine::DisplayObject& bomb);
    void push(const Obj& blast, const Obj& body);

    SeamsPtr seams_;
    Damage& damage_;
    BobbleHeadHits& heads_;
};

} // namespace game::interactions
