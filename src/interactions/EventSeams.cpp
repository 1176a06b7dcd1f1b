/*
 * Supplies the default level link and sound player, and lets delayed callbacks check that their
 * play is still the current one.
 */
#include "interactions/EventSeams.h"

#include "interactions/LevelLink.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"

namespace game::interactions {

EventSeams defaultSeams() {
    EventSeams s;
    s.level = levelLink();
    s.playSound = [](PlaySoundOptions o) { require<sound>()->playSound(std::move(o)); };
    return s;
}

namespace {
// Without playGeneration both sides compare 0, so only the seams' lifetime decides.
int generationOf(const EventSeams& s) { return s.level.playGeneration ? s.level.playGeneration() : 0; }
} // namespace

Later::Later(const SeamsPtr& seams) : seams_(seams), generation_(seams ? generationOf(*seams) : 0) {}

SeamsPtr Later::get() const {
    auto s = seams_.lock();
    if (!s || generationOf(*s) != generation_) return nullptr;
    return s;
}

} // namespace game::interactions
