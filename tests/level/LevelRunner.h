#pragma once
// The level-runner harness: a fresh game with the real level reader and level
// runtime and recording fakes in every other slot, fixture levels written by
// field name, a level started as the screen switch starts it, the level's
// clock, input, and the level's state as key=value text.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/display/Display.h"
#include "engine/display/HitTest.h"
#include "engine/input/InputQueue.h"
#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "engine/core/NumText.h"
#include "level/LevelMarks.h"
#include "level/ObjectFields.h"
#include "level/Register.h"
#include "level/StartTimeline.h"
#include "level/level.h"
#include "leveldata/LevelObject.h"
#include "leveldata/LevelTestSupport.h"
#include "leveldata/Register.h"
#include "shell/l_gameMain.h"
#include "support/FakeScreens.h"

namespace leveltest {

using game::level::level;

// The records of a small level: a camera and what a test adds. The kinds the
// reader does not build yet are added in code (addObject).
inline std::string playableLevel(std::vector<std::string> more = {}) {
    std::vector<std::string> all{camera()};
    all.insert(all.end(), more.begin(), more.end());
    return lines(all);
}

class LevelRunner : public LevelFixture {
public:
    explicit LevelRunner(const std::string& profile = "linux", bool highRes = true) : LevelFixture(profile, highRes) {
        game::ScreenServices& s = game::screenServices();
        game::registerLeveldata(s);
        game::registerLevel(s);
        fakes.install(s);
        g().g_saveData.push_back(game::GlobalSaveRecord::fresh());
    }

    // Starts a level directly, as the screen switch's level build does: the
    // level groups, the HUD (with its controls), setLevel and new.
    void startLevel(const std::string& name) {
        game::regenGameCore();
        game::buildHud();
        addHudControls();
        g().curLevel = name;
        auto lvl = runtime();
        lvl->setLevel(name);
        lvl->newLevel();
    }

    // Starts a level through the screen switch's "nextlevel", as the game
    // does between levels; returns once the level's new has run.
    bool startThroughSwitch(const std::string& name) {
        g().levelNewAt.reset();
        game::require<game::l_gameMain>()->CoreScreens("nextlevel", name);
        return app.runUntil([&] { return g().levelNewAt.has_value(); }, 2000);
    }

    // A fixture level of its name with a camera (and more records), started.
    void startPlayable(const std::string& name = "ep_1_lvl_2", std::vector<std::string> more = {}) {
        writeLevel(name, playableLevel(std::move(more)));
        startLevel(name);
    }

    // An object of the physics layer as the spawn builder will make it: a
    // rectangle with the reader's fields and a body, registered for replay.
    engine::ObjRef<> addObject(const std::string& name, double x, double y,
                               engine::physics::BodyType type = engine::physics::BodyType::Dynamic,
                               const std::function<void(game::leveldata::LevelObject&)>& fields = {}) {
        auto r = engine::display::newRect(x - 10, y - 10, 20, 20, g().ground_dis);
        r->name = name;
        auto& f = r->data<game::leveldata::LevelObject>();
        f.objType = game::leveldata::LevelValue::text("spawn");
        if (fields) fields(f);
        engine::physics::addBody(*r, type);
        engine::ObjRef<> ref(r);
        runtime()->addResetObject(ref);
        return ref;
    }

    std::shared_ptr<level> runtime() { return game::require<level>(); }
    // Frame-clock ms since new ran.
    double levelTime() { return app.now() - runtime()->start().startedAt(); }
    void advanceToLevelTime(double ms) {
        if (ms > levelTime()) app.advanceMs(ms - levelTime());
    }
    bool runUntil(const std::function<bool()>& pred, double timeoutMs) { return app.runUntil(pred, timeoutMs); }

    // Input at content points, delivered in the next input phase through the
    // engine's own hit-testing, as a script's would be.
    void tap(double x, double y) { push({.kind = Kind::Tap, .x = x, .y = y}); }
    void touch(const std::string& phase, double x, double y, long id = 1) {
        push({.kind = Kind::Touch, .phase = phase, .x = x, .y = y, .id = id});
    }
    void drag(double x0, double y0, double x1, double y1, int steps = 5) {
        touch("began", x0, y0);
        for (int i = 1; i <= steps; ++i)
            touch("moved", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        touch("ended", x1, y1);
    }
    void key(const std::string& name) {
        push({.kind = Kind::Key, .phase = "down", .keyName = name});
        push({.kind = Kind::Key, .phase = "up", .keyName = name});
    }
    void suspend() { push({.kind = Kind::System, .type = "applicationSuspend"}); }
    void resume() { push({.kind = Kind::System, .type = "applicationResume"}); }
    // Taps the centre of the first visible object with that id; fails the
    // test (and taps nothing) when nothing there can be hit.
    bool tapObject(const std::string& id) {
        const auto found = app.findAll([&](const engine::DisplayObject& o) { return o.id == id && o.isVisible; });
        engine::DisplayObject* target = found.empty() ? nullptr : found.front();
        if (!target) {
            ADD_FAILURE() << "no object " << id;
            return false;
        }
        engine::Point centre;
        if (!engine::display::canTapCentre(app.stage(), *target, &centre)) {
            ADD_FAILURE() << "nothing of " << id << " can be hit";
            return false;
        }
        tap(centre.x, centre.y);
        app.advanceFrames(1);
        return true;
    }

    // The level's state by name, flags 0 or 1, GUI_MODE empty for nil.
    std::map<std::string, std::string> state() {
        std::map<std::string, std::string> out;
        for (auto& [k, v] : runtime()->stateLines()) out[k] = v;
        return out;
    }

    testsupport::FakeScreens fakes;

private:
    using Kind = engine::InjectedInput::Kind;
    void push(engine::InjectedInput in) { app.engine().input().push(std::move(in)); }

    // The controls the real HUD carries, at its corners, when it is not there.
    void addHudControls() {
        auto hud = g().gameUI_dis;
        if (!hud) return;
        auto& f = hud->data<game::LevelHudFields>();
        // A group holding one rect, as the HUD builds its buttons.
        const auto control = [&](double left, double top, double w, double h, const char* id) {
            auto button = engine::display::newGroup(hud);
            button->id = id;
            engine::display::newRect(left, top, w, h, button);
            return button;
        };
        // A real HUD (the in-level screens registered) keeps its own.
        if (f.GEAR) return;
        f.GEAR = control(0, 270, 50, 50, "pause_in");
        f.REPLAY = control(430, 270, 50, 50, "replay");
        f.timefreeze_dis = control(205, 270, 70, 50, "timefreeze");
        f.timefreeze_dis->isVisible = false;
    }
};

} // namespace leveltest
