// spiritportal: the game's executable.
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "shell/Game.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    game::Game game;
    engine::AppHooks hooks;
    // Until start-up exists the stage stays empty.
    return engine::runApp(args, hooks);
}
