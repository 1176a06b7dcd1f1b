/*
 * Builds a headless engine from a small test config, steps it on request and inspects the result.
 * Time advances through stepFrame() in the advance and run calls, while the find calls walk the
 * stage as the last step left it. The pointers they return own nothing, so look objects up again
 * after stepping.
 */
#include "engine/harness/TestApp.h"

#include <cmath>

#include "engine/display/Capture.h"
#include "engine/display/Dump.h"
#include "engine/display/detail/Renderer.h"
#include "engine/physics/Body.h"
#include "engine/system/Profile.h"

namespace engine {

EngineConfig TestApp::toConfig(const TestAppConfig& cfg) {
    EngineConfig c;
    c.headless = true;
    c.device = cfg.profile;
    const system::DeviceProfile* p = system::findProfile(cfg.profile);
    // An explicit size wins, then the profile's screen, then EngineConfig's own default when the
    // profile name is unknown.
    c.windowWidth = cfg.windowWidth > 0 ? cfg.windowWidth : p ? p->screenWidth : c.windowWidth;
    c.windowHeight = cfg.windowHeight > 0 ? cfg.windowHeight : p ? p->screenHeight : c.windowHeight;
    c.uiLanguage = cfg.uiLanguage;
    c.wallClockStart = cfg.wallClock;
    c.levelsDir = cfg.levelsDir;
    c.frameMs = cfg.frameMs;
    c.seed = cfg.seed;
    c.resourceDir = cfg.resourceDir;
    c.documentsDir = cfg.documentsDir;
    return c;
}

TestApp::TestApp(const TestAppConfig& cfg) : engine_(toConfig(cfg)) {}

void TestApp::advanceFrames(long n) {
    for (long k = 0; k < n; ++k) engine_.stepFrame();
}

void TestApp::advanceMs(double ms) {
    // Frame lengths such as 1000 / 30 are inexact, so the loop's 1e-9 of slack keeps a sum a hair
    // short of until from costing an extra frame.
    const double until = now() + ms;
    while (now() < until - 1e-9) engine_.stepFrame();
}

bool TestApp::runUntil(const std::function<bool()>& pred, double timeoutMs) {
    const double until = now() + timeoutMs;
    // The predicate is tested before the timeout, so a state reached by the last frame still
    // counts.
    while (!pred()) {
        if (now() >= until) return false;
        engine_.stepFrame();
    }
    return true;
}

namespace {
void walk(DisplayObject& o, const std::function<void(DisplayObject&)>& f) {
    // Parents come before their children, which decides which duplicate find() returns.
    f(o);
    if (auto* g = dynamic_cast<Group*>(&o))
        for (const auto& c : g->children()) walk(*c, f);
}
} // namespace

std::vector<DisplayObject*> TestApp::findAll(const std::function<bool(const DisplayObject&)>& pred) {
    std::vector<DisplayObject*> out;
    walk(stage(), [&](DisplayObject& o) {
        if (pred(o)) out.push_back(&o);
    });
    return out;
}

DisplayObject* TestApp::find(const std::string& id) {
    auto all = findAll([&](const DisplayObject& o) { return o.id == id; });
    return all.empty() ? nullptr : all.front();
}

DisplayObject* TestApp::findByName(const std::string& name) {
    auto all = findAll([&](const DisplayObject& o) { return o.name == name; });
    return all.empty() ? nullptr : all.front();
}

std::string TestApp::dumpTree() { return display::dumpTree(stage(), physics::bodyNote); }

bool TestApp::screenshot(const std::string& path) { return display::saveScreen(path); }

std::uint32_t TestApp::pixel(int px, int py) {
    engine_.render();
    SDL_Surface* s = engine_.renderer().readPixels(SDL_Rect{px, py, 1, 1});
    // A failed read looks the same as a fully transparent black pixel.
    if (!s) return 0;
    const std::uint32_t v = *static_cast<std::uint32_t*>(s->pixels);
    SDL_FreeSurface(s);
    return v;
}

Rgba unpack(std::uint32_t argb) {
    // 0xFF102030 gives r 16, g 32, b 48, a 255.
    return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
            static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24)};
}

} // namespace engine
