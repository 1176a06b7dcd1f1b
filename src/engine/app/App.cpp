/*
 * Turns a command line into a run of the game: options and script are parsed first, then an engine
 * is made, and either the live or the headless loop drives it until it ends. Both loops feed input
 * into the engine's queue before calling stepFrame, so the frame's input phase sees it. Live input
 * comes from SDL events and frames are paced by the performance counter. Headless input comes from
 * the script, whose times are compared with the virtual clock plus the time spent suspended.
 * System events bypass the queue while the game is suspended, since no frame would empty it.
 */
#include "engine/app/App.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Capture.h"
#include "engine/display/Dump.h"
#include "engine/display/detail/Renderer.h"
#include "engine/input/Input.h"
#include "engine/input/MirrorPinch.h"
#include "engine/native/Alert.h"
#include "engine/physics/Body.h"
#include "engine/system/System.h"

namespace engine {
namespace {

// Returns false, leaving out as it was, when the file cannot be opened. An empty file counts as
// read and gives an empty string.
bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The directory a script's output files go to.
std::string scriptDirectory(const std::string& scriptPath) {
    // "runs/a/s.txt" gives "runs/a", "s.txt" gives ".", and "/s.txt" gives "/" instead of an empty
    // string.
    const auto slash = scriptPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : scriptPath.substr(0, slash);
}

// Fields not set here keep their EngineConfig defaults, and so does the resource directory when
// the option is empty. Without a given seed each run draws one from the system, so a repeatable
// run needs --seed.
EngineConfig configFor(const Options& o) {
    EngineConfig c;
    c.headless = o.headless;
    c.windowWidth = o.windowWidth;
    c.windowHeight = o.windowHeight;
    c.seed = o.seed.value_or(Random::osSeed());
    if (!o.resourceDir.empty()) c.resourceDir = o.resourceDir;
    c.documentsDir = o.documentsDir;
    c.levelsDir = o.levelsDir;
    c.device = o.device;
    c.uiLanguage = o.uiLanguage;
    return c;
}

// Sends a system event now when no frames run (suspended), else queues it for
// the next input phase, in order with the other input.
void systemEvent(Engine& engine, const std::string& type) {
    Input& input = engine.service<Input>();
    if (input.suspended()) {
        input.sendSystem(type);
        return;
    }
    InjectedInput in;
    in.kind = InjectedInput::Kind::System;
    in.type = type;
    engine.input().push(in);
}

// The mouse's touches, with the mirrored second touch of a Ctrl + drag.
void pushMouseTouch(Engine& engine, const InjectedInput& in) {
    // Kept between calls because one drag arrives as separate began, moved and ended events.
    static MirrorPinch pinch;
    const bool ctrl = (SDL_GetModState() & KMOD_CTRL) != 0;
    for (const InjectedInput& t : pinch.expand(in, ctrl, {kContentWidth / 2, kContentHeight / 2})) engine.input().push(t);
}

// A live window's events become queued input for the next input phase.
void pumpWindowEvents(Engine& engine) {
    SDL_Event ev;
    // Window positions go through the inverse of the drawing transform, so input lands on the
    // content drawn at that spot whatever the window size.
    const auto toContent = [&](double px, double py) {
        return engine.viewport().contentToPixels().inverse().apply({px, py});
    };
    while (SDL_PollEvent(&ev)) {
        InjectedInput in;
        // Cases that end in continue have queued their input already or have nothing to queue.
        // Only those that end in break reach the push after the switch.
        switch (ev.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: systemEvent(engine, "applicationExit"); continue;
            case SDL_APP_WILLENTERBACKGROUND: systemEvent(engine, "applicationSuspend"); continue;
            case SDL_APP_DIDENTERFOREGROUND: systemEvent(engine, "applicationResume"); continue;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    engine.viewport().setWindowSize(engine.renderer().outputWidth(), engine.renderer().outputHeight());
                else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    systemEvent(engine, "applicationSuspend");
                else if (ev.window.event == SDL_WINDOWEVENT_RESTORED)
                    systemEvent(engine, "applicationResume");
                continue;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Only the left button acts as a touch; the other buttons are dropped.
                if (ev.button.button != SDL_BUTTON_LEFT) continue;
                in.phase = ev.type == SDL_MOUSEBUTTONDOWN ? "began" : "ended";
                const Point p = toContent(ev.button.x, ev.button.y);
                in.x = p.x;
                in.y = p.y;
                pushMouseTouch(engine, in);
                continue;
            }
            case SDL_MOUSEMOTION: {
                // Motion without the left button held is hovering, which a touch screen does not
                // have.
                if (!(ev.motion.state & SDL_BUTTON_LMASK)) continue;
                in.phase = "moved";
                const Point p = toContent(ev.motion.x, ev.motion.y);
                in.x = p.x;
                in.y = p.y;
                pushMouseTouch(engine, in);
                continue;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                in.phase = ev.type == SDL_FINGERDOWN ? "began" : ev.type == SDL_FINGERUP ? "ended" : "moved";
                // SDL gives finger positions as fractions of the window, so 0.5 in a window 960
                // wide becomes 480 before the conversion to content.
                const Point p = toContent(ev.tfinger.x * engine.viewport().windowWidth(),
                                          ev.tfinger.y * engine.viewport().windowHeight());
                in.x = p.x;
                in.y = p.y;
                in.id = static_cast<long>(ev.tfinger.fingerId) + 1;  // id 0 is the mouse
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Holding a key makes SDL repeat its down event; dropping the repeats leaves one
                // down and one up per press.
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
}

// Keeps to the configured rate by aiming at deadlines a fixed step apart, so a slightly late frame
// is made up by a shorter wait after it. With 1,000,000 ticks a second at 30 fps the step is
// 33,333 ticks; a frame that took 10,000 leaves 23,333, a delay of 23 ms.
void runLive(Engine& engine) {
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const double frameTicks = static_cast<double>(freq) / engine.config().fps;
    std::uint64_t next = SDL_GetPerformanceCounter();
    Input& input = engine.service<Input>();
    while (!engine.quitRequested()) {
        pumpWindowEvents(engine);
        if (input.suspended()) {
            // With a null event SDL leaves what arrived in its queue, so the next pump still
            // handles it, including the event that resumes the game.
            SDL_WaitEventTimeout(nullptr, 100);  // no frames while suspended
            // The deadline restarts from now, so the time away is not taken for lateness.
            next = SDL_GetPerformanceCounter();
            continue;
        }
        engine.stepFrame();
        next += static_cast<std::uint64_t>(frameTicks);
        const std::uint64_t nowTicks = SDL_GetPerformanceCounter();
        if (nowTicks < next) SDL_Delay(static_cast<Uint32>((next - nowTicks) * 1000 / freq));
        else next = nowTicks;  // a stall causes no burst of frames
    }
}

bool isSystemCommand(const ScriptCommand& c) { return c.verb == "suspend" || c.verb == "resume" || c.verb == "exit"; }

// Expects a command that passed isSystemCommand: whatever is neither suspend nor resume counts as
// exit.
std::string systemTypeOf(const ScriptCommand& c) {
    if (c.verb == "suspend") return "applicationSuspend";
    if (c.verb == "resume") return "applicationResume";
    return "applicationExit";
}

// A script's output command with its file placed beside the script; false
// (and the line reported) when it fails.
bool runOutput(Engine& engine, const AppHooks& hooks, const ScriptCommand& c, const std::string& scriptDir) {
    // The game's own commands go to its hook and the others to runOutputCommand. A missing hook
    // counts as a failure, and so does a hook that returns false.
    std::string error;
    // A copy is changed, since the script stays const. With the script in "runs", "a.png" becomes
    // "runs/a.png"; arguments of other verbs are not paths and pass unchanged.
    ScriptCommand placed = c;
    if (!placed.arg.empty() && (c.verb == "screenshot" || c.verb == "dump" || c.verb == "state"))
        placed.arg = scriptDir + "/" + c.arg;
    const bool done = c.isGameCommand() ? hooks.command && hooks.command(engine, placed, error)
                                        : runOutputCommand(engine, placed, error);
    if (done) return true;
    // Covers a missing hook, or one that failed without giving a reason.
    if (error.empty()) error = "the game does not carry out " + c.verb;
    std::fprintf(stderr, "spiritportal: script line %d: %s\n", c.line, error.c_str());
    return false;
}

// How long commands timed from a level start wait, once everything else is
// done, for a level that never starts. Once a level has started they run at
// their times however late, so a long recorded play is never cut short.
constexpr double kLevelWaitMs = 60000;

// Script times run on while the game is suspended (no frames run then), so a
// command's frame time is its script time less the time spent suspended.
// Commands "at level T" run T ms after the latest level start, in their order;
// the first of a block after "next level" waits for a level start later than
// the frame the block before it finished in.
int runHeadless(Engine& engine, const Options& o, const std::vector<ScriptCommand>& script,
                const std::string& scriptDir, const AppHooks& hooks) {
    Input& input = engine.service<Input>();
    // Three lists of pointers into the script, each in script order with its own index. A command
    // waits for those before it in its list, even if its own time has already come. The script
    // must not change while the loop runs.
    std::vector<const ScriptCommand*> inputs, outputs, atLevel;
    for (const auto& c : script)
        (c.atLevel ? atLevel : c.isInput() || isSystemCommand(c) ? inputs : outputs).push_back(&c);
    std::size_t nextInput = 0, nextOutput = 0, nextLevel = 0;
    // Script time is the engine clock plus this, because the virtual clock stands still while the
    // game is suspended.
    double suspendedMs = 0;
    std::optional<double> restDoneAt, levelCommandRanAt;
    // The start the next "at level" command counts from, once it has come.
    const auto startOfNextLevelCommand = [&]() -> std::optional<double> {
        // Without the hook no level ever counts as started, so the "at level" commands wait until
        // the limit ends the run.
        const std::optional<double> level = hooks.levelStartedAt ? hooks.levelStartedAt() : std::nullopt;
        if (!level || nextLevel == 0 || nextLevel == atLevel.size()) return level;
        const bool newBlock = atLevel[nextLevel]->levelBlock != atLevel[nextLevel - 1]->levelBlock;
        // If the previous block finished at 5000, a level start at 3000 is the old one and does
        // not count, while one at 6000 does. levelCommandRanAt has a value here because nextLevel
        // above 0 means a command has run.
        if (newBlock && !(*level > *levelCommandRanAt)) return std::nullopt;
        return level;
    };
    const auto queue = [&](const ScriptCommand& c) {
        if (isSystemCommand(c)) systemEvent(engine, systemTypeOf(c));
        else queueInputCommand(engine, c);
    };
    while (!engine.quitRequested()) {
        // With --frames the count governs the length: a finished script does not end the run
        // early, and 0 ends it before the first frame.
        if (o.frames && engine.clock().frame() >= *o.frames) break;
        // With neither a script nor --frames this is true at once, and the run ends without a
        // frame.
        const bool restDone = nextInput == inputs.size() && nextOutput == outputs.size();
        if (restDone && !restDoneAt) restDoneAt = engine.clock().now();
        const bool levelStarted = startOfNextLevelCommand().has_value();
        // The wait counts from the later of the two: if the rest was done at 2000 and the last
        // level command ran at 9000, the run gives up once the clock passes 69000.
        const double waitingSince = std::max(restDoneAt.value_or(0), levelCommandRanAt.value_or(0));
        if (!o.frames && restDone &&
            (nextLevel == atLevel.size() || (!levelStarted && engine.clock().now() - waitingSince > kLevelWaitMs)))
            break;
        // With no input command left nothing in the script could resume the game, so the loop ends
        // even under --frames.
        if (input.suspended()) {
            // Jump to the next input command (a resume, usually); outputs wait for frames.
            if (nextInput == inputs.size()) break;
            const ScriptCommand& c = *inputs[nextInput++];
            // Suspended at 1000 with a resume at 4000, 3000 ms are skipped; a command at 4500 then
            // falls due when the engine clock reaches 1500. The maximum keeps a command that is
            // already overdue from turning time back.
            const double away = std::max(0.0, c.at - (engine.clock().now() + suspendedMs));
            suspendedMs += away;
            system::advanceWallClock(away / 1000);  // the wall clock runs on while suspended
            queue(c);
            // The command need not have been a resume, so the loop looks again before it runs a
            // frame.
            continue;
        }
        // The time the coming frame will have, as the clock has not advanced yet. At 30 fps, after
        // frame 2 this is 100 ms, so an input at 90 is queued now and handled in frame 3.
        const double t = static_cast<double>(engine.clock().frame() + 1) * engine.clock().frameMs();
        for (; nextInput < inputs.size() && inputs[nextInput]->at <= t + suspendedMs; ++nextInput)
            queue(*inputs[nextInput]);
        engine.stepFrame();
        // Outputs run after the frame, so a screenshot or dump shows the state at the frame that
        // reached its time.
        for (; nextOutput < outputs.size() && outputs[nextOutput]->at <= engine.clock().now() + suspendedMs;
             ++nextOutput) {
            const ScriptCommand& c = *outputs[nextOutput];
            if (c.verb == "quit") {
                // Sent directly instead of queued, so that the exit does not wait for another
                // input phase.
                input.sendSystem("applicationExit");
                break;
            }
            // A failed output ends the run with status 1; runApp still calls the exit hook.
            if (!runOutput(engine, hooks, c, scriptDir)) return 1;
        }
        // The level start is looked up again after each command, because the next one may open a
        // new block. With a start at 3000, a command at 500 runs in the first frame at 3500 or
        // later.
        for (std::optional<double> level = startOfNextLevelCommand();
             level && nextLevel < atLevel.size() && *level + atLevel[nextLevel]->at <= engine.clock().now();
             level = startOfNextLevelCommand()) {
            const ScriptCommand& c = *atLevel[nextLevel++];
            levelCommandRanAt = engine.clock().now();
            // Input queued here is seen in the next frame, since this frame's input phase is over.
            if (c.verb == "quit") input.sendSystem("applicationExit");
            else if (c.isInput() || isSystemCommand(c)) queue(c);
            else if (!runOutput(engine, hooks, c, scriptDir)) return 1;
        }
    }
    return 0;
}

} // namespace

// A verb other than tap, touch or key queues nothing.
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
        // A key command without a phase is a whole press, down and then up in the same input
        // phase. With a phase, only that half is queued.
        for (const char* phase : {"down", "up"}) {
            if (!c.phase.empty() && c.phase != phase) continue;
            in.phase = phase;
            engine.input().push(in);
        }
    }
}

// Paths are used as given, so the caller places them first. The error is set whenever false is
// returned.
bool runOutputCommand(Engine& engine, const ScriptCommand& c, std::string& error) {
    if (c.verb == "screenshot") {
        if (!display::saveScreen(c.arg)) {
            error = "cannot write screenshot " + c.arg;
            return false;
        }
        return true;
    }
    if (c.verb == "alert") {
        // For an alert command, the id is the number of the button to press.
        if (!native::answerAlert(static_cast<int>(c.id))) {
            error = "no alert with button " + std::to_string(c.id) + " is up";
            return false;
        }
        return true;
    }
    if (c.verb == "dump") {
        // One check after writing is enough to catch a failed open too, since a stream that did
        // not open stays in its failed state.
        std::ofstream out(c.arg, std::ios::binary);
        out << display::dumpTree(engine.stage(), physics::bodyNote);
        if (!out) {
            error = "cannot write dump " + c.arg;
            return false;
        }
        return true;
    }
    error = "not an output command: " + c.verb;
    return false;
}

// Returns 2 for a bad command line or script, 1 when an output command failed, and 0 otherwise.
// Both are checked before the engine exists, so such mistakes end the run before SDL starts.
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
    // A script is read and checked in live mode as well, but only the headless loop plays it.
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
    // The game sets itself up before applicationStart is sent, so listeners added in the start
    // hook receive that event.
    if (hooks.start) hooks.start(engine, o);
    Input& input = engine.service<Input>();
    input.sendSystem("applicationStart");
    int status = 0;
    if (o.headless) status = runHeadless(engine, o, script, scriptDirectory(o.script), hooks);
    else runLive(engine);
    // Every way out goes through the exit event, so the game saves.
    if (!engine.quitRequested()) input.sendSystem("applicationExit");
    // Runs while the engine is still alive; the engine is destroyed when this function returns.
    if (hooks.exit) hooks.exit(engine);
    return status;
}

} // namespace engine
