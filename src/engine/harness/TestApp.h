#pragma once
// Runs the engine in-process on the virtual clock for tests: dummy SDL drivers,
// software rendering into a surface, a fresh context per instance.
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/gamenet/GameNetwork.h"

namespace engine {

struct TestAppConfig {
    int windowWidth = 0, windowHeight = 0;  // 0: the profile's screen size
    double frameMs = 0;  // 0: 1000 / 30
    std::uint64_t seed = 1;
    std::string resourceDir = SP_DEFAULT_RES_DIR;
    std::string documentsDir;
    std::string profile = "linux";
    // Fixed so that no test depends on the locale of the machine it runs on;
    // empty reads the user's locale as a live run does.
    std::string uiLanguage = "en-US";
    std::int64_t wallClock = 0;  // the wall clock's first reading, s
    std::string levelsDir;
};

class TestApp {
public:
    explicit TestApp(const TestAppConfig& cfg = {});

    Engine& engine() { return engine_; }
    Stage& stage() { return engine_.stage(); }

    void advanceFrames(long n = 1);
    // Whole frames until at least ms more have passed.
    void advanceMs(double ms);
    // Steps until pred() holds; false when timeoutMs passes first.
    bool runUntil(const std::function<bool()>& pred, double timeoutMs);
    long frame() const { return engine_.clock().frame(); }
    double now() const { return engine_.clock().now(); }

    DisplayObject* find(const std::string& id);
    DisplayObject* findByName(const std::string& name);
    std::vector<DisplayObject*> findAll(const std::function<bool(const DisplayObject&)>& pred);
    std::string dumpTree();
    bool screenshot(const std::string& path);
    // The ARGB pixel at window pixel (px, py) of a freshly drawn frame.
    std::uint32_t pixel(int px, int py);
    // The game network's recorder (TestApp puts one in).
    gamenet::RecordingGameNetwork& gameNetwork();

private:
    static EngineConfig toConfig(const TestAppConfig& cfg);
    Engine engine_;
};

// Splits an ARGB pixel.
struct Rgba {
    int r, g, b, a;
};
Rgba unpack(std::uint32_t argb);

} // namespace engine
