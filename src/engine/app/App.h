#pragma once
// The application: SDL set-up, the window or the headless surface, and the
// frame loop at 30 fps (live: paced by the system timer; headless: on the
// virtual clock, driven by the script).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "engine/app/Script.h"

namespace engine {

class Engine;

struct AppHooks {
    // Runs once, synchronously, before the first frame (the entry script),
    // with the command line as parsed once for the whole run.
    std::function<void(Engine&, const Options&)> start;
    // Runs once when the application quits, after the last frame.
    std::function<void(Engine&)> exit;
    // The game's own script commands (isGameCommand): false with error set
    // when one fails, which ends the run.
    std::function<bool(Engine&, const ScriptCommand&, std::string& error)> command;
    // The frame time of the latest level start, for commands "at level T";
    // nothing before the first.
    std::function<std::optional<double>()> levelStartedAt;
};

// Runs spiritportal with these command-line words; returns the exit status.
int runApp(const std::vector<std::string>& args, const AppHooks& hooks);

// Executes one output command (screenshot, dump) of a headless script.
bool runOutputCommand(Engine& engine, const ScriptCommand& c, std::string& error);
// Queues one input command (tap, touch, key) for the next input phase.
void queueInputCommand(Engine& engine, const ScriptCommand& c);

} // namespace engine
