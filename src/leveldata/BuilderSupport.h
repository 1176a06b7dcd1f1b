#pragma once
// Small pieces the builders share: a record's colour, a frame of a record's
// sheet, the catalogue row of a record and an alpha the display can take.
#include <memory>
#include <optional>
#include <string>

#include "leveldata/CatalogueRow.h"
#include "leveldata/LevelFormat.h"
#include "shell/LG.h"

namespace game::leveldata {

// Three colour fields as a colour: all three numbers (0 to 255, clamped), else nothing.
std::optional<Rgb> recordColor(const LevelRecord& record, Field r, Field g, Field b);

// A frame of a sheet, by a record's picture name (".png" dropped).
struct SheetFrame {
    std::shared_ptr<ImageSheetEntry> sheet;
    int frame = 0;
};
// The frame, or the reason there is none (no such sheet, no such frame).
std::optional<SheetFrame> findFrame(const std::string& sheet, const std::string& image, std::string& why);

// The merged row of name in a catalogue list (equal names).
CatalogueRow catalogueRow(const std::string& list, const std::string& name);

// An alpha field for the display: "f" or absent is 1; kept within 0 to 1.
double alphaOf(const LevelRecord& record);

} // namespace game::leveldata
