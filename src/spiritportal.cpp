// spiritportal: the game's executable.
#include <string>
#include <vector>

#include "shell/main.h"

int main(int argc, char** argv) { return game::runGame(std::vector<std::string>(argv + 1, argv + argc)); }
