#pragma once
// Flyers: a flying creature dies at the first contact that counts, stops its
// mover, vanishes in smoke and feathers, counts its death once and releases
// its spirit.
#include "engine/runtime/Event.h"
#include "interactions/EventSeams.h"

namespace game::interactions {

class Damage;

class Flyers {
public:
    Flyers(SeamsPtr seams, Damage& damage) : seams_(std::move(seams)), damage_(damage) {}

    // The flyer's own collision listener.
    void COL_FLYER_STATIC(const Obj& flyer, const engine::Event& event);

private:
    bool counts(const engine::DisplayObject& flyer, const engine::Event& event) const;
    void vanish(const Obj& flyer);

    SeamsPtr seams_;
    Damage& damage_;
};

} // namespace game::interactions
