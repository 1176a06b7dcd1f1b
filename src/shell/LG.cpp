/*
 * Keeps the shared image sheets, moves objects by timer steps and remembers listeners so that they
 * can be removed together. Sheet entries are shared with their callers, while objects are held by
 * references that may go empty, so each later use locks them again.
 */
#include "shell/LG.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/files/Files.h"
#include "engine/timer/Timer.h"
#include "shell/Game.h"

namespace game {

// A missing table and an unknown name both give 0, so a caller cannot tell them apart.
int ImageSheetEntry::frame(const std::string& frameName) const {
    if (!frames) return 0;
    auto it = frames->find(frameName);
    return it == frames->end() ? 0 : it->second;
}

std::shared_ptr<ImageSheetEntry> LG::getImageSheet(const std::string& name, bool isJpg, bool forceBase) {
    // Only the name is compared: isJpg and forceBase matter on the first load, and later calls get
    // that same entry whatever they pass.
    for (auto it = cache_.rbegin(); it != cache_.rend(); ++it)
        if ((*it)->name == name) return *it;
    const std::string module = name + (forceBase ? "" : globals().dis_scale);
    auto descriptor = game::requireSheet(module);
    if (!descriptor) return nullptr;
    const std::string file = module + (isJpg ? ".jpg" : ".png");
    const auto path = engine::files::pathFor(file, engine::files::Dir::Resource);
    auto sheet = path ? engine::graphics::newImageSheet(*path, descriptor->getSheet()) : nullptr;
    if (!sheet) {
        engine::log("Unable to load image sheet: " + file);
        return nullptr;
    }
    auto entry = std::make_shared<ImageSheetEntry>();
    entry->obj = sheet;
    entry->name = name;
    entry->frames = &descriptor->getFrame();
    entry->sheet = &descriptor->getSheet();
    entry->w = descriptor->getSheet().sheetContentWidth;
    entry->h = descriptor->getSheet().sheetContentHeight;
    entry->descriptor = descriptor;
    cache_.push_back(entry);
    return entry;
}

// Entries may outlive the cache in their callers' hands, so the texture is released in each one
// explicitly. Their sizes and frame tables stay readable, and the next request for a name loads a
// new entry.
void LG::cleanimageSheets() {
    for (auto& e : cache_) {
        if (!e->obj) continue;
        e->obj.reset();
        e->name.clear();
    }
    cache_.clear();
}

bool LG::unrequire(const std::string& name) { return Game::current().modules.unrequire(name); }

bool LG::_translate(const engine::ObjRef<>& obj, std::optional<double> x, std::optional<double> y, double time,
                    std::function<void()> onComplete) {
    engine::DisplayObject* o = obj.get();
    if (!o || time <= 0) return false;
    // Sliding 60 pixels in 300 ms gives 60 * 30 / 300 = 6 pixels a step and 10 steps. A coordinate
    // that is not given yields a step of 0 on that axis.
    const double dx = (x.value_or(o->x) - o->x) * 30 / time;
    const double dy = (y.value_or(o->y) - o->y) * 30 / time;
    const long steps = static_cast<long>(std::floor(time / 30 + 0.5));
    o->_tw = true;
    // Shared, so that the count survives copies of the listener.
    auto counted = std::make_shared<long>(0);
    engine::timer::performWithDelay(1, [obj, dx, dy, steps, counted, onComplete](engine::TimerEvent&) {
        auto target = obj.lock();
        if (!target) return;  // removed: the step is not counted
        target->x += dx;
        target->y += dy;
        if (++*counted == steps && target->_tw) {
            // Cleared before onComplete, so that a new slide started there keeps the _tw it sets.
            target->_tw = false;
            if (onComplete) onComplete();
            target->tween = false;
        }
    }, std::max(1L, steps));
    return true;
}

void LG::addEventListObject(const engine::ObjRef<>& o, const std::string& t, engine::Listener f) {
    listeners_.push_back({o, t, std::move(f)});
}

void LG::dumpAllEventListObjects() {
    for (const auto& e : listeners_) {
        auto obj = e.o.lock();
        // Skips entries whose object has gone, and those with neither a function nor a living
        // listener object to remove.
        if (!obj || (!e.f.fn && !e.f.object.weak().lock())) continue;
        if (e.f.fn) obj->removeEventListener(e.t, e.f.fn);
        else obj->removeEventListener(e.t, e.f.object);
    }
    listeners_.clear();
}

} // namespace game
