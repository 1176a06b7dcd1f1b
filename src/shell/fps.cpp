/*
 * Shows the time between timer runs as a frame rate, with memory figures beside it. newOutput
 * builds the texts, puts the output and its group into the globals and starts the timer; each run
 * then calls update with its time until onUnload cancels the timer. The counters' texts are only
 * created and placed here.
 */
#include "shell/fps.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/NumText.h"
#include "engine/display/Display.h"
#include "engine/system/System.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"

namespace game {

using engine::numToText;

void PerformanceOutput::update(double now) {
    const double since = now - lastStamp_;
    lastStamp_ = now;
    // The epsilon keeps a steady 1000/30 ms frame at 30, not 29.
    const int rate = since > 0 ? static_cast<int>(std::floor(1000 / since + 1e-9)) : 0;
    samples_[static_cast<std::size_t>(position_)] = rate;
    // The samples form a ring: after slot 29 comes slot 0, so the oldest rate is overwritten.
    // written_ stops at 30 and keeps slots not yet filled out of the minimum.
    position_ = (position_ + 1) % 30;
    written_ = std::min(30, written_ + 1);
    int minimum = 10000;
    for (int k = 0; k < written_; ++k) minimum = std::min(minimum, samples_[static_cast<std::size_t>(k)]);
    if (auto t = framerate.get()) t->setText("FPS: " + numToText(rate) + "(min: " + numToText(minimum) + ")");
    const double mb = static_cast<double>(engine::system::textureMemoryUsed()) * 0.000001;
    if (auto t = memory.get()) t->setText("TM: " + numToText(std::round(mb)) + " mb");
    // On a device newOutput creates no such text, so the handle stays empty there.
    if (auto t = maxmemory.get()) {
        t->setText("Mem: " + numToText(std::round(static_cast<double>(engine::system::processMemoryKB()))));
        // A full release of unreferenced memory has no counterpart here.
    }
}

std::shared_ptr<PerformanceOutput> fps::newOutput() {
    if (instance_) return instance_;
    auto out = std::make_shared<PerformanceOutput>();
    auto g = newCleanGroup();
    g->name = "fps";
    const auto text = [&](const std::string& s, double left, double top) {
        return engine::display::newText(s, left, top, engine::native::systemFontBold, 18, g);
    };
    out->ASObj = text("Spirits: ", 20, 0);
    out->count = text("Count:", 140, 0);
    out->TOObj = text("TRK: 0/0 ", 260, 0);
    out->TIMER = text("Timer: 0:00 ", 380, 0);
    out->threeStar = text("", 135, 30);
    out->timeB = text("", 340, 30);
    out->MOVobj = text("Moving count: ", 20, 50);
    auto back = engine::display::newRect(-100, 0, 1440, 20, g);
    back->alpha = 0;
    out->memory = text("0/10", 550, 0);
    out->framerate = text("0", 700, 0);
    if (engine::system::environment() != "device")
        out->maxmemory = text("Mem " + numToText(static_cast<double>(engine::system::processMemoryKB())), 800, 0);
    for (auto* t : {out->memory.get(), out->framerate.get(), out->maxmemory.get()})
        if (t) t->setFillColor(255, 255, 255);
    // The scale halves the coordinates above too: the rate's text at 700 appears 350 from the
    // group's left.
    g->xScale = g->yScale = 0.5;
    g->toFront();
    g->x = 0;
    g->y = engine::Engine::current().viewport().screenOriginY();
    out->group = g;
    instance_ = out;
    // The timer must not keep the output alive: once its owners have let go of it, lock gives
    // nothing and a late run does nothing.
    std::weak_ptr<PerformanceOutput> weak = out;
    updater_ = engine::timer::performWithDelay(25, [weak](engine::TimerEvent& e) {
        if (auto o = weak.lock()) o->update(e.time);
    }, 0);
    globals().performance = out;
    globals().fpsDis = g;
    return out;
}

engine::ObjRef<engine::Group> fps::getGroup() const { return instance_ ? instance_->group : engine::ObjRef<engine::Group>(); }

void fps::onUnload() { engine::timer::cancel(updater_); }

} // namespace game
