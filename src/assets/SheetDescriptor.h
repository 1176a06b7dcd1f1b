#pragma once
// Image-sheet descriptor modules: one per sheet variant ("is_lm_cannon",
// "is_lm_cannon@15x"), read from "<module>.sheet" in the resource directory
// and kept in the game's module registry. A descriptor holds the two tables
// the image-sheet cache builds from, and nothing else; both are built once and
// the same objects are handed out on every call.
//
// Loading a sheet: requireSheet(name + dis_scale) gives the descriptor; the
// texture is "<module>.png" in the resource directory, and
// graphics::newImageSheet(path, getSheet()) makes the platform sheet, whose
// frame n is getFrame().at(frameName).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/display/ImageSheet.h"
#include "engine/modules/Module.h"

namespace assets {

// Frame name to frame number (from 1); lookup is exact and case-sensitive.
using FrameIndex = std::unordered_map<std::string, int>;

class SheetDescriptor : public engine::Module {
public:
    SheetDescriptor(std::string name, engine::SheetOptions sheet, FrameIndex frames);

    // Builds a descriptor from its text; null and a log line when the text is
    // malformed, out of order, out of bounds or has overlapping frames.
    static std::shared_ptr<SheetDescriptor> fromText(const std::string& name, std::string_view text);

    const std::string& name() const { return name_; }
    const engine::SheetOptions& getSheet() const { return sheet_; }
    const FrameIndex& getFrame() const { return frames_; }
    // The number of a frame, or 0 when the sheet has no frame of that name.
    int frameNumber(const std::string& frameName) const;

private:
    std::string name_;
    engine::SheetOptions sheet_;
    FrameIndex frames_;
};

// The descriptor module of that name from the registry, read from the
// resource directory on first use. Null, with a log line, for a name that is
// not plain or whose file is missing or unusable; a failed load leaves no
// entry, so a later call tries again.
std::shared_ptr<SheetDescriptor> requireSheet(engine::ModuleRegistry& modules, std::string_view moduleName);

// The file names of a sheet variant in the resource directory.
std::string descriptorFile(std::string_view moduleName);
std::string textureFile(std::string_view moduleName);

} // namespace assets
