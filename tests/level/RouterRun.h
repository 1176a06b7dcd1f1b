/*
 * Sets up a running level whose HUD buttons can be pressed from a test, with taps going straight
 * into the level's own tap handler. Starting play builds the level first, then adds the panel
 * objects to its HUD, then runs the clock to 4000 ms; presses belong after that. Replay calls go
 * through the global seams, which this harness takes over for its lifetime, so two of them must
 * not live at once.
 */
#pragma once
// The level-runner harness with the HUD fields the button router reads, and
// recording stand-ins for replay in place.
#include <string>
#include <vector>

#include "level/LevelRunner.h"
#include "level/LevelSeams.h"
#include "shell/FakeTap.h"
#include "shell/main.h"

namespace leveltest {

using game::level::displayFields;
using game::level::hudFields;
using game::level::rootFields;

// A level in play with the HUD fields the router reads, and recording
// stand-ins for replay in place.
class RouterRun : public LevelRunner {
public:
    // Both hooks capture this object, so it must stay where it was built until the destructor
    // clears them. A reset is only noted with its time; the level itself is not replayed.
    RouterRun() {
        auto& s = game::level::seams();
        s.resetLevel = [this] { resets.push_back(app.now()); };
        s.isReplaying = [this] { return replayingNow; };
    }
    // The seams outlive the harness. Left set, they would call into a destroyed object in the next
    // test.
    ~RouterRun() {
        auto& s = game::level::seams();
        s.resetLevel = nullptr;
        s.isReplaying = nullptr;
    }

    // addPanel() needs the HUD group, so it comes after the start and before time moves on.
    void play(const std::string& name = "ep_1_lvl_2") {
        startPlayable(name);
        addPanel();
        advanceToLevelTime(4000);
    }

    // The tap count is written after the event is made, so numTaps decides it whatever FakeTap
    // puts there.
    void press(const engine::ObjRef<>& button, const std::string& id, int numTaps = 1) {
        engine::Event e = game::FakeTap(button, id);
        e.numTaps = numTaps;
        runtime()->LevelGUItap(e);
    }
    void gear() { press(hudFields()->GEAR, "pause_in"); }
    // The back key, as the shell's key listener gets it (which waits for the string table).
    void backKey() {
        // Fills the table only when it is empty, so that the key is not held back and strings
        // already loaded stay.
        if (g().STR_.empty()) g().STR_.push_back("s1");
        engine::Event key;
        key.name = "key";
        key.keyName = "back";
        key.phase = "down";
        game::require<game::main>()->onKeyEvent(key);
    }
    // An unset mode reads as an empty string, so tests can compare it directly.
    std::string mode() { return displayFields()->GUI_MODE.value_or(""); }
    int popGear() { return rootFields()->POP_GEAR; }

    // App clock time of each reset asked for, in order; its size is the number of requests.
    std::vector<double> resets;
    // Read anew at every query, so a test can flip it in mid-run.
    bool replayingNow = false;

    void addPanel() {
        auto hud = g().gameUI_dis;
        auto& f = hud->data<game::LevelHudFields>();
        f.slider_left = engine::display::newGroup(hud);
        f.slider_left->name = "slider_left";
        f.myRec = engine::display::newRect(0, 270, 20, 54, f.slider_left);
        f.myRec->isVisible = false;
        f.gear = engine::display::newRect(0, 270, 40, 40, hud);
        f.gearStop = engine::display::newRect(0, 270, 40, 40, hud);
        f.gearStop->isVisible = false;
        f.replayBase = engine::display::newRect(430, 270, 40, 40, hud);
        f.replayImage = engine::display::newRect(430, 270, 40, 40, hud);
        f.replayStop = engine::display::newRect(430, 270, 40, 40, hud);
        f.replayStop->isVisible = false;
        f.screen_overlay = engine::display::newRect(0, 0, 480, 320, hud);
        // Parked far left of the 480 wide screen, so it starts out covering nothing.
        f.screen_overlay->x = -2000;
        f.offObj = engine::display::newRect(0, 0, 10, 10, hud);
        f.offObj->alpha = 0;
        f.myOff = engine::display::newRect(0, 0, 10, 10, hud);
        f.myOff->alpha = 0;
        // Index 4 is the bomb item that the spirit bomb tests press.
        for (int i = 0; i < 5; ++i) {
            f.GEAROBJECTS[i] = engine::display::newGroup(f.slider_left);
            f.GEAROBJECTS[i]->isVisible = false;
        }
        // A second reference to the gear button, which is not made here and so must already be
        // set.
        f.GearBut = f.GEAR;
        for (auto& border : f.BORDER) {
            border = engine::display::newRect(0, 0, 480, 8);
            border->isVisible = false;
        }
    }
};

} // namespace leveltest
