/*
 * Reads and writes the line-based text form of sprite-sheet data and checks that its frames are
 * consistent. parse and validate share frameProblem for the rules within a frame, and both compare
 * neighbouring names for order. parse stops at the first bad line and returns no partial data,
 * while format writes what it is given without checking, so run validate first on frames that did
 * not come from parse.
 */
#include "engine/display/SpriteSheetData.h"

#include "engine/core/TextLines.h"

namespace engine::sprites {

namespace {

constexpr std::string_view kPng = ".png";

// The stem before ".png": letters, digits, "_", "-" and "@" (the names the
// editor asks for), never empty.
bool plainStem(std::string_view name) {
    // The length test must come first, as the subtraction after it would wrap around for a name
    // shorter than ".png".
    if (name.size() <= kPng.size() || name.substr(name.size() - kPng.size()) != kPng) return false;
    const std::string_view stem = name.substr(0, name.size() - kPng.size());
    for (char c : stem) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '@';
        if (!ok) return false;
    }
    return true;
}

// Returns the first broken rule, or an empty string for a sound frame. Later tests build on
// earlier ones: the colour rectangle is known to be non-empty because it must match a texture
// rectangle already found to be so.
std::string frameProblem(const FrameData& f) {
    const Rect& t = f.textureRect;
    const Rect& c = f.spriteColorRect;
    if (!plainStem(f.name)) return "bad frame name \"" + f.name + "\"";
    if (t.x < 0 || t.y < 0 || t.width <= 0 || t.height <= 0) return "empty or negative texture rect";
    if (c.width != t.width || c.height != t.height) return "colour rect differs in size from the texture rect";
    if (c.x < 0 || c.y < 0 || c.x + c.width > f.sourceWidth || c.y + c.height > f.sourceHeight)
        return "colour rect outside the source";
    // A 30 by 40 picture in a 32 by 40 source must be flagged as trimmed, and a 32 by 40 one must
    // not.
    const bool smaller = c.width < f.sourceWidth || c.height < f.sourceHeight;
    if (smaller != f.spriteTrimmed) return "trimmed flag does not match the sizes";
    return {};
}

} // namespace

std::string validate(const SheetData& data) {
    for (std::size_t i = 0; i < data.frames.size(); ++i) {
        const FrameData& f = data.frames[i];
        if (std::string why = frameProblem(f); !why.empty()) return f.name + ": " + why;
        // Strictly ascending, so an equal name fails as a repeat. The ".png" takes part in the
        // comparison: "a-b.png" comes before "a.png" because "-" sorts before ".".
        if (i > 0 && !(data.frames[i - 1].name < f.name)) return f.name + ": names out of order or repeated";
    }
    return {};
}

std::optional<SheetData> parse(std::string_view text, std::string* error) {
    const auto fail = [&](int line, std::string_view why) -> std::optional<SheetData> {
        // The caller may pass no error pointer, and then learns only that parsing failed.
        if (error) *error = text::lineError(line, why);
        return std::nullopt;
    };
    SheetData data;
    for (const text::Line& line : text::lines(text)) {
        const auto w = text::words(line.text);
        // Blank lines and lines whose first word starts with "#" are skipped; a "#" later in a
        // line is not a comment.
        if (w.empty() || w[0].front() == '#') continue;
        // The 13 words are the keyword, the name, ten numbers and the trimmed flag.
        if (w[0] != "sprite" || w.size() != 13) return fail(line.number, "expected: sprite NAME.png and 11 numbers");
        FrameData f;
        f.name = std::string(w[1]);
        // The order of these pointers is the column order in the file and must match the values
        // array in format, or written sheets would read back with fields swapped.
        int* fields[] = {&f.textureRect.x,     &f.textureRect.y,     &f.textureRect.width, &f.textureRect.height,
                         &f.spriteColorRect.x, &f.spriteColorRect.y, &f.spriteColorRect.width,
                         &f.spriteColorRect.height, &f.sourceWidth, &f.sourceHeight};
        for (std::size_t k = 0; k < 10; ++k)
            if (!text::readNumber(w[2 + k], *fields[k])) return fail(line.number, "not a whole number");
        // Compared as text, so "01" or "true" is refused.
        if (w[12] != "0" && w[12] != "1") return fail(line.number, "trimmed must be 0 or 1");
        f.spriteTrimmed = w[12] == "1";
        if (std::string why = frameProblem(f); !why.empty()) return fail(line.number, why);
        // Comparing with the last frame kept is enough, as those before it already ascend.
        if (!data.frames.empty() && !(data.frames.back().name < f.name))
            return fail(line.number, "names out of order or repeated");
        data.frames.push_back(std::move(f));
    }
    return data;
}

// Writes one line a frame, for example "sprite a.png 0 0 30 40 1 0 30 40 32 40 1" for a picture
// with one empty column on either side. No frames give an empty text, which parse accepts as an
// empty sheet.
std::string format(const SheetData& data) {
    std::string out;
    for (const FrameData& f : data.frames) {
        const Rect& t = f.textureRect;
        const Rect& c = f.spriteColorRect;
        const int values[] = {t.x, t.y, t.width, t.height, c.x, c.y, c.width, c.height, f.sourceWidth, f.sourceHeight};
        out += "sprite " + f.name;
        for (int v : values) out += " " + std::to_string(v);
        out += f.spriteTrimmed ? " 1\n" : " 0\n";
    }
    return out;
}

} // namespace engine::sprites
