#pragma once
// Pictures kept across screens. Every screen teardown lets go of the sheets
// its screen loaded, and the next screen often loads the same ones: a replay
// or the next level loads the level's sheets again, and decoding them was
// most of what a level start cost. Loading a picture finds one loaded before
// from the same file (same size, time and inode) while it is still in use,
// or while the screen that last loaded it, or the one after, is up: a picture
// goes once a second screen ends without its being loaded again. Failed loads
// are not kept.
#include <cstddef>

namespace engine::graphics {

// A screen is torn down: pictures not loaded during it or the screen before
// it are let go (they are freed once nothing else holds them).
void screenEnded();
// Pictures the cache holds now, for tests.
std::size_t keptPictures();

} // namespace engine::graphics
