#include "engine/app/App.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Capture.h"
#include "engine/display/Dump.h"
#include "engine/display/Renderer.h"

namespace engine {
namespace {

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

EngineConfig configFor(const Options& o) {
    EngineConfig c;
    c.headless = o.headless;
    c.windowWidth = o.windowWidth;
    c.windowHeight = o.windowHeight;
    c.seed = o.seed.value_or(Random::osSeed());
    if (!o.resourceDir.empty()) c.resourceDir = o.resourceDir;
    c.documentsDir = o.documentsDir;
    return c;
}

// A live window's events become queued input for the next input phase.
// Returns false on a request to quit.
bool pumpWindowEvents(Engine& engine) {
    SDL_Event ev;
    bool running = true;
    const auto toContent = [&](double px, double py) {
        return engine.viewport().contentToPixels().inverse().apply({px, py});
    };
    while (SDL_PollEvent(&ev)) {
        InjectedInput in;
        switch (ev.type) {
            case SDL_QUIT: running = false; continue;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    engine.viewport().setWindowSize(engine.renderer().outputWidth(), engine.renderer().outputHeight());
                } else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                           ev.window.event == SDL_WINDOWEVENT_RESTORED) {
                    in.kind = InjectedInput::Kind::System;
                    in.type = ev.window.event == SDL_WINDOWEVENT_MINIMIZED ? "applicationSuspend" : "applicationResume";
                    engine.input().push(in);
                }
                continue;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button != SDL_BUTTON_LEFT) continue;
                in.phase = ev.type == SDL_MOUSEBUTTONDOWN ? "began" : "ended";
                {
                    const Point p = toContent(ev.button.x, ev.button.y);
                    in.x = p.x;
                    in.y = p.y;
                }
                break;
            case SDL_MOUSEMOTION:
                if (!(ev.motion.state & SDL_BUTTON_LMASK)) continue;
                in.phase = "moved";
                {
                    const Point p = toContent(ev.motion.x, ev.motion.y);
                    in.x = p.x;
                    in.y = p.y;
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                in.phase = ev.type == SDL_FINGERDOWN ? "began" : ev.type == SDL_FINGERUP ? "ended" : "moved";
                const Point p = toContent(ev.tfinger.x * engine.viewport().windowWidth(),
                                          ev.tfinger.y * engine.viewport().windowHeight());
                in.x = p.x;
                in.y = p.y;
                in.id = static_cast<long>(ev.tfinger.fingerId) + 1;  // id 0 is the mouse
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (ev.key.repeat) continue;
                in.kind = InjectedInput::Kind::Key;
                in.phase = ev.type == SDL_KEYDOWN ? "down" : "up";
                in.keyName = SDL_GetKeyName(ev.key.keysym.sym);
                in.sdlKey = ev.key.keysym.sym;
                break;
            default: continue;
        }
        engine.input().push(in);
    }
    return running;
}

int runLive(Engine& engine) {
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const double frameTicks = static_cast<double>(freq) / engine.config().fps;
    std::uint64_t next = SDL_GetPerformanceCounter();
    while (pumpWindowEvents(engine)) {
        engine.stepFrame();
        next += static_cast<std::uint64_t>(frameTicks);
        const std::uint64_t nowTicks = SDL_GetPerformanceCounter();
        if (nowTicks < next) SDL_Delay(static_cast<Uint32>((next - nowTicks) * 1000 / freq));
        else next = nowTicks;  // a stall causes no burst of frames
    }
    return 0;
}

int runHeadless(Engine& engine, const Options& o, const std::vector<ScriptCommand>& script) {
    std::size_t nextInput = 0, nextOutput = 0;
    std::vector<const ScriptCommand*> inputs, outputs;
    for (const auto& c : script) (c.isInput() ? inputs : outputs).push_back(&c);
    const double lastAt = script.empty() ? 0 : script.back().at;
    for (;;) {
        if (o.frames && engine.clock().frame() >= *o.frames) return 0;
        if (!o.frames && engine.clock().now() >= lastAt && nextInput == inputs.size() &&
            nextOutput == outputs.size())
            return 0;
        const double t = static_cast<double>(engine.clock().frame() + 1) * engine.clock().frameMs();
        for (; nextInput < inputs.size() && inputs[nextInput]->at <= t; ++nextInput)
            queueInputCommand(engine, *inputs[nextInput]);
        engine.stepFrame();
        for (; nextOutput < outputs.size() && outputs[nextOutput]->at <= engine.clock().now(); ++nextOutput) {
            const ScriptCommand& c = *outputs[nextOutput];
            if (c.verb == "quit") return 0;
            std::string error;
            if (!runOutputCommand(engine, c, error)) {
                std::fprintf(stderr, "spiritportal: script line %d: %s\n", c.line, error.c_str());
                return 1;
            }
        }
    }
}

} // namespace

void queueInputCommand(Engine& engine, const ScriptCommand& c) {
    InjectedInput in;
    in.x = c.x;
    in.y = c.y;
    if (c.verb == "tap") {
        in.kind = InjectedInput::Kind::Tap;
        in.numTaps = c.numTaps;
        engine.input().push(in);
    } else if (c.verb == "touch") {
        in.kind = InjectedInput::Kind::Touch;
        in.phase = c.phase;
        in.id = c.id;
        engine.input().push(in);
    } else if (c.verb == "key") {
        in.kind = InjectedInput::Kind::Key;
        in.keyName = c.arg;
        for (const char* phase : {"down", "up"}) {
            if (!c.phase.empty() && c.phase != phase) continue;
            in.phase = phase;
            engine.input().push(in);
        }
    }
}

bool runOutputCommand(Engine& engine, const ScriptCommand& c, std::string& error) {
    if (c.verb == "screenshot") {
        if (!display::saveScreen(c.arg)) {
            error = "cannot write screenshot " + c.arg;
            return false;
        }
        return true;
    }
    if (c.verb == "dump") {
        std::ofstream out(c.arg, std::ios::binary);
        out << display::dumpTree(engine.stage());
        if (!out) {
            error = "cannot write dump " + c.arg;
            return false;
        }
        return true;
    }
    error = "not an output command: " + c.verb;
    return false;
}

int runApp(const std::vector<std::string>& args, const AppHooks& hooks) {
    const ParsedOptions parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "spiritportal: %s\n%s\n", parsed.error.c_str(), usage().c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::printf("%s\n", usage().c_str());
        return 0;
    }
    std::vector<ScriptCommand> script;
    if (!o.script.empty()) {
        std::string text;
        if (!readFile(o.script, text)) {
            std::fprintf(stderr, "spiritportal: cannot read script %s\n", o.script.c_str());
            return 2;
        }
        ParsedScript ps = parseScript(text);
        if (!ps.error.empty()) {
            std::fprintf(stderr, "spiritportal: %s: %s\n", o.script.c_str(), ps.error.c_str());
            return 2;
        }
        script = std::move(ps.commands);
    }
    Engine engine(configFor(o));
    if (hooks.start) hooks.start(engine);
    const int status = o.headless ? runHeadless(engine, o, script) : runLive(engine);
    if (hooks.exit) hooks.exit(engine);
    return status;
}

} // namespace engine
