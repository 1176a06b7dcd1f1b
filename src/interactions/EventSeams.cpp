#include "interactions/EventSeams.h"

#include "interactions/LevelLink.h"
#include "level/LevelMarks.h"
#include "level/level.h"
#include "shell/Game.h"
#include "shell/ScreenServices.h"

namespace game::interactions {

namespace {

// Runs fn on the loaded level, when there is one.
template <class Fn>
void onLevel(Fn fn) {
    if (auto l = level::current()) fn(*l);
}

} // namespace

void fillHandlerLevelCalls(LevelCalls& c) {
    c.isLevelPaused = [] {
        auto l = level::current();
        return l && l->isLevelPaused();
    };
    c.addMovingObjects = [](const Obj& o, const std::string& name) {
        onLevel([&](level::level& l) { l.state().addMovingObjects(o, name); });
    };
    c.addAllMovinglist = [](const Obj& o) { onLevel([&](level::level& l) { l.state().addAllMovinglist(o); }); };
    c.setCannonLoaded = [](bool on) {
        if (auto* f = level::rootFields()) f->cannonLoaded = on;
    };
}

EventSeams defaultSeams() {
    EventSeams s;
    s.level = levelLink();
    s.playSound = [](PlaySoundOptions o) { require<sound>()->playSound(std::move(o)); };
    fillHandlerLevelCalls(s.level);
    return s;
}

namespace {
int generationOf(const EventSeams& s) { return s.level.playGeneration ? s.level.playGeneration() : 0; }
} // namespace

Later::Later(const SeamsPtr& seams) : seams_(seams), generation_(seams ? generationOf(*seams) : 0) {}

SeamsPtr Later::get() const {
    auto s = seams_.lock();
    if (!s || generationOf(*s) != generation_) return nullptr;
    return s;
}

} // namespace game::interactions
