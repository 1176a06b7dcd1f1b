#include "assets/GlyphPack.h"

#include "assets/DataModule.h"
#include "assets/GlyphFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/files/Files.h"

namespace assets {

GlyphPack::GlyphPack(std::string name, GlyphSheet sheet, FrameIndex frames)
    : name_(std::move(name)), sheet_(std::move(sheet)), frames_(std::move(frames)) {}

std::shared_ptr<GlyphPack> GlyphPack::fromText(const std::string& name, std::string_view text) {
    std::string why;
    const auto data = parseGlyphs(text, &why);
    if (!data) {
        engine::log("Glyph pack " + name + " refused: " + why);
        return nullptr;
    }
    GlyphSheet sheet;
    sheet.sheetContentWidth = data->width;
    sheet.sheetContentHeight = data->height;
    FrameIndex frames;
    for (const GlyphRow& g : data->glyphs) {
        std::string ch = engine::utf8::fromCodepoint(g.codepoint);
        sheet.frames.push_back({g.x, g.y, g.width, g.height, g.xOffset, g.yOffset, g.padding, ch});
        frames.emplace(std::move(ch), static_cast<int>(sheet.frames.size()));
    }
    return std::make_shared<GlyphPack>(name, std::move(sheet), std::move(frames));
}

engine::SheetOptions GlyphPack::imageSheetOptions() const {
    engine::SheetOptions options;
    options.sheetContentWidth = sheet_.sheetContentWidth;
    options.sheetContentHeight = sheet_.sheetContentHeight;
    for (const GlyphFrame& g : sheet_.frames) {
        engine::FrameRect r;
        r.x = g.x;
        r.y = g.y;
        r.width = g.width;
        r.height = g.height;
        options.frames.push_back(r);
    }
    return options;
}

std::string glyphsFile(std::string_view packName) { return std::string(packName) + ".glyphs"; }

std::shared_ptr<GlyphPack> requireGlyphPack(engine::ModuleRegistry& modules, std::string_view packName) {
    return requireDataModule<GlyphPack>(modules, packName, ".glyphs", "Glyph pack", &GlyphPack::fromText);
}


const char* glyphPackFor(int langID) {
    if (langID == 4 || langID == 6) return "fontPackB";
    if (langID == 3 || langID == 12) return "fontPackC";
    return "fontPackA";
}

} // namespace assets
