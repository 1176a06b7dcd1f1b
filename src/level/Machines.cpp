/*
 * Binds machine wiring and replay to the shared seams as callbacks that look up the current level
 * at the moment of the call, so a single registration serves one level after another and a call
 * with no level does nothing.
 */
#include "level/Machines.h"

#include "level/Cannons.h"
#include "level/Gears.h"
#include "level/LevelSeams.h"
#include "level/Links.h"
#include "level/Movers.h"
#include "level/Replay.h"
#include "level/level.h"

namespace game::level {
namespace {

using Wire = void (*)(level&, const engine::ObjRef<>&);

// An empty object is dropped before the wire function runs; the bool of the seam's signature is
// ignored.
std::function<void(const engine::ObjRef<>&, bool)> wired(Wire fn) {
    return [fn](const engine::ObjRef<>& obj, bool) {
        if (auto l = current(); l && obj) fn(*l, obj);
    };
}

} // namespace

void registerMachines() {
    LevelSeams& s = seams();
    s.wireCannon = wired(&wireCannon);
    s.wireGear = wired(&wireGear);
    s.wireLink = wired(&wireLink);
    s.wireMover = wired(&wireMover);
    s.resetLevel = [] {
        if (auto l = current()) l->replay().resetLevel();
    };
    s.isReplaying = [] {
        auto l = current();
        return l && l->replay().isReplaying();
    };
}

} // namespace game::level
