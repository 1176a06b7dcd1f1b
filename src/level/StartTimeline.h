#pragma once
// The level start: new resets the state, makes the layers and returns the
// level root at once; the rest runs on a fixed timeline from that call:
//
//     100  load: the level file, the camera, the wiring pass, border sensors
//     800  run-up: tracked and moving lists, particle tick, rule check on
//     920  score board, debug display and spinner hidden
//    1160  the background captured into one picture, the physics layer fades in
//    1800  slash input on, the level running
//    2160  collisions and slash strokes count
//    2800  HUD up, dispatcher on, shimmer, joint sounds, clock, tutorials
//
// A level without a file or a camera is refused: the timeline stops and the
// game goes back to the level grid. A pause during the start holds: the
// steps after it leave slash input off and make their timers paused.
#include <string>

#include "engine/core/ObjRef.h"
#include "engine/display/Group.h"

namespace game::level {

class level;

class StartTimeline {
public:
    explicit StartTimeline(level& owner) : owner_(owner) {}

    engine::ObjRef<engine::Group> begin();
    // The frame-clock time new ran at.
    double startedAt() const { return startedAt_; }
    bool refused() const { return refused_; }

    static constexpr double kLoadMs = 100, kRunUpMs = 800, kHideMs = 120, kCaptureMs = 240, kRunMs = 1000,
                            kHudMs = 1000, kCollisionDelayMs = 1000, kZoomMs = 10, kFadeMs = 500,
                            kScreenshotMs = 250;

private:
    void resetState();
    void menuPosition();
    void setUp();
    void pointsGroup();
    void load();
    void refuse(const std::string& why);
    void runUp();
    void screenshotLabel();
    void hideForCapture();
    void capture();
    void afterCapture();
    void collisionsCount();
    void running();
    void hudUp();
    void tutorial();
    void editorStart();

    level& owner_;
    double startedAt_ = 0;
    bool refused_ = false;
};

} // namespace game::level
