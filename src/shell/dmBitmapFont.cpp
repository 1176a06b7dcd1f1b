/*
 * Draws a string either as glyph images from a font sheet or as system-font text with a black copy
 * behind it. loadFontSheet fills the font table; newText picks the mode, attaches the object to
 * its parent and runs layout, which setText runs again. Both layouts put one group into the text
 * before anything else, and getText, setColor and curvedText reach the drawing as child 1, so that
 * group must stay first. Fitting to a region scales this inner group and leaves the text object's
 * own scale alone.
 */
#include "shell/dmBitmapFont.h"

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumText.h"
#include "engine/core/Utf8.h"
#include "engine/display/Display.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/files/Files.h"
#include "shell/Game.h"
#include "shell/cleangroup.h"

namespace game {

using engine::DisplayObject;
using engine::Group;
using engine::ObjRef;

namespace {

constexpr char32_t kSystemFontFirst = 0x458, kSystemFontLast = 0xE4C;
constexpr double kSystemFontSize = 32;
// Glyphs after the ideographic full stop stand upright on a curve.
constexpr char32_t kUprightAfter = 0x3002;

bool systemFontChar(char32_t c) { return c >= kSystemFontFirst && c <= kSystemFontLast; }

double radians(double deg) { return deg * engine::kPi / 180; }

} // namespace

TextArg::TextArg(double n) : value(engine::numToText(n)) {}

// Looks at the first and last characters only, so a text with such characters just in its middle
// is drawn from glyphs, as is a text of one character.
bool needsSystemFont(const std::string& text) {
    const std::vector<char32_t> cps = engine::utf8::decode(text);
    return cps.size() >= 2 && (systemFontChar(cps.front()) || systemFontChar(cps.back()));
}

// ---- the module -------------------------------------------------------------

void dmBitmapFont::loadFontSheet(const std::string& fontKey, const std::string& packModule, const std::string&,
                                 double spaceWidth) {
    const auto pack = game::requireGlyphPack(packModule);
    if (!pack) return;
    const auto texture = engine::files::pathFor(assets::textureFile(packModule), engine::files::Dir::Resource);
    auto sheet = texture ? engine::graphics::newImageSheet(*texture, pack->imageSheetOptions()) : nullptr;
    if (!sheet) {
        engine::log("Glyph texture of " + packModule + " not found");
        // The pack is released on this path too, and a font already stored under the key stays in
        // use.
        Game::current().modules.unrequire(packModule);
        return;
    }
    auto entry = std::make_shared<FontEntry>();
    entry->sheet = std::move(sheet);
    entry->name = packModule;
    entry->spaceWidth = spaceWidth;
    entry->frames = pack->getFrame();
    // The first frame is taken to be the space. Its width is a whole number, so a spaceWidth of
    // 7.6 advances by 8.
    entry->pos = pack->getSheet();
    // The space advances by the font's width; its image keeps the pack's rectangle.
    entry->pos.frames.front().width = static_cast<int>(std::lround(spaceWidth));
    // Replaces an entry with the same key. Texts already laid out share ownership of the old entry
    // and keep it until their next layout.
    Font[fontKey] = std::move(entry);
    Game::current().modules.unrequire(packModule);
}

std::shared_ptr<FontEntry> dmBitmapFont::font(const std::string& fontKey) const {
    const auto it = Font.find(fontKey);
    return it == Font.end() ? nullptr : it->second;
}

ObjRef<BitmapText> dmBitmapFont::newText(const BitmapTextOptions& options) {
    auto text = std::make_shared<BitmapText>();
    text->data = options;
    text->x = options.x;
    text->y = options.y;
    // Even when the options ask for the system font, a text of one character is drawn from glyphs.
    text->isVector = engine::utf8::len(options.text.value) >= 2 && (options.isVector || needsSystemFont(options.text.value));
    text->name = text->isVector ? "bmFontVector" : "bmFont";
    if (!text->isVector) text->fontName = options.fontName;
    // Looked up for system-font texts as well, since setText may turn them to glyphs.
    text->font_ = font(options.fontName);
    if (!text->font_ && !text->isVector) engine::log("Font " + options.fontName + " is not loaded");
    auto ref = engine::display::adopt(std::move(text), options.parent);
    ref->layout();
    return ref;
}

// ---- the text object --------------------------------------------------------

void BitmapText::clearChildren() {
    while (numChildren() > 0) {
        DisplayObject* last = child(numChildren());
        cleanGroup(last);
        // A child that is still last after cleanGroup is removed directly.
        if (numChildren() > 0 && child(numChildren()) == last) last->removeSelf();
    }
}

void BitmapText::layout() {
    // Each layout starts from nothing, debug boxes included. The color field is kept and applied
    // again, so a colour set earlier survives setText.
    clearChildren();
    if (isVector) {
        vectorLayout();
        return;
    }
    // A font loaded again since (after a teardown) serves later layouts. The
    // key comes from the options, so a text made in the system font can turn
    // to glyphs at setText.
    if (auto dm = Game::current().modules.loaded<dmBitmapFont>()) {
        if (auto f = dm->font(data.fontName)) font_ = std::move(f);
    }
    if (font_) bitmapLayout(*font_);
}

void BitmapText::addRegionBox(double width, double height) {
    auto box = engine::display::newRect(0, 0, width, height, this);
    box->setFillColor(255, 0, 255, 80);
    if (data.rRot) {
        box->setReferencePoint(engine::ReferencePoint::TopLeft);
        box->rotation = *data.rRot;
    }
}

void BitmapText::bitmapLayout(const FontEntry& font) {
    auto glyphs = engine::display::newImageGroup(font.sheet, this);
    // The x position of the next glyph, in the sheet's unscaled units. A missing glyph leaves it
    // unmoved, so no gap shows.
    double pen = 0;
    for (char32_t cp : engine::utf8::decode(data.text.value)) {
        const std::string c = engine::utf8::fromCodepoint(cp);
        const auto found = font.frames.find(c);
        if (found == font.frames.end()) {
            // insert tells whether the code point is new, so a missing glyph is logged once per
            // font entry and not at each layout.
            if (font.reportedMissing.insert(cp).second) {
                char code[16];
                std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
                engine::log("Glyph " + std::string(code) + " is not in " + font.name + "; skipped");
            }
            continue;
        }
        const int g = found->second;
        // Glyph numbers start at 1, the vector at 0.
        const assets::GlyphFrame& f = font.pos.frames.at(static_cast<std::size_t>(g - 1));
        auto image = engine::display::newImage(font.sheet, g, glyphs);
        if (!image) continue;
        image->x = pen + f.xOffset;
        image->y = f.yOffset;
        // getText joins these names to rebuild the string, and curvedText reads the code point
        // from them.
        image->name = c;
        image->data<GlyphImage>().cFrame = g;
        if (color) image->setFillColor(color->r, color->g, color->b);
        // A width of 20 with charSpacing -2 and padding 1 moves the pen by 19. The last glyph adds
        // its spacing too, so the final advance can differ from the drawn width.
        pen += f.width + data.charSpacing;
        if (f.padding != 0) pen += f.padding;
    }
    const double advance = pen;
    // Without both region sizes the glyphs keep their natural size. With no glyphs there would be
    // no extent to divide by below.
    if (!data.rWidth || !data.rHeight || glyphs->numChildren() == 0) return;

    const double rW = *data.rWidth, rH = *data.rHeight;
    const engine::Bounds b = glyphs->localBounds();
    const double Wb = b.width(), Hb = b.height();
    if (data.rDebug) addRegionBox(rW, rH);
    // The tighter side decides, and small texts are enlarged as well. A 200 x 40 text in a 100 x
    // 40 region has ratios 2 and 1, so s is 100 / 200 = 0.5.
    const double s = Wb / rW > Hb / rH ? rW / Wb : rH / Hb;
    // Scaled about the text's origin, so the bounds' corner stays on it.
    glyphs->xScale = glyphs->yScale = s;
    glyphs->x = -b.xMin * s;
    glyphs->y = -b.yMin * s;

    // The shifts apply to images inside the scaled group, hence the division by s. With rH 40, Hb
    // 40 and s 0.5, centring gives (20 - 10) / 0.5 = 20, which shows as 10. Any other flow value
    // leaves the text at the top or left.
    double dx = 0, dy = 0;
    if (data.rFlowY == "center") dy = (rH / 2 - s * Hb / 2) / s;
    else if (data.rFlowY == "bottom") dy = (rH - s * Hb) / s;
    // Horizontal flow measures by the pen's advance and not by the bounds, so spacing after the
    // last glyph counts.
    if (data.rFlowX == "center") dx = (rW / 2 - s * advance / 2) / s;
    else if (data.rFlowX == "right") dx = (rW - s * advance) / s;
    for (const auto& image : glyphs->children()) {
        image->x += dx;
        image->y += dy;
    }
}

void BitmapText::vectorLayout() {
    auto group = engine::display::newGroup(this);
    const std::string& text = data.text.value;
    // Made before the coloured copy, which setColor expects as child 2.
    auto back = engine::display::newText(text, 0, 0, engine::native::systemFontBold, kSystemFontSize, group);
    back->setTextColor(0, 0, 0);
    auto front = engine::display::newText(text, 0, 0, engine::native::systemFontBold, kSystemFontSize, group);
    if (color) front->setTextColor(color->r, color->g, color->b);
    const double Wt = back->width(), Ht = back->height();
    if (!data.rWidth || !data.rHeight || Wt <= 0 || Ht <= 0) return;

    const double rW = *data.rWidth, rH = *data.rHeight;
    const double dy = data.vYoffSet.value_or(0), dx = data.vXoffSet.value_or(0);
    // Height fits get 8 units of room, but never so much that the text spills
    // past the region's width (a long right-to-left line would leave the screen).
    const double s = std::min(Wt / rW > Ht / rH ? rW / Wt : (rH + 8) / Ht, rW / Wt);
    // A 100 x 40 text in a 200 x 32 region is decided by height: (32 + 8) / 40 = 1, below the
    // width limit of 2, so s is 1.
    group->xScale = group->yScale = s;
    if (data.rDebug) addRegionBox(rW, rH);

    const double Wv = group->localBounds().width();
    // Only the black copy is shifted here; the front copy takes its position from it at the end.
    // With rW 200, s 1, Wv 100 and no offset, centring moves it by 100 - 50 = 50.
    if (data.rFlowX == "center") back->x += rW / (2 * s) - Wv / 2 + dx;
    else if (data.rFlowX == "right") back->x += rW / s - Wv + dx;
    const double Hv = group->localBounds().height();
    back->y += dy - (Hv > 0 ? rH / Hv : 0);
    // The black copy shows as a shadow below and to the right.
    front->x = back->x - 2;
    front->y = back->y - 2;
}

// A glyph text answers with what was drawn, so skipped characters are absent: "A?B" in a font
// without "?" gives "AB". With nothing drawn the result is empty.
std::string BitmapText::getText() const {
    if (isVector) return data.text.value;
    std::string out;
    if (const auto* glyphs = dynamic_cast<const Group*>(child(1))) {
        for (const auto& image : glyphs->children()) out += image->name;
    }
    return out;
}

void BitmapText::setColor(double r, double g, double b) {
    // Stored even when nothing is drawn, so that the next layout uses it.
    color = engine::Color{r, g, b, 255};
    auto* first = dynamic_cast<Group*>(child(1));
    if (!first) return;
    if (isVector) {
        // The copy behind stays black as the shadow.
        if (DisplayObject* front = first->child(2)) front->setFillColor(r, g, b);
        return;
    }
    for (const auto& image : first->children()) image->setFillColor(r, g, b);
}

void BitmapText::setTextRegion(double width, double height) {
    // The box becomes a sibling of the text, placed in the parent's coordinates, so a later layout
    // does not clear it.
    Group* p = parent();
    if (!p) return;
    auto box = engine::display::newRect(x, y - contentHeight() / 2, width, height, p);
    box->setFillColor(255, 0, 255, 150);
    box->setReferencePoint(engine::ReferencePoint::TopLeft);
    box->rotation = rotation;
}

void BitmapText::curvedText(double radius, double startDeg, double endDeg, const std::string& dir) {
    if (isVector) return;
    auto* glyphs = dynamic_cast<Group*>(child(1));
    if (!glyphs || glyphs->numChildren() == 0) return;  // nothing drawn: no step to divide into
    const bool down = dir == "down";
    // From -40 to 40 with 8 glyphs the step is 80 / 8 = 10. The counter is raised before use, so
    // the first glyph stands at -30 and the last at 40.
    const double step = (std::abs(startDeg) + std::abs(endDeg)) / static_cast<double>(glyphs->numChildren());
    long k = 0;
    for (const auto& image : glyphs->children()) {
        double theta = startDeg + static_cast<double>(++k) * step;
        // Downward text takes the opposite side of the circle. Each glyph is mirrored in y here
        // and the whole text in x after the loop; both flips reverse the current sign.
        if (down) {
            theta -= 180;
            image->yScale = -image->yScale;
        }
        image->setReferencePoint(engine::ReferencePoint::TopLeft);
        // Taking off 90 degrees puts angle 0 at the top of the circle: theta 0 gives x 0 and y
        // -radius.
        image->x = radius * std::cos(radians(theta - 90));
        image->y = radius * std::sin(radians(theta - 90));
        image->rotation = theta;
        if (engine::utf8::codepoint(image->name) > kUprightAfter) image->rotation += down ? -90 : 90;
    }
    if (down) xScale = -xScale;
}

void BitmapText::setText(const TextArg& text) {
    data.text = text;
    // Decided from the new text alone; the isVector option counts only at creation.
    isVector = needsSystemFont(text.value);
    layout();
}

engine::ObjRef<BitmapText> boxText(const TextArg& text, double left, double top, double w, double h,
                                   engine::Parent parent, const char* flowX) {
    BitmapTextOptions o;
    // This font must be loaded beforehand, or a glyph text stays empty until a later layout finds
    // it.
    o.fontName = "FONT1";
    o.text = text;
    o.x = left;
    o.y = top;
    o.rWidth = w;
    o.rHeight = h;
    o.rFlowX = flowX;
    o.rFlowY = "center";
    o.parent = parent;
    return require<dmBitmapFont>()->newText(o);
}

} // namespace game
