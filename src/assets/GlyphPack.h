#pragma once
// Glyph-pack modules ("fontPackA", "fontPackB", "fontPackC"): the metrics of a
// bitmap-font texture, read from "<pack>.glyphs" in the resource directory and
// kept in the game's module registry like the sheet descriptors. A pack holds
// its two tables and nothing else; the font loader copies what it keeps, so a
// pack's tables stay as read however a loaded font changes its own copy.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/SheetDescriptor.h"
#include "engine/display/ImageSheet.h"
#include "engine/modules/Module.h"

namespace assets {

struct GlyphFrame {
    int x = 0, y = 0, width = 0, height = 0;  // the texture rectangle; width is also the advance
    int xOffset = 0, yOffset = 0;             // the image's centre from the pen
    int padding = 0;                          // extra advance after the glyph
    std::string name;                         // the character as UTF-8
};

struct GlyphSheet {
    std::vector<GlyphFrame> frames;  // glyph n is frames[n - 1]
    int sheetContentWidth = 0, sheetContentHeight = 0;
};

class GlyphPack : public engine::Module {
public:
    GlyphPack(std::string name, GlyphSheet sheet, FrameIndex frames);

    // Null, with a log line, when the text is not a sound pack.
    static std::shared_ptr<GlyphPack> fromText(const std::string& name, std::string_view text);

    const std::string& name() const { return name_; }
    const GlyphSheet& getSheet() const { return sheet_; }
    // The character (one UTF-8 character) to its glyph number.
    const FrameIndex& getFrame() const { return frames_; }
    // The rectangles in the form the platform's image sheets take.
    engine::SheetOptions imageSheetOptions() const;

private:
    std::string name_;
    GlyphSheet sheet_;
    FrameIndex frames_;
};

// The pack module of that name, read on first use. Null, with a log line, for
// a name that is not plain or whose file is missing or unusable.
std::shared_ptr<GlyphPack> requireGlyphPack(engine::ModuleRegistry& modules, std::string_view packName);

std::string glyphsFile(std::string_view packName);

// The one rule of every font load: 4 and 6 take fontPackB, 3 and 12
// fontPackC, every other langID fontPackA.
const char* glyphPackFor(int langID);

} // namespace assets
