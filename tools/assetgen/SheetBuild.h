#pragma once
// Lays out, paints and writes every variant of one sheet: the texture
// "<module>.png" and descriptor "<module>.sheet" in the resource directory,
// and a contact sheet "<module>.png" in the review directory.
#include <string>
#include <vector>

#include "Manifest.h"
#include "Painter.h"

namespace assetgen {

struct PlacedFrame {
    const FrameItem* item = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
};

// What a painter gets of a placed frame: its name, parameters and size.
Frame frameFor(const PlacedFrame& p);

struct VariantLayout {
    const Variant* variant = nullptr;
    std::vector<PlacedFrame> frames;  // in numbering order
};

struct SheetLayout {
    double fit = 1;
    std::vector<VariantLayout> variants;
};

// Sizes and places the frames of every variant with one shared fit, shrunk
// until everything packs; empty variants and the reason in *error when even
// the smallest fit fails or the manifest asks for something impossible.
SheetLayout layoutSheet(const SheetItem& sheet, std::string* error);

struct OutputDirs {
    std::string resources;
    std::string review;
};

// Paints and writes every variant; false with the reason in *error.
bool buildSheet(const SheetItem& sheet, const OutputDirs& dirs, std::string* error);

} // namespace assetgen
