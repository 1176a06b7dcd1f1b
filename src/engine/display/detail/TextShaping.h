#pragma once
// System-font text in scripts that SDL_ttf cannot set from the plain UTF-8
// call alone: Hebrew and Arabic run right to left, and Thai needs a face of its
// own (DejaVu has none). Such a text is cut into runs of one direction and one
// face, each shaped by HarfBuzz through SDL_ttf, and the runs are put side by
// side in display order: a right-to-left line shows its runs from right to
// left while digits and Latin words inside it still read left to right.
#include <SDL.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine::textshape {

enum class Script { Common, Latin, Hebrew, Arabic, Thai };

struct Run {
    std::string text;
    Script script = Script::Common;
    bool rightToLeft = false;
};

// Whether text holds a Hebrew, Arabic or Thai character.
bool isComplex(std::string_view text);

// The runs of text, left to right as they are shown.
std::vector<Run> displayRuns(std::string_view text);

// The face of a run: Thai takes Loma (bold with bold), every other script the
// given DejaVu file. Paths are relative to the resource directory.
std::string faceFor(Script script, const std::string& dejaVuFile, bool bold);

// Size in pixels, and a white ARGB rendering (the caller frees it; null when
// no face opens), of text set at px pixels.
bool measure(std::string_view text, const std::string& dejaVuFile, bool bold, int px, int* w, int* h);
SDL_Surface* render(std::string_view text, const std::string& dejaVuFile, bool bold, int px);

} // namespace engine::textshape
