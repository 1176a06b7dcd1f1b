#pragma once
// The level runner with the real interactions: a fixture level started on
// the virtual clock, levelEvents and pluseEvents in their slots, and helpers
// for the segments a swipe leaves on the object layer.
#include <tuple>
#include <vector>

#include "engine/display/Shapes.h"
#include "engine/physics/Body.h"
#include "interactions/Ghost.h"
#include "interactions/Register.h"
#include "interactions/levelEvents.h"
#include "interactions/pluseEvents.h"
#include "level/LevelRunner.h"

namespace testsupport {

// A released spirit as far as its path is concerned: an invisible, touchable
// halo with a kinematic body that carries the path listener, an image on the
// level's steerable list, and a flight towards the top right.
struct Spirit {
    engine::ObjRef<> halo, image;
    game::interactions::Ghost& ghost() const { return halo->data<game::interactions::Ghost>(); }
};

struct Segment {
    engine::Point from, to;  // in the object layer
};

class PulseRunner : public leveltest::LevelRunner {
public:
    PulseRunner() { game::registerInteractions(game::screenServices()); }

    std::shared_ptr<game::interactions::pluseEvents> pe() { return game::require<game::interactions::pluseEvents>(); }
    std::shared_ptr<game::interactions::levelEvents> evt() { return game::require<game::interactions::levelEvents>(); }

    // Started and past the collision delay and the dispatcher's switch-on.
    void startRunning(const std::string& name = "ep_1_lvl_2") {
        startPlayable(name);
        runUntil([&] { return state()["levelStarted"] == "1"; }, 5000);
    }

    Spirit spirit(double x, double y, double flightMs = 6000) {
        auto layer = g().ground_dis;
        Spirit s;
        auto image = engine::display::newRect(x - 15, y - 15, 30, 30, layer);
        image->name = "dyObj";
        s.image = image;
        auto halo = engine::display::newCircle(x, y, 30, layer);
        halo->name = "dy_body";
        halo->isVisible = false;
        halo->isHitTestable = true;
        engine::physics::addBody(*halo, engine::physics::BodyType::Kinematic);
        s.halo = halo;
        auto& ghost = halo->data<game::interactions::Ghost>();
        ghost.mainbody = s.halo;
        ghost.imagebody = s.image;
        ghost.otherTouch = engine::makeListener([](engine::Event& e) {
            auto pe = game::screenServices().pluseEvents.get();
            return pe && pe->otherTouch(e);
        });
        halo->addEventListener("touch", ghost.otherTouch);
        engine::TransitionParams fly;
        fly.x = 460;
        fly.y = 20;
        fly.time = flightMs;
        ghost.tween = game::tnt()->newTransition(s.halo, fly, "ghostTween");
        ghost.Tweening = true;
        runtime()->state().addActiveSpirits(s.image);
        return s;
    }

    // One touch phase per frame at content points.
    void touches(const std::vector<std::tuple<const char*, double, double>>& list, long id = 1) {
        for (const auto& [phase, x, y] : list) {
            touch(phase, x, y, id);
            app.advanceFrames(1);
        }
    }

    int steerable() { return runtime()->state().getPathingSpirits().value_or(-1); }

    std::vector<Segment> segments() {
        std::vector<Segment> out;
        auto layer = g().ground_dis;
        if (!layer) return out;
        for (const auto& child : layer->children()) {
            auto* line = dynamic_cast<engine::Line*>(child.get());
            if (!line || line->name != "line" || line->points.size() != 2) continue;
            out.push_back({{line->x, line->y}, {line->x + line->points[1].x, line->y + line->points[1].y}});
        }
        return out;
    }
};

} // namespace testsupport
