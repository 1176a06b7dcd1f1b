#pragma once
// Bouncers: a bouncer springs (its "bounce" sequence and sound, locked for
// 200 ms) and keeps what it throws under watch, so the rest test waits for it.
// The throw itself is the fixture's restitution.
#include "interactions/EventSeams.h"

namespace game::interactions {

class Bouncers {
public:
    explicit Bouncers(SeamsPtr seams) : seams_(std::move(seams)) {}

    void COL_BOUNCER(const Obj& a, const Obj& b);
    static constexpr double kLockMs = 200, kWatchMs = 2000;

private:
    void spring(const Obj& bouncer);
    void watch(const Obj& thrown);

    SeamsPtr seams_;
};

} // namespace game::interactions
