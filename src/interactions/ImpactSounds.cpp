/*
 * Turns the start of a contact into a sound: the speeds give a strength, material and strength
 * pick a sound name, and the playSound seam receives it. COL_PLAYSOUND filters the contacts,
 * request looks the name up, and queueImpactSound notes each request in the shared max_cList,
 * whose length holds back further sounds. The evaluation lock is not tested here; that is left to
 * the caller, through locked() and takeLock().
 */
#include "interactions/ImpactSounds.h"

#include <cmath>
#include <map>

#include "engine/timer/Timer.h"
#include "interactions/EventObject.h"
#include "shell/Game.h"
#include "shell/Globals.h"
#include "shell/music.h"

namespace game::interactions {

std::optional<std::string> impactStrength(double impact) {
    if (impact <= 40) return std::nullopt;
    if (impact >= 250) return "hard";
    if (impact >= 150) return "med";
    return "low";
}

std::optional<std::string> getRandomSound(const std::string& material, const std::string& strength) {
    using Row = std::array<const char*, 3>;  // hard, med, low
    static const std::map<std::string, Row> table = {
        {"bounce", {"thud_1", "thud_2", "thud_3"}},
        {"jumperBounce", {"jumperbounce_1", "jumperbounce_1", "jumperbounce_2"}},
        {"stoneball", {"stone_ball_1", "stone_ball_2", "stone_ball_3"}},
        {"stone", {"stone_1", "stone_2", "stone_3"}},
        {"wood", {"wood_drop_1", "wood_drop_2", "wood_drop_3"}},
    };
    const auto row = table.find(material);
    if (row == table.end()) return std::nullopt;
    if (strength == "hard") return row->second[0];
    if (strength == "med") return row->second[1];
    if (strength == "low") return row->second[2];
    return std::nullopt;
}

double soundSpeed(engine::Point velocity) { return std::floor(speedOf(velocity) + 1.0); }

// The timer can outlive this object. The weak pointer expires together with alive_, so a late tick
// skips the write instead of touching freed memory.
void ImpactSounds::takeLock() {
    impactSoundLock_ = true;
    std::weak_ptr<bool> alive = alive_;
    engine::timer::performWithDelay(10, [this, alive](engine::TimerEvent&) {
        if (alive.lock()) impactSoundLock_ = false;
    });
}

void ImpactSounds::COL_PLAYSOUND(const ContactBody& first, const ContactBody& second, const std::string& phase) {
    if (phase != "began" || !first.obj || !second.obj) return;
    // Four entries still pass, five do not. One contact can add two, so the list can grow from
    // four to six.
    if (globals().max_cList.size() > impactSoundLimit) return;
    const bool firstHasMaterial = !material(*first.obj).empty();
    if (firstHasMaterial && soundOn()) {
        // Both speeds add up: sound speeds of 90 and 70 make 160 and give "med", where either
        // alone would give "low".
        const auto strength = impactStrength(soundSpeed(first.velocity) + soundSpeed(second.velocity));
        if (!strength) return;
        // The second request only adds a throttle entry: the carrier is still marked playing.
        if (!first.obj->name.empty()) request(first, *strength);
        if (!second.obj->name.empty()) request(first, *strength);
        return;
    }
    const ContactBody& sounding = firstHasMaterial ? first : second;
    const auto strength = impactStrength(soundSpeed(sounding.velocity));
    if (strength && !sounding.obj->name.empty()) request(sounding, *strength);
}

// The throttle entry is added even when the table has no sound for the material.
void ImpactSounds::request(const ContactBody& body, const std::string& strength) {
    if (auto name = getRandomSound(material(*body.obj), strength))
        callIf(seams_->playSound, PlaySoundOptions{.soundName = *name, .object = body.obj,
                                                  .volume = globals().sVol.Collision});
    queueImpactSound(body.obj);
}

// The timer drops whichever entry is last, not necessarily its own, which is enough where just the
// length is read, as in COL_PLAYSOUND.
void ImpactSounds::queueImpactSound(const Obj& body) {
    auto& list = globals().max_cList;
    list.push_back(static_cast<int>(list.size()) + 1);
    // Entries of a list made anew at replay come off the new list; an empty one stays empty.
    tnt()->newTimer(600, [](TimerEvent&) {
        auto& l = globals().max_cList;
        if (!l.empty()) l.pop_back();
    }, 1, "removeFromQue", engine::Value(body));
}

} // namespace game::interactions
