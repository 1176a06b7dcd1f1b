/*
 * Both makers work out Box rectangles from the camera's placement and hand them to sensorBar,
 * which builds a static sensor body in the ground layer, attaches a collision listener and
 * registers it with LG. That listener holds only a member pointer and looks the LevelEvents object
 * up when a collision arrives. The camera and the ground layer must stand before either maker is
 * called, and the HUD maker needs the HUD fields too; otherwise they return without building.
 */
#include "level/LevelSensors.h"

#include <cmath>

#include "assets/CollisionFilter.h"
#include "engine/display/Display.h"
#include "engine/physics/Body.h"
#include "engine/system/System.h"
#include "level/LevelMarks.h"
#include "level/level.h"
#include "leveldata/LevelCamera.h"
#include "shell/Game.h"
#include "shell/LG.h"

namespace game::level {
namespace {

namespace physics = engine::physics;
using engine::ObjRef;

using Listener = bool (LevelEvents::*)(engine::Event&);

struct Box {
    const char* id;
    double left, top, width, height;
};

ObjRef<> sensorBar(const Box& b, const char* name, Listener fn, double alpha) {
    auto ground = globals().ground_dis;
    // A size below 1 or not finite becomes 1, so the rectangle has a positive area; a left or top
    // that is not finite gives an empty reference instead of a bar.
    const double w = std::isfinite(b.width) ? std::max(b.width, 1.0) : 1;
    const double h = std::isfinite(b.height) ? std::max(b.height, 1.0) : 1;
    if (!ground || !std::isfinite(b.left) || !std::isfinite(b.top)) return {};
    auto bar = engine::display::newRect(b.left, b.top, w, h, ground);
    bar->alpha = alpha;
    bar->name = name;
    bar->id = b.id;
    physics::FixtureDef f;
    f.density = f.friction = f.bounce = 0;
    f.isSensor = true;
    f.filter = assets::filters::spiritTarget;
    physics::addBody(*bar, physics::BodyType::Static, {f});
    auto listener = eventsListener(fn);
    bar->addEventListener("collision", listener);
    require<LG>()->addEventListObject(bar, "collision", {listener});
    return bar;
}

} // namespace

engine::ListenerHandle eventsListener(Listener fn) {
    return engine::makeListener([fn](engine::Event& e) {
        auto events = screenServices().levelEvents.get();
        return events ? ((*events).*fn)(e) : false;
    });
}

void makeBorderSensors(level& owner) {
    const leveldata::LevelCamera* cam = leveldata::CAM();
    auto ground = globals().ground_dis;
    if (!cam || !ground) return;
    const double W = owner.state().W, H = owner.state().H;
    const double groundW = ground->contentWidth() + 100, groundH = ground->contentHeight() + 100;
    // With the camera at y 160, H 320 and yScale 1, "top" gets 160 - 160 - 50 = -50 and "bottom"
    // 160 + 160 + 50 = 370: each stands 50 units beyond the view.
    const Box boxes[] = {
        {"top", cam->x - cam->contentWidth / 2, cam->y - (H / 2) * cam->yScale - 50, groundW, 8},
        {"bottom", cam->x - cam->contentWidth / 2, cam->y + (H / 2) * cam->yScale + 50, groundW, 8},
        {"left", cam->x - (W / 2) * cam->xScale - 50, cam->y - cam->contentHeight / 2, 8, groundH},
        {"right", cam->x + (W / 2) * cam->xScale + 50, cam->y - cam->contentHeight / 2, 8, groundH},
    };
    for (const Box& b : boxes) {
        auto bar = sensorBar(b, "ghostKiller", &LevelEvents::killGhost, 1);
        if (bar) bar->isVisible = false;
        // The ids are char pointers, so a string is built to compare the text and not the
        // addresses.
        if (bar && std::string(b.id) == "top") groundFields()->TOPBORDER = bar;
    }
}

void makeHudSensors(level& owner) {
    const leveldata::LevelCamera* cam = leveldata::CAM();
    auto ground = globals().ground_dis;
    const LevelHudFields* hud = hudFields();
    if (!cam || !ground || !hud) return;
    const double ox = engine::system::screenOriginX(), oy = engine::system::screenOriginY();
    const engine::Point c = ground->contentToLocal({ox, oy});
    const double W = owner.state().W, H = owner.state().H, sx = cam->xScale, sy = cam->yScale;
    // The tops use each control's height (the bars sit on the bottom edge).
    const auto box = [&](const char* id, const ObjRef<>& control, double left, double widthScale) {
        if (!control) return;
        // With c.y 0, H 320, sy 1, oy 0 and a control 40 high, the top is 160 - 40 = 120.
        const double top = c.y + (H / 2) * sy - oy - control->contentHeight() * sy;
        sensorBar({id, left, top, control->contentWidth() * widthScale, control->contentHeight() * sy}, id,
                  &LevelEvents::buttonCollision, 0);
    };
    if (hud->GEAR) box("GEAR", hud->GEAR, c.x - (W / 2) * sx - ox, sy);
    // The bar's own width is subtracted, in the same sy scale it is built with, so that its right
    // edge meets the computed side.
    if (hud->REPLAY) box("REPLAY", hud->REPLAY, c.x + (W / 2) * sx - ox - hud->REPLAY->contentWidth() * sy, sy);
    if (hud->timefreeze_dis) box("SPIRIT", hud->timefreeze_dis, c.x - 35 * sx, sx);
}

} // namespace game::level
