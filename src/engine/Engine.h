#pragma once
// One engine context: the frame clock, the random source, the runtime's
// listeners, the stage and the renderer. The application and each test make
// their own; the constructors of display objects put new objects on the
// current context's stage. One thread runs everything.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/display/Group.h"
#include "engine/display/Viewport.h"
#include "engine/input/InputQueue.h"
#include "engine/runtime/Runtime.h"

namespace engine {

class Renderer;
class Sprite;

// The phases of one frame, in order; facilities hook into them.
enum class Phase { Input, Audio, Timers, Transitions, Sprites, EnterFrame, Physics, Collisions, Deferred };

struct EngineConfig {
    bool headless = true;
    int windowWidth = 960, windowHeight = 640;
    double fps = 30;
    double frameMs = 0;  // 0: 1000 / fps. Tests may use finer frames for timer tables.
    std::uint64_t seed = 1;
    std::string title = "Spirit Portal";
    std::string resourceDir = SP_DEFAULT_RES_DIR;  // where generated art, fonts and sounds live
    std::string documentsDir;                      // empty: the user's data directory
    std::string device = "linux";                  // the device profile (system/Profile.h)
    std::string uiLanguage;                        // a tag such as "fr-FR"; empty: the user's locale
    std::string levelsDir;                         // where level files are read and written; empty: none
    std::int64_t wallClockStart = 0;               // headless: the wall clock's first reading, in s
};

// The frame clock. Headless it is virtual: t = frame x frameMs, computed from
// the frame counter, never accumulated. Live it is monotonic ms since launch,
// less the time spent suspended.
class Clock {
public:
    Clock(bool isVirtual, double frameMs);
    double now() const { return now_; }
    long frame() const { return frame_; }
    double frameMs() const { return frameMs_; }
    bool isVirtual() const { return virtual_; }
    void advance();           // starts the next frame and latches its time
    void suspend();
    void resume();

private:
    double liveMs() const;
    bool virtual_;
    double frameMs_;
    long frame_ = 0;
    double now_ = 0;
    std::uint64_t origin_ = 0, suspendedAt_ = 0, suspendedTotal_ = 0;
    bool suspended_ = false;
};

class Engine {
public:
    explicit Engine(const EngineConfig& config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The context new display objects go into. Set by the newest live engine.
    static Engine& current();
    static bool hasCurrent();

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    Random& random() { return random_; }
    Runtime& runtime() { return runtime_; }
    Stage& stage() { return *stage_; }
    Viewport& viewport() { return viewport_; }
    Renderer& renderer() { return *renderer_; }
    InputQueue& input() { return input_; }
    // A file in the resource directory (no check that it exists).
    std::string resourcePath(const std::string& name) const { return config_.resourceDir + "/" + name; }

    // Set once the exit event has been sent; the frame loop then stops.
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Runs one whole frame: every phase, then drawing and presenting when live.
    void stepFrame();
    // Draws the stage into the renderer's frame (not presented).
    void render();

    using Hook = std::function<void()>;
    int addPhaseHook(Phase phase, Hook hook);
    void removePhaseHook(int id);

    // Called for every object of a removed subtree, deepest first.
    int addRemovalHook(std::function<void(DisplayObject&)> hook);
    void removeRemovalHook(int id);
    void notifyRemoved(DisplayObject& obj);

    // The group constructor newGroup uses; a game can install its own class.
    using GroupFactory = std::function<std::shared_ptr<Group>()>;
    void setGroupFactory(GroupFactory f) { groupFactory_ = std::move(f); }
    std::shared_ptr<Group> makeGroup() const;

    // A facility's per-engine state (audio, physics, timers, ...), made on
    // first use as T(Engine&) and destroyed with the engine, newest first,
    // before the stage and the renderer.
    template <class T>
    T& service() {
        auto it = services_.find(std::type_index(typeid(T)));
        if (it != services_.end()) return *static_cast<T*>(it->second.get());
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        services_[std::type_index(typeid(T))] = made;
        serviceOrder_.push_back(made);
        return ref;
    }
    template <class T>
    T* findService() {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Sprites that play are advanced in the sprite phase.
    void trackSprite(Sprite& s);

private:
    struct PhaseHook {
        int id;
        Phase phase;
        Hook hook;
    };
    void runPhase(Phase phase);
    void updateSprites();

    EngineConfig config_;
    Clock clock_;
    Random random_;
    Runtime runtime_;
    Viewport viewport_;
    InputQueue input_;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Stage> stage_;
    std::vector<PhaseHook> hooks_;
    std::vector<std::pair<int, std::function<void(DisplayObject&)>>> removalHooks_;
    std::vector<ObjRef<Sprite>> sprites_;
    GroupFactory groupFactory_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
    std::vector<std::shared_ptr<void>> serviceOrder_;
    int nextHookId_ = 1;
    bool quit_ = false;
    Engine* previous_ = nullptr;
};

} // namespace engine
