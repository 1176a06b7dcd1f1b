#pragma once
// The events fixture with the real per-kind handlers, a physics world without
// gravity, the level's layer groups and a HUD group, so that hand-built
// objects carrying the wiring's fields meet the handlers as in a level.
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/physics/World.h"
#include "interactions/EventsFixture.h"
#include "interactions/HandlerSupport.h"
#include "shell/Globals.h"

namespace testsupport {

struct HandlersFixture : EventsFixture {
    // In the constructor, so that the fixtures' own members can be built in the world.
    HandlersFixture() {
        engine::physics::start();
        engine::physics::setGravity(0, 0);
        auto& g = game::globals();
        auto& stage = fresh.app.engine().stage();
        g.level_display = engine::display::newGroup(&stage);
        g.ground_dis = engine::display::newGroup(g.level_display);
        g.gameUI_dis = engine::display::newGroup(&stage);
    }
    void SetUp() override {
        EventsFixture::SetUp();
        realHandlers();
    }

    // A named object in the physics layer at (x, y) with a body of that type.
    Obj bodied(const std::string& name, double x, double y,
               engine::physics::BodyType type = engine::physics::BodyType::Dynamic,
               std::map<std::string, std::string> fields = {}) {
        Obj o = object(name, std::move(fields));
        game::globals().ground_dis->insert(o);
        o->x = x, o->y = y;
        engine::physics::addBody(*o, type);
        return o;
    }

    // A contact event on an object's own listener.
    static engine::Event touching(const Obj& self, const Obj& other, const std::string& phase = "began") {
        engine::Event e;
        e.name = "collision";
        e.phase = phase;
        e.target = self;
        e.other = other;
        return e;
    }
};

} // namespace testsupport
