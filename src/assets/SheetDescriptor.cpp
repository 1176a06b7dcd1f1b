/*
 * Builds image-sheet descriptors from their text form. The parser does the checking, and fromText
 * splits its result into a list of rectangles for the platform sheet and a map from name to frame
 * number. Both are filled in one pass in file order, so a number in the map matches its
 * rectangle's place in the list.
 */
#include "assets/SheetDescriptor.h"

#include "assets/DataModule.h"
#include "assets/SheetFormat.h"
#include "engine/core/Log.h"
#include "engine/files/Files.h"

namespace assets {

SheetDescriptor::SheetDescriptor(std::string name, engine::SheetOptions sheet, FrameIndex frames)
    : name_(std::move(name)), sheet_(std::move(sheet)), frames_(std::move(frames)) {}

std::shared_ptr<SheetDescriptor> SheetDescriptor::fromText(const std::string& name, std::string_view text) {
    std::string why;
    const auto data = parseSheet(text, &why);
    if (!data) {
        engine::log("Image sheet descriptor " + name + " refused: " + why);
        return nullptr;
    }
    engine::SheetOptions sheet;
    sheet.sheetContentWidth = data->width;
    sheet.sheetContentHeight = data->height;
    FrameIndex frames;
    for (const NamedRect& r : data->frames) {
        engine::FrameRect f;
        f.x = r.x;
        f.y = r.y;
        f.width = r.width;
        f.height = r.height;
        sheet.frames.push_back(f);
        // The size is read after the push, so the first frame gets 1 and the third gets 3. That
        // leaves 0 free for frameNumber to mean an unknown name.
        frames.emplace(r.name, static_cast<int>(sheet.frames.size()));
    }
    return std::make_shared<SheetDescriptor>(name, std::move(sheet), std::move(frames));
}

int SheetDescriptor::frameNumber(const std::string& frameName) const {
    const auto it = frames_.find(frameName);
    return it == frames_.end() ? 0 : it->second;
}

std::string descriptorFile(std::string_view moduleName) { return std::string(moduleName) + ".sheet"; }
std::string textureFile(std::string_view moduleName) { return std::string(moduleName) + ".png"; }

std::shared_ptr<SheetDescriptor> requireSheet(engine::ModuleRegistry& modules, std::string_view moduleName) {
    return requireDataModule<SheetDescriptor>(modules, moduleName, ".sheet", "Image sheet descriptor",
                                              &SheetDescriptor::fromText);
}


} // namespace assets
