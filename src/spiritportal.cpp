// spiritportal: the game's executable.
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "shell/Game.h"
#include "shell/main.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // runApp reports a bad command line itself; here only the developer switches are read.
    const engine::Options options = engine::parseOptions(args).options;
    game::Game game;
    engine::AppHooks hooks;
    hooks.start = [&](engine::Engine&) {
        game::require<game::main>()->start({.dev = options.dev, .unlock = options.unlock});
    };
    return engine::runApp(args, hooks);
}
