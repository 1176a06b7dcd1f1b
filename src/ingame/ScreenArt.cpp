/*
 * Builds pictures and tapped controls under the parent a caller passes, and wraps one-shot fades
 * and delays in plain callbacks. Missing art gives a null reference and a missing path or table
 * line an empty string, so a screen can be laid out without them as long as callers test what they
 * get.
 */
#include "ingame/ScreenArt.h"

#include "engine/core/Log.h"
#include "engine/display/Display.h"
#include "engine/files/Files.h"
#include "engine/timer/Timer.h"
#include "engine/timer/Transition.h"
#include "shell/Game.h"

namespace game {

engine::ObjRef<engine::Image> drawFrame(const std::shared_ptr<ImageSheetEntry>& sheet, const std::string& frame,
                                        double w, double h, engine::Parent parent, double x, double y,
                                        std::set<std::string>* reported) {
    if (!sheet) return {};
    const int n = sheet->frame(frame);
    if (n == 0) {
        // With no `reported` set each miss is logged; with one, insert succeeds only for a name it
        // does not hold yet, so redraws add no lines.
        if (!reported || reported->insert(frame).second) engine::log("missing frame " + frame + " in " + sheet->name);
        return {};
    }
    auto img = engine::display::newImageRect(sheet->obj, n, w, h, parent);
    if (img) {
        img->x = x;
        img->y = y;
    }
    return img;
}

std::string resourceFile(const std::string& name) {
    return engine::files::pathFor(name, engine::files::Dir::Resource).value_or("");
}

std::string line(int n) {
    const auto& texts = globals().STR_;
    return n >= 1 && static_cast<std::size_t>(n) <= texts.size() ? texts[n - 1] : std::string();
}

engine::ObjRef<engine::Group> newControl(engine::Parent parent, const std::string& id, double x, double y,
                                         std::function<bool(engine::Event&)> onTap) {
    auto control = engine::display::newGroup(parent);
    control->id = id;
    control->x = x;
    control->y = y;
    auto listener = engine::makeListener(std::move(onTap));
    control->addEventListener("tap", listener);
    // LG's list gets the same listener object that the control holds, so the entry refers to the
    // handler really attached.
    require<LG>()->addEventListObject(control, "tap", engine::Listener{listener, {}});
    return control;
}

void fadeTo(const engine::ObjRef<>& obj, double alpha, double ms, std::function<void()> onDone) {
    if (!obj) return;
    engine::TransitionParams p;
    p.alpha = alpha;
    p.time = ms;
    // Set only for a real callback, because calling an empty std::function throws.
    if (onDone) p.onComplete = [done = std::move(onDone)](engine::DisplayObject&) { done(); };
    engine::transition::to(obj, p);
}

void afterMs(double ms, std::function<void()> fn) {
    engine::timer::performWithDelay(ms, [fn = std::move(fn)](engine::TimerEvent&) { fn(); });
}

} // namespace game
