#pragma once
// Opens a web page in the user's browser through SDL_OpenURL, which starts the
// desktop's opener directly, never through a shell. Headless runs record the
// address instead of opening it.
#include <string>
#include <vector>

namespace engine::system {

// Only http and https addresses without spaces or control characters are
// opened; anything else (a file, another scheme, an option-like word) is
// refused with a log line. True when the address was opened or recorded.
bool openURL(const std::string& url);
// Every address the current engine opened or recorded, oldest first.
const std::vector<std::string>& openedURLs();

// Whether openURL accepts url.
bool isWebAddress(const std::string& url);

} // namespace engine::system
