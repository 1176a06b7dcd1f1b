#pragma once
// The text form of a sprite-sheet data module ("<name>.sprites" beside
// "<name>.png"), the sheet form the editor's grabber reads. The asset
// generator writes it and the game reads it, so it depends on the standard
// library alone (and the shared line reader).
//
//   sprite <name>.png tx ty tw th cx cy cw ch sw sh trimmed
//
// t: where the picture lies in the texture (pixels from 0); c: where that
// picture lies inside the untrimmed source (cw, ch equal tw, th); s: the
// untrimmed source size; trimmed: 1 exactly when the picture is smaller than
// its source. Lines are in ascending character-code order of the names,
// without case folding (capitals first).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::sprites {

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct FrameData {
    std::string name;  // with ".png"
    Rect textureRect;
    Rect spriteColorRect;
    int sourceWidth = 0, sourceHeight = 0;
    bool spriteTrimmed = false;
};

struct SheetData {
    std::vector<FrameData> frames;
};

// Why the frames are unusable: empty when they are sound. Names end in ".png",
// have a plain stem and ascend strictly; rectangles are non-empty; the colour
// rect has the texture rect's size and lies inside the source; "trimmed" says
// whether the picture is smaller than its source.
std::string validate(const SheetData& data);

// Parses and validates; on failure the reason (with its line) goes to *error.
std::optional<SheetData> parse(std::string_view text, std::string* error = nullptr);

// The text of sound, ordered frames.
std::string format(const SheetData& data);

} // namespace engine::sprites
