#pragma once
#include <string>

namespace engine {

// The one conversion from a number to the text the game shows or stores:
// printf "%.14g", so 1000 -> "1000" and three steps of 0.1 -> "0.3".
std::string numToText(double value);

} // namespace engine
