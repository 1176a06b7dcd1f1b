/*
 * Starts SDL, holds one engine context and runs its frames as a fixed sequence of phases. Each
 * stepFrame latches the clock once and then calls the hooks registered for each phase in turn, so
 * a facility joins the frame by adding a hook. Playing sprites and the enterFrame event use that
 * same mechanism. A new engine makes itself current and remembers its predecessor, which its
 * destructor puts back.
 */
#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/detail/Renderer.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

Engine*& currentEngine() {
    static Engine* e = nullptr;
    return e;
}

// SDL, SDL_image and SDL_ttf start once per process and stay up.
void ensureSdl(bool headless) {
    // The first engine decides the drivers for the whole process: a later engine with another
    // headless setting returns here.
    static bool started = false;
    if (started) return;
    // SDL picks its drivers when it initialises, so these hints must come before SDL_Init.
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Without these, SDL also reports a touch as a mouse event and a click as a touch, and the
    // event pump would queue the same press twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        log(std::string("SDL could not start: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    if (TTF_Init() != 0) log(std::string("SDL_ttf could not start: ") + TTF_GetError());
    started = true;
}

} // namespace

// ---- Clock -------------------------------------------------------------------

Clock::Clock(bool isVirtual, double frameMs) : virtual_(isVirtual), frameMs_(frameMs) {
    if (!virtual_) origin_ = SDL_GetPerformanceCounter();
}

// With 1,000,000 ticks a second, 2,500,000 ticks since the origin and 500,000 of them suspended,
// this gives 2000 ms. A suspension is subtracted only once resume has added it to the total.
double Clock::liveMs() const {
    const std::uint64_t ticks = SDL_GetPerformanceCounter() - origin_ - suspendedTotal_;
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

void Clock::advance() {
    ++frame_;
    // Multiplying the frame number avoids adding up rounding errors: at 30 fps, frame 3 is at 100
    // ms.
    now_ = virtual_ ? static_cast<double>(frame_) * frameMs_ : liveMs();
}

// A repeated suspend must not move suspendedAt_, or resume would subtract only the last part of
// the pause.
void Clock::suspend() {
    if (suspended_) return;
    suspended_ = true;
    if (!virtual_) suspendedAt_ = SDL_GetPerformanceCounter();
}

void Clock::resume() {
    if (!suspended_) return;
    suspended_ = false;
    if (!virtual_) suspendedTotal_ += SDL_GetPerformanceCounter() - suspendedAt_;
}

// ---- Engine ------------------------------------------------------------------

Engine::Engine(const EngineConfig& config)
    : config_(config),
      clock_(config.headless, config.frameMs > 0 ? config.frameMs : 1000.0 / config.fps),
      random_(config.seed),
      viewport_(config.windowWidth, config.windowHeight) {
    ensureSdl(config.headless);
    renderer_ = Renderer::create(config.headless, config.windowWidth, config.windowHeight, config.title);
    if (!renderer_) {
        log("No renderer: cannot continue");
        std::abort();
    }
    // Both lines come before the stage is made, so its constructor already finds this engine as
    // the current one.
    previous_ = currentEngine();
    currentEngine() = this;
    stage_ = std::make_shared<Stage>();
    groupFactory_ = [] { return std::make_shared<Group>(); };
    service<Input>();  // first of the input phase
    addPhaseHook(Phase::Sprites, [this] { updateSprites(); });
    addPhaseHook(Phase::EnterFrame, [this] {
        Event e;
        e.name = "enterFrame";
        e.time = clock_.now();
        e.frame = clock_.frame();
        runtime_.dispatchEvent(e);
    });
}

// Clearing the map destroys no service yet, because serviceOrder_ still shares each one; popping
// from the back then sets the order. The current pointer changes last, so destructors that run
// here can still reach the engine.
Engine::~Engine() {
    // Services first (newest first), then objects, then the renderer that
    // owns their textures.
    services_.clear();
    while (!serviceOrder_.empty()) serviceOrder_.pop_back();
    runtime_.clear();
    stage_.reset();
    sprites_.clear();
    hooks_.clear();
    removalHooks_.clear();
    renderer_.reset();
    if (currentEngine() == this) currentEngine() = previous_;
}

// The pointer is not checked, so an engine must exist; ask hasCurrent first when that is in doubt.
Engine& Engine::current() { return *currentEngine(); }
bool Engine::hasCurrent() { return currentEngine() != nullptr; }

// Hooks of one phase run in the order they were added. Ids come from a counter shared with the
// removal hooks and are not reused.
int Engine::addPhaseHook(Phase phase, Hook hook) {
    const int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::removePhaseHook(int id) {
    std::erase_if(hooks_, [&](const PhaseHook& h) { return h.id == id; });
}

// Runs a copy, so a hook may add or remove hooks without upsetting the loop. One added to the
// running phase first runs next frame, and one removed during it may still run once more.
void Engine::runPhase(Phase phase) {
    std::vector<Hook> due;
    for (const PhaseHook& h : hooks_)
        if (h.phase == phase) due.push_back(h.hook);
    for (Hook& h : due) h();
}

void Engine::stepFrame() {
    clock_.advance();
    for (Phase p : {Phase::Input, Phase::Audio, Phase::Timers, Phase::Transitions, Phase::Sprites, Phase::EnterFrame,
                    Phase::Physics, Phase::Collisions, Phase::Deferred})
        runPhase(p);
    if (!headless()) {
        render();
        renderer_->present();
    }
}

void Engine::render() { renderer_->drawTree(*stage_, viewport_, stage_->alpha, false); }

int Engine::addRemovalHook(std::function<void(DisplayObject&)> hook) {
    const int id = nextHookId_++;
    removalHooks_.emplace_back(id, std::move(hook));
    return id;
}

void Engine::removeRemovalHook(int id) {
    std::erase_if(removalHooks_, [&](const auto& h) { return h.first == id; });
}

// Copied for the same reason as in runPhase: a hook may change the list while it is being called.
void Engine::notifyRemoved(DisplayObject& obj) {
    const auto hooks = removalHooks_;
    for (const auto& h : hooks) h.second(obj);
}

std::shared_ptr<Group> Engine::makeGroup() const { return groupFactory_(); }

// A sprite already listed is not added again, or it would be updated twice a frame.
void Engine::trackSprite(Sprite& s) {
    for (const auto& r : sprites_)
        if (r.same(&s)) return;
    sprites_.push_back(ObjRef<Sprite>(&s));
}

// Sprites that died or stopped drop out here and must be tracked again to play. The snapshot lets
// an update track further sprites, and lock skips one destroyed by an earlier update.
void Engine::updateSprites() {
    std::erase_if(sprites_, [](const ObjRef<Sprite>& r) { return !r.alive() || !r->isPlaying(); });
    const auto snapshot = sprites_;
    for (const auto& r : snapshot)
        if (auto s = r.lock()) s->update(clock_.now());
}

} // namespace engine
