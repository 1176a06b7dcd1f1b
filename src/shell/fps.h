#pragma once
// The debug performance display (behind the debugFps switch): a strip of small
// texts along the top of the screen with the frame rate and its minimum over
// the last 30 samples, the texture memory, off the device the game's memory,
// and places for the running level's counters.
#include <array>
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/modules/Module.h"
#include "engine/timer/Timer.h"

namespace game {

class PerformanceOutput {
public:
    engine::ObjRef<engine::Group> group;
    engine::ObjRef<engine::Text> memory, framerate, maxmemory;
    // The level's counters.
    engine::ObjRef<engine::Text> ASObj, count, TOObj, TIMER, threeStar, timeB, MOVobj;

    // One run of the updater at frame-clock time now.
    void update(double now);

private:
    friend class fps;
    std::array<int, 30> samples_{};
    int written_ = 0;   // samples stored so far, at most 30
    int position_ = 0;  // next slot, 0-based
    double lastStamp_ = 0;
};

class fps : public engine::Module {
public:
    static constexpr const char* kName = "fps";

    // The module's one instance: the first call builds the display and starts
    // its 25 ms updater; later calls return the same instance.
    std::shared_ptr<PerformanceOutput> newOutput();
    engine::ObjRef<engine::Group> getGroup() const;
    // The updater is a plain repeating timer; unloading the module stops it.
    void onUnload() override;

private:
    std::shared_ptr<PerformanceOutput> instance_;
    engine::TimerHandle updater_;
};

} // namespace game
