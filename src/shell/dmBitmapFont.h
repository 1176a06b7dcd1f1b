#pragma once
// Bitmap-font text: every text a screen shows. loadFontSheet turns a glyph
// pack into a loaded font; newText makes a BitmapText, a group that draws its
// text with the font's glyph images, fitted into a region when one is given.
// Texts that begin or end with a character from U+0458 to U+0E4C (Arabic,
// Hebrew and Thai, which no pack carries) are drawn with the bold system font
// instead. Every screen teardown unloads the module and with it the loaded
// fonts; texts keep the font they were laid out with while they live.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "assets/GlyphPack.h"
#include "engine/core/Color.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Group.h"
#include "engine/display/ImageSheet.h"
#include "engine/modules/Module.h"

namespace game {

struct FontEntry {
    std::shared_ptr<engine::ImageSheet> sheet;
    std::string name;  // the pack's module name
    double spaceWidth = 20;
    assets::FrameIndex frames;
    assets::GlyphSheet pos;  // the pack's rows, with row 1's width set to spaceWidth
    // Characters already logged as missing, so each is logged once per font.
    mutable std::set<char32_t> reportedMissing;
};

// A text, or a number drawn as its decimal text ("150", "0.3").
struct TextArg {
    std::string value;
    TextArg() = default;
    TextArg(std::string s) : value(std::move(s)) {}
    TextArg(const char* s) : value(s ? s : "") {}
    TextArg(double n);
    TextArg(int n) : TextArg(static_cast<double>(n)) {}
    TextArg(long n) : TextArg(static_cast<double>(n)) {}
};

struct BitmapTextOptions {
    std::string fontName;
    TextArg text;
    double x = 0, y = 0;  // with a region its top-left corner, else the pen's start on the row's middle line
    double charSpacing = 0;
    std::optional<double> rWidth, rHeight;  // the fit region: applies only with both
    std::string rFlowX;                     // "center", "right", else left
    std::string rFlowY;                     // "center", "bottom", else top
    bool rDebug = false;                    // draw the region
    std::optional<double> rRot;             // the region box's rotation
    engine::Parent parent;
    bool isVector = false;  // system font for texts of two or more characters
    std::optional<double> vYoffSet, vXoffSet;
};

// What each glyph image carries besides its name (its character).
struct GlyphImage : engine::Component {
    int cFrame = 0;
};

// A laid-out text. Child 1 is the glyph group (bitmap) or the system-font
// group; child 2, with rDebug and a region, the region box.
class BitmapText : public engine::Group {
public:
    const char* kind() const override { return "bitmaptext"; }

    // The characters of the glyph images drawn (missing ones left out); a
    // system-font text gives its whole text.
    std::string getText() const;
    // Tints the glyphs (or the system font's front text) and every later layout.
    void setColor(double r, double g, double b);
    // Debug aid: a magenta box of that size in the parent, at the text's left
    // edge and half its height above its y.
    void setTextRegion(double width, double height);
    // Sets the glyphs along a circle; system-font texts stay as they are.
    void curvedText(double radius, double startDeg, double endDeg, const std::string& dir);
    // Lays the object out again with the new text, choosing bitmap or system
    // font from its first and last characters alone.
    void setText(const TextArg& text);

    BitmapTextOptions data;
    bool isVector = false;
    std::string fontName;                // bitmap texts only
    std::optional<engine::Color> color;  // the last setColor

private:
    friend class dmBitmapFont;
    void layout();
    void bitmapLayout(const FontEntry& font);
    void vectorLayout();
    void addRegionBox(double width, double height);
    void clearChildren();

    std::shared_ptr<FontEntry> font_;
};

// Whether a text is drawn with the system font: two characters or more, the
// first or the last from U+0458 to U+0E4C.
bool needsSystemFont(const std::string& text);

class dmBitmapFont : public engine::Module {
public:
    static constexpr const char* kName = "dmBitmapFont";

    // Loads the pack's texture and tables under fontKey, replacing any font
    // there. packName is not read. A pack or texture that cannot be loaded is
    // logged and leaves no font.
    void loadFontSheet(const std::string& fontKey, const std::string& packModule, const std::string& packName,
                       double spaceWidth);
    // A new text laid out from the options. A font that is not loaded gives an
    // empty text (logged), never a crash.
    engine::ObjRef<BitmapText> newText(const BitmapTextOptions& options);

    std::shared_ptr<FontEntry> font(const std::string& fontKey) const;

    std::map<std::string, std::shared_ptr<FontEntry>> Font;
};

// A "FONT1" text fitted into the box (left, top, w, h) of parent, centred
// in it (across as flowX says). Empty, with a log line, without the font.
engine::ObjRef<BitmapText> boxText(const TextArg& text, double left, double top, double w, double h,
                                   engine::Parent parent, const char* flowX = "center");

} // namespace game
