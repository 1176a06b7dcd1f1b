#pragma once
// A fresh headless engine per test (or per table case) with a started world
// and the game's gravity, plus helpers that make objects and record collision
// events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/harness/TestApp.h"
#include "engine/physics/Body.h"
#include "engine/physics/Joint.h"
#include "engine/physics/World.h"

namespace physics_test {

using namespace engine;
namespace ph = engine::physics;

// One collision delivery as a listener saw it.
struct Delivery {
    std::string to;  // the listening object's name, or "runtime"
    Event event;
};

// A fresh engine (current while it lives) with a started world.
class Scene {
public:
    Scene() {
        ph::start();
        ph::setGravity(0, 10);
    }
    virtual ~Scene() = default;

    // A w x h rectangle centred on (x, y).
    Rect& rect(const std::string& name, double x, double y, double w, double h) {
        Rect& r = *display::newRect(x - w / 2, y - h / 2, w, h);
        r.name = name;
        return r;
    }
    Circle& circle(const std::string& name, double x, double y, double radius) {
        Circle& c = *display::newCircle(x, y, radius);
        c.name = name;
        return c;
    }

    // Records every "collision" event that reaches obj's listeners.
    void listen(DisplayObject& obj) {
        obj.addEventListener("collision", makeListener([this, name = obj.name](Event& e) {
            deliveries.push_back({name, e});
            return false;
        }));
    }
    void listenRuntime() {
        runtimeListener = makeListener([this](Event& e) {
            deliveries.push_back({"runtime", e});
            return false;
        });
        app.engine().runtime().addEventListener("collision", runtimeListener);
    }
    std::vector<Delivery> deliveredTo(const std::string& to, const std::string& phase = "") const {
        std::vector<Delivery> out;
        for (const Delivery& d : deliveries)
            if (d.to == to && (phase.empty() || d.event.phase == phase)) out.push_back(d);
        return out;
    }

    TestApp app;
    std::vector<Delivery> deliveries;
    ListenerHandle runtimeListener;
};

class PhysicsTest : public ::testing::Test, public Scene {};

// A fixture of the given filter, for tables of filters.
inline ph::FixtureDef fixture(ph::CollisionFilter filter, bool sensor = false, double density = 1) {
    ph::FixtureDef f;
    f.density = density;
    f.isSensor = sensor;
    f.filter = filter;
    return f;
}

} // namespace physics_test
