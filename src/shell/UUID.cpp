/*
 * Fills a 23-character string position by position, with one random draw per hex digit.
 */
#include "shell/UUID.h"

#include "engine/Engine.h"

namespace game {

std::string UUID(engine::Random& random) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string id(23, '0');
    for (std::size_t pos = 0; pos < id.size(); ++pos) {
        // Groups start at 0, 9, 14 and 19, so the fixed 4 at 14 opens the third.
        if (pos == 8 || pos == 13 || pos == 18) id[pos] = '-';
        else if (pos == 14) id[pos] = '4';
        else id[pos] = kHex[random.random(16) - 1];
    }
    return id;
}

std::string UUID() { return UUID(engine::Engine::current().random()); }

} // namespace game
