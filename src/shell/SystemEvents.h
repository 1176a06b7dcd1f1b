#pragma once
// The system events of main: the exit saves, a suspension pauses a level
// being played and a resume restores its background and resumes that level (or the menu music);
// a return after a long enough absence pays the rating reward; the resume dim.
#include <cstdint>
#include <optional>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"
#include "engine/runtime/Event.h"

namespace game {

class main;

class SystemEvents {
public:
    explicit SystemEvents(main& owner) : owner_(owner) {}

    void onSystemEvent(const engine::Event& event);
    // Dims the stage and the level for a second after a resume inside a level.
    void onResumeDim(const engine::Event& event);

private:
    void onSuspend();
    void onResume();
    void restoreBackground();
    void payRatingIfDue();

    main& owner_;
    std::optional<std::int64_t> ratingSuspendedAt_;
    // The level a suspension paused; only that one is resumed, once.
    engine::ObjRef<engine::Group> suspendedLevel_;  // wall-clock s of a suspension that stopped rTimer
};

// A level is up: level_display exists and the level runtime is loaded.
bool levelUp();

// The rate-the-game reward of 100 skill points, once: the red heart shows,
// ihaveRated becomes 1 and the skill screen shows the new points. Paid by the
// main menu's rating timer and by a resume long enough after a suspension
// that stopped it; nothing once ihaveRated is 1.
void payRatingReward();

} // namespace game
