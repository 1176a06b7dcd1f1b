#pragma once
// The process's open fonts, one per resource file and pixel size, shared by
// plain and shaped text; they live as long as the process. A face keeps the
// direction and script of its last use, so every use names them.
#include <SDL_ttf.h>

#include <string>

namespace engine::fonts {

// The script HarfBuzz guesses from the text itself: how a face opens.
inline constexpr const char* kGuessedScript = "Zzzz";

// The font of a resource file at px pixels, set to a direction and a
// four-letter script tag; null (with a log line) when the file does not open,
// or when no engine runs.
TTF_Font* face(const std::string& file, int px, TTF_Direction direction, const char* script);

} // namespace engine::fonts
