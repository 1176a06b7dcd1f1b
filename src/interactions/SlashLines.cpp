#include "interactions/SlashLines.h"

#include <cmath>

#include "assets/CollisionFilter.h"
#include "engine/Engine.h"
#include "engine/display/Display.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "interactions/EventObject.h"
#include "leveldata/LevelObject.h"
#include "shell/Game.h"
#include "shell/Globals.h"

namespace game::interactions {

namespace physics = engine::physics;
using engine::Point;

SlashLines::SlashLines(CallsPtr calls) : calls_(std::move(calls)) {
    listener_ = engine::makeListener([this](engine::Event& e) { return drawSlashLine(e); });
}

SlashLines::~SlashLines() {
    if (engine::Engine::hasCurrent()) engine::Engine::current().runtime().removeEventListener("touch", listener_);
}

void SlashLines::slashLineMode(bool on) {
    globals().drawSlash = on;
    auto& runtime = engine::Engine::current().runtime();
    if (on) {
        engine::input::setMultitouch(false);
        runtime.addEventListener("touch", listener_);  // refused when already there
        return;
    }
    if (engine::system::environment() != "simulator") engine::input::setMultitouch(true);
    runtime.removeEventListener("touch", listener_);
}

bool SlashLines::drawSlashLine(engine::Event& e) {
    if (!globals().drawSlash || ask(calls_->onCollisionDelay)) return false;
    if (e.phase == "began") {
        points_.clear();
    } else if (e.phase == "moved") {
        points_.insert(points_.begin(), Point{e.x, e.y});
        if (points_.size() > 2) points_.pop_back();
        if (points_.size() < 2) return false;
        const Point cur = points_[0], prev = points_[1];
        if (std::hypot(cur.x - prev.x, cur.y - prev.y) >= kMinGap) makeSegment(prev, cur);
    } else {
        // "ended", and "cancelled" too: a stroke cut off by the system must not
        // join the next one's first move with a long segment.
        points_.clear();
    }
    return true;
}

// The segment lies in the object layer, which the camera may scale and move,
// so both ends are taken into its coordinates; the line's origin is the
// previous point, and its body an edge from there to the current point.
void SlashLines::makeSegment(Point from, Point to) const {
    auto layer = globals().ground_dis;
    if (!layer) return;
    const Point a = layer->contentToLocal(from), b = layer->contentToLocal(to);
    auto line = engine::display::newLine(a.x, a.y, b.x, b.y, layer);
    line->name = "line";
    line->setStrokeColor(255, 255, 255);
    line->strokeWidth = kWidth;
    line->alpha = kAlpha;
    line->data<leveldata::LevelObject>().Cmode = leveldata::LevelValue::text("line");
    marks(*line).isBreaker = true;

    physics::FixtureDef edge;
    edge.density = edge.friction = edge.bounce = 0;
    edge.isSensor = true;
    edge.filter = assets::filters::linkCut;
    edge.edge = {0, 0, b.x - a.x, b.y - a.y};
    physics::addBody(*line, physics::BodyType::Static, {edge});

    engine::TransitionParams shrink;
    shrink.strokeWidth = 0;
    shrink.time = kShrinkMs;
    shrink.onComplete = [](engine::DisplayObject& o) { o.removeSelf(); };
    engine::transition::to(line, shrink);
}

} // namespace game::interactions
