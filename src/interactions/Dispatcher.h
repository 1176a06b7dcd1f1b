#pragma once
// The collision dispatcher: filters a contact of the running level, lights a
// bomb that is hit, plays the impact sound and hands the pair to the first
// handler whose rule matches.
#include "engine/runtime/Event.h"
#include "interactions/EventSeams.h"
#include "interactions/ImpactSounds.h"

namespace game::interactions {

class Damage;

class Dispatcher {
public:
    Dispatcher(SeamsPtr seams, ImpactSounds& sounds, Damage& damage)
        : seams_(std::move(seams)), sounds_(sounds), damage_(damage) {}

    // The runtime collision listener's body.
    void onCollision(engine::Event& event);
    void onBombCollision(const Obj& bomb, const Obj& hitter);

private:
    // Steps 9 and 10: the first matching handler rule.
    void dispatch(const ContactBody& first, const ContactBody& second, engine::Event& event);

    SeamsPtr seams_;
    ImpactSounds& sounds_;
    Damage& damage_;
};

} // namespace game::interactions
