#pragma once
// Small text and number helpers of the game.
#include <string>
#include <string_view>
#include <vector>

namespace game::util {

// Cuts text at each separator. A leading separator gives no empty first piece
// and a trailing one no empty last piece; two in a row give an empty piece.
std::vector<std::string> split(std::string_view text, std::string_view separator);

// floor(n * 10^places + 0.5) / 10^places: halves go up.
double round(double n, int places = 0);

} // namespace game::util
