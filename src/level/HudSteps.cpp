/*
 * Shared helpers that keep no state of their own: they work on the HUD's fields, the save record
 * and the HUD image sheet, looked up afresh at each call.
 */
#include "level/HudSteps.h"

#include "engine/display/Display.h"
#include "engine/system/System.h"
#include "engine/timer/Transition.h"
#include "level/LevelMarks.h"
#include "level/level.h"
#include "shell/Game.h"
#include "shell/LG.h"
#include "shell/Trace.h"
#include "shell/dmBitmapFont.h"

namespace game::level {

// For a missing object done never runs either, so work that must happen cannot hang on it.
void fade(const engine::ObjRef<>& obj, double alpha, double ms, std::function<void(engine::DisplayObject&)> done) {
    if (!obj) return;
    engine::TransitionParams p;
    p.alpha = alpha;
    p.time = ms;
    p.onComplete = std::move(done);
    engine::transition::to(obj, p);
}

void overlay(level& l, bool on) {
    LevelHudFields* hud = hudFields();
    if (!hud || !hud->screen_overlay) return;
    // Half of W plus the screen origin: 480 and -40 give 200. Only x changes, so an overlay faded
    // to alpha 0 stays unseen until its alpha is raised.
    hud->screen_overlay->x = on ? l.state().W / 2 + engine::system::screenOriginX() : -2000;
}

// Record 1 must exist. The result is a reference, so a write through it changes the shared record.
GlobalSaveRecord& settings() { return globals().g_saveData[1]; }

void setCount(const engine::ObjRef<engine::Group>& text, double n) {
    if (auto t = text.as<BitmapText>()) t->setText(n);
}

engine::ObjRef<engine::DisplayObject> uiImage(const char* frame, double w, double h, double x, double y,
                                              const engine::ObjRef<engine::Group>& parent) {
    auto sheet = require<LG>()->getImageSheet("is_lm_level_ui");
    // Frame 0 stands for not found, so a missing sheet, a sheet without its image and an unknown
    // name all leave by the same exit.
    const int n = sheet && sheet->obj ? sheet->frame(frame) : 0;
    if (!n) {
        trace("level", std::string("no frame ") + frame);
        return {};
    }
    auto image = engine::display::newImageRect(sheet->obj, n, w, h, parent);
    image->x = x;
    image->y = y;
    return image;
}

bool bombMoving() {
    const LevelClockFields* c = clockFields();
    return c && c->bombMoving;
}

} // namespace game::level
