/*
 * Helpers for the front end's taps, delays and sheet pictures. takeFocus and its timed release
 * share one global flag, and the release goes through after; addTap and frameImage accept absent
 * objects and sheets, so callers can chain them without checks.
 */
#include "frontend/FrontEndTaps.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/system/System.h"
#include "engine/timer/Timer.h"
#include "shell/Game.h"
#include "shell/sound.h"

namespace game {
namespace {
constexpr double kFocusMs = 100;
}

void playClick() {
    const long n = engine::Engine::current().random().random(3);
    require<sound>()->playSound({.soundName = "click_" + std::to_string(n), .volume = globals().sVol.ui});
}

bool takeFocus() {
    Globals& g = globals();
    // A refused call does not restart the timer, so rapid tapping cannot prolong the wait.
    if (g.focus) return false;
    g.focus = true;
    after(kFocusMs, [] { globals().focus = false; });
    return true;
}

void after(double ms, std::function<void()> fn) {
    engine::timer::performWithDelay(ms, [fn = std::move(fn)](engine::TimerEvent&) { fn(); });
}

void addTap(const engine::ObjRef<>& obj, std::function<void(engine::Event&)> fn) {
    if (!obj) return;
    // The tap counts as handled whatever fn does, because the wrapper returns true itself.
    auto listener = engine::makeListener([fn = std::move(fn)](engine::Event& e) {
        fn(e);
        return true;
    });
    obj->addEventListener("tap", listener);
    // The list gets the same listener that obj got, so a removal can match it.
    require<LG>()->addEventListObject(obj, "tap", engine::Listener{listener, {}});
}

engine::ObjRef<engine::Image> frameImage(const std::shared_ptr<ImageSheetEntry>& sheet, const std::string& frame,
                                         double w, double h, engine::Parent parent) {
    if (!sheet || !sheet->obj) return {};
    const int n = sheet->frame(frame);
    // Frame 0 means that the sheet has no frame of that name.
    if (n == 0) {
        engine::log("No frame " + frame + " in " + sheet->name);
        return {};
    }
    return engine::display::newImageRect(sheet->obj, n, w, h, parent);
}

VisibleArea visibleArea() {
    namespace sys = engine::system;
    return {sys::screenOriginX(), sys::screenOriginY(), sys::viewableWidth(), sys::viewableHeight()};
}

} // namespace game
