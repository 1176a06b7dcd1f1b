// spiritportal: the game's executable, the composition root on top of every subsystem.
#include <string>
#include <vector>

#include "app/Subsystems.h"
#include "shell/main.h"

int main(int argc, char** argv) {
    return game::runGame(std::vector<std::string>(argv + 1, argv + argc), game::registerSubsystems);
}
