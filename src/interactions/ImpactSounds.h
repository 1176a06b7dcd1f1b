#pragma once
// Impact sounds: the material-by-strength table, the 10 ms evaluation lock and
// the throttle (max_cList) that keeps a pile of falling objects from sounding
// every contact.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "interactions/EventSeams.h"

namespace game::interactions {

// One body of a contact with its velocity before the solve.
struct ContactBody {
    Obj obj;
    engine::Point velocity;
};

// "hard", "med", "low", or nothing at 40 and below.
std::optional<std::string> impactStrength(double impact);
// The table of materials; nothing for a material it does not hold.
std::optional<std::string> getRandomSound(const std::string& material, const std::string& strength);
// A body's speed for the sound: its length plus 0.5, a half rounding up (1 at rest).
double soundSpeed(engine::Point velocity);

class ImpactSounds {
public:
    static constexpr std::size_t impactSoundLimit = 4;

    explicit ImpactSounds(SeamsPtr seams) : seams_(std::move(seams)) {}

    // The lock is clear; taking it clears it again 10 ms later (plain clock).
    bool locked() const { return impactSoundLock_; }
    void takeLock();
    void COL_PLAYSOUND(const ContactBody& first, const ContactBody& second, const std::string& phase);

private:
    void request(const ContactBody& body, const std::string& strength);
    void queueImpactSound(const Obj& body);

    SeamsPtr seams_;
    bool impactSoundLock_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace game::interactions
